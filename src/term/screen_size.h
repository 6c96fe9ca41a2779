// The smallest terminal that can show the PC's screen, and what a smaller
// one shows instead.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/pc/text_screen.h"

namespace corv {

struct TermSize {
  int rows = 0, cols = 0;
  friend bool operator==(const TermSize&, const TermSize&) = default;
};

inline constexpr TermSize kMinimumSize{kScreenRows, kScreenCols};

// The PC's display that a terminal of `size` is.
constexpr ScreenSize ScreenSizeOf(TermSize size) { return ScreenSize{size.rows, size.cols}; }

constexpr bool BigEnough(TermSize size) {
  return size.rows >= kMinimumSize.rows && size.cols >= kMinimumSize.cols;
}

// The terminal cell where the PC's screen starts: the screen stands in the
// middle of a larger terminal (an odd cell left over goes below and to the
// right), at the top-left corner of one that is just big enough (a screen
// grown to the terminal's size fills it from there).
struct ScreenOrigin {
  int row = 0, col = 0;
  friend bool operator==(const ScreenOrigin&, const ScreenOrigin&) = default;
};
constexpr ScreenOrigin OriginIn(TermSize size, ScreenSize screen = kStandardScreen) {
  const auto half = [](int spare) { return spare > 0 ? spare / 2 : 0; };
  return ScreenOrigin{half(size.rows - screen.rows), half(size.cols - screen.cols)};
}

// The message of a terminal too small for the screen.
std::string TooSmallMessage(TermSize size);
// `text` in lines of at most `width` characters, broken at blanks where
// it can be.
std::vector<std::string> WrapText(std::string_view text, int width);

}  // namespace corv
