// The pager keys a reader of long files types first, where the viewer's own
// keys leave them free: each character and what it does. They are matched
// by character (the viewer's own keys go by scan code, and none of these
// scan codes is one of them).
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace corv::view {

enum class PagerMove : uint8_t {
  PageDown,
  PageUp,
  LineDown,
  LineUp,
  End,
  Leave,      // as Esc
  ChopLines,  // long lines cut at the right edge, or run on as before
  Follow,     // the end of a growing file, new lines as they come
};

struct PagerKey {
  uint8_t ch;
  PagerMove move;
};

inline constexpr uint8_t kCtrlB = 0x02, kCtrlF = 0x06;

inline constexpr std::array<PagerKey, 12> kPagerKeys{{
    {' ', PagerMove::PageDown},
    {'f', PagerMove::PageDown},
    {kCtrlF, PagerMove::PageDown},
    {'b', PagerMove::PageUp},
    {kCtrlB, PagerMove::PageUp},
    {'j', PagerMove::LineDown},
    {'k', PagerMove::LineUp},
    {'G', PagerMove::End},
    {'q', PagerMove::Leave},
    {'Q', PagerMove::Leave},
    {'S', PagerMove::ChopLines},
    {'F', PagerMove::Follow},
}};

constexpr std::optional<PagerMove> PagerMoveOf(uint8_t ch) {
  if (ch == 0) {
    return std::nullopt;
  }
  for (const PagerKey& k : kPagerKeys) {
    if (k.ch == ch) {
      return k.move;
    }
  }
  return std::nullopt;
}

}  // namespace corv::view
