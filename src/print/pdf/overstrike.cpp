// The rule of a cell struck again.
#include "print/pdf/overstrike.h"

#include "print/engine/code_strings.h"
#include "print/text/text_controls.h"

namespace corv {
namespace {
constexpr uint8_t kUnderscore = '_';
}  // namespace

bool Inks(uint8_t b) { return b != text::kBlank && b != kCodeEnd; }

std::optional<Overstrike> StrikeOver(uint8_t old, char32_t oldChar, uint8_t b, char32_t c) {
  if (!Inks(b)) {
    return std::nullopt;  // a blank adds no ink to what is there
  }
  if (!Inks(old)) {
    return Overstrike{true, kStruckOnce};
  }
  if (old == b && oldChar == c) {
    return Overstrike{false, kStruckBold};
  }
  if (b == kUnderscore) {
    return Overstrike{false, kStruckUnderlined};
  }
  if (old == kUnderscore) {
    return Overstrike{true, kStruckUnderlined};
  }
  return Overstrike{true, kStruckOnce};  // another character: its own ink
}

}  // namespace corv
