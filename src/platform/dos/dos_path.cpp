// Taking DOS paths apart.
#include "platform/dos/dos_path.h"

#include "platform/dos/dos_name.h"

namespace corv {

// Splits a DOS path into drive, separator flags and trimmed components by looking at the text
// alone, never at a disk. The cut at the NUL comes first, so bytes behind it reach neither the
// flags nor the components; without a NUL the whole text stays.
std::string_view UpToNul(std::string_view text) { return text.substr(0, text.find('\0')); }

DosPath ParseDosPath(std::string_view text) {
  text = UpToNul(text);
  DosPath path;
  if (text.size() >= 2 && text[1] == ':') {
    const char letter = text[0];
    if (letter >= 'a' && letter <= 'z') {
      path.drive = static_cast<uint8_t>(letter - 'a');
    } else if (letter >= 'A' && letter <= 'Z') {
      path.drive = static_cast<uint8_t>(letter - 'A');
    } else {
      path.drive = 0xFF;  // no such drive
    }
    text.remove_prefix(2);
  }
  const auto isSeparator = [](char c) { return c == '\\' || c == '/'; };
  path.rooted = !text.empty() && isSeparator(text.front());
  path.endsWithSeparator = !text.empty() && isSeparator(text.back());
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = start;
    while (end < text.size() && !isSeparator(text[end])) {
      ++end;
    }
    const std::string_view part = text.substr(start, end - start);
    // Empty parts are dropped: "C:\A\\B\" gives drive 2, both flags set and just A and B.
    if (!part.empty()) {
      path.components.emplace_back(TrimTypedName(part));
    }
    start = end + 1;
  }
  return path;
}

}  // namespace corv
