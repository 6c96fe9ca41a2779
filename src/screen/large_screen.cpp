// The screen at the display's size.
#include "screen/large_screen.h"

#include "screen/toolkit.h"

namespace corv {

ScreenSize LargeScreenSize(ScreenSize display) {
  // One side short is enough to fall back: a display of 24 rows by 132 columns gives 80 x 25, not
  // 25 x 132.
  if (display.rows < kStandardScreen.rows || display.cols < kStandardScreen.cols) {
    return kStandardScreen;
  }
  return display;
}

LargeScreen::LargeScreen(Toolkit& tk, Attr fill)
    : tk_(tk), fill_(fill), displaySeen_(tk.pc().screen.DisplayChanges()) {
  // The change counter was read before Take asks for the size, so a change falling between the two
  // still counts as new at the next FollowDisplay.
  Take();
}

LargeScreen::~LargeScreen() {
  Toolkit::PointerHidden hidden(tk_);
  tk_.pc().screen.Resize(kStandardScreen);
}

bool LargeScreen::FollowDisplay() {
  const uint64_t changes = tk_.pc().screen.DisplayChanges();
  if (changes == displaySeen_) {
    return false;
  }
  displaySeen_ = changes;
  return Take();
}

bool LargeScreen::Take() {
  TextScreen& screen = tk_.pc().screen;
  const ScreenSize size = LargeScreenSize(screen.DisplaySize());
  if (size == screen.Size()) {
    return false;
  }
  Toolkit::PointerHidden hidden(tk_);
  screen.Resize(size);
  // The corners of the rectangle are inclusive, hence the - 1; scrolling by 0 lines blanks all of
  // it.
  screen.ScrollUp(Rect{0, 0, size.rows - 1, size.cols - 1}, 0, fill_);
  return true;
}

StandardScreenWhile::StandardScreenWhile(Toolkit& tk) : tk_(tk), size_(tk.pc().screen.Size()) {
  Toolkit::PointerHidden hidden(tk_);
  tk_.pc().screen.Resize(kStandardScreen);
}

StandardScreenWhile::~StandardScreenWhile() {
  Toolkit::PointerHidden hidden(tk_);
  tk_.pc().screen.Resize(size_);
}

}  // namespace corv
