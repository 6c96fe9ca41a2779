// A DOS path taken apart: drive letter, rooted or not, and its components.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corv {

struct DosPath {
  std::optional<uint8_t> drive;         // 0 = A, when the path names one
  bool rooted = false;                  // starts with a backslash
  std::vector<std::string> components;  // CP437, trimmed as DOS trims names
  bool endsWithSeparator = false;
};

// Splits a path at "\" (or "/"). The text ends at its first NUL byte, as a
// DOS path string does. Never fails: what the components mean is decided
// when they are looked up.
DosPath ParseDosPath(std::string_view text);

// The text up to the first NUL byte.
std::string_view UpToNul(std::string_view text);

}  // namespace corv
