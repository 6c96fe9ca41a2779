// Names and lines that carry a number: "F1000", "L7".
#pragma once

#include <string>
#include <string_view>

namespace corv::testing {

// The prefix followed by the number in decimal. Built by appending: g++ 12
// at -O3 reports a false -Wrestrict for "literal" + std::string.
inline std::string Numbered(std::string_view prefix, long n) {
  std::string s(prefix);
  s += std::to_string(n);
  return s;
}

// "L1\nL2\n...": the numbered source lines `from` to `to`, each ended by LF.
inline std::string SourceLines(int from, int to) {
  std::string out;
  for (int k = from; k <= to; ++k) {
    out += Numbered("L", k) + "\n";
  }
  return out;
}

}  // namespace corv::testing
