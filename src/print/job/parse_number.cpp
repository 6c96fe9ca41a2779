// Reading a number entry.
#include "print/job/parse_number.h"

namespace corv {

// Builds the value digit by digit, stopping at the first non-digit, and checks its range once at
// the end.
std::optional<uint16_t> ParseNumber(Toolkit& tk, std::string_view text) {
  uint32_t value = 0;
  bool number = !text.empty() && text.size() <= kNumberDigitsMax;
  for (size_t i = 0; number && i < text.size(); ++i) {
    const char c = text[i];
    number = c >= '0' && c <= '9';
    value = value * 10 + static_cast<uint32_t>(c - '0');
  }
  // Five digits make at most 99,999, so `value` cannot wrap before this test: 65535 passes, 65536
  // is refused.
  if (!number || value > UINT16_MAX) {
    tk.Beep(BeepKind::Error);
    return std::nullopt;
  }
  return static_cast<uint16_t>(value);
}

}  // namespace corv
