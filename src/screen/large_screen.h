// A screen drawn at the display's size: while a LargeScreen lives, the PC's
// screen takes the display's size when that is larger than 80 x 25 in both
// ways (as a larger text mode), and follows it when it changes; at the end
// it is 80 x 25 again. Every other screen of the program is drawn at
// 80 x 25, which a front end shows in the middle of a larger display.
//
//   LargeScreen large(tk, tk.settings().NORMAL());   // cleared in NORMAL
//   ... paint at tk.pc().screen.Rows() x Cols() ...
//   if (large.FollowDisplay()) { ... paint again at the new size ... }
#pragma once

#include <cstdint>

#include "platform/pc/cell.h"
#include "platform/pc/text_screen.h"

namespace corv {

class Toolkit;

// The size a large screen takes on a display of `display`: the display's,
// or 80 x 25 on one that is smaller in either way.
ScreenSize LargeScreenSize(ScreenSize display);

class LargeScreen {
 public:
  // A screen that grows is cleared in `fill` (the cells both sizes share
  // keep what they show until then).
  LargeScreen(Toolkit& tk, Attr fill);
  ~LargeScreen();
  LargeScreen(const LargeScreen&) = delete;
  LargeScreen& operator=(const LargeScreen&) = delete;

  // After the display changed: the screen at the size it now calls for,
  // cleared in the fill colour when that differs from the last; true then.
  bool FollowDisplay();

 private:
  bool Take();

  Toolkit& tk_;
  Attr fill_;
  uint64_t displaySeen_;
};

// A screen of 80 x 25 drawn over a large one (a menu the viewer opens) for
// as long as this lives; the large size then comes back, its cells past
// 80 x 25 blank: the caller paints it again.
class StandardScreenWhile {
 public:
  explicit StandardScreenWhile(Toolkit& tk);
  ~StandardScreenWhile();
  StandardScreenWhile(const StandardScreenWhile&) = delete;
  StandardScreenWhile& operator=(const StandardScreenWhile&) = delete;

 private:
  Toolkit& tk_;
  ScreenSize size_;
};

}  // namespace corv
