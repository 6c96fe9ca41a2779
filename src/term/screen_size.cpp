// The terminal's minimum size.
#include "term/screen_size.h"

#include <algorithm>

namespace corv {

// Words the notice for a terminal that is too small and breaks text into lines, keeping no state.
std::string TooSmallMessage(TermSize size) {
  return "Corvantis needs a terminal of at least " + std::to_string(kMinimumSize.cols) + " x " +
         std::to_string(kMinimumSize.rows) + " characters; this one is " +
         std::to_string(size.cols) + " x " + std::to_string(size.rows) + ".";
}

std::vector<std::string> WrapText(std::string_view text, int width) {
  std::vector<std::string> lines;
  // A width of zero would take nothing each round and never finish.
  if (width <= 0) {
    return lines;
  }
  const auto w = static_cast<size_t>(width);
  while (!text.empty()) {
    size_t take = std::min(text.size(), w);
    if (take < text.size()) {
      // With width 5, "hello world" has its blank at index 5, so "hello" stays whole.
      const size_t blank = text.rfind(' ', w);  // a blank right at the width ends the line too
      // A blank at index 0 would only give an empty line.
      if (blank != std::string_view::npos && blank > 0) {
        take = blank;
      }
    }
    lines.emplace_back(text.substr(0, take));
    text.remove_prefix(take);
    while (!text.empty() && text.front() == ' ') {
      text.remove_prefix(1);
    }
  }
  return lines;
}

}  // namespace corv
