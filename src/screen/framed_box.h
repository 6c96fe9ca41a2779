// A framed window that closes itself: opened over `box` in `fill`, its
// frame drawn in `frame` (the fill when not given), and closed when it goes
// out of scope, if it opened. When the window stack is full it does not
// open, and its frame and text are drawn over the screen as they stand, as
// they always were; nothing is then closed.
//
//   ScreenKeeper keep(tk);             // declared first: restored after the close
//   const FramedBox box(tk, kBox, s.HIGHLITE());
//   WriteIn(tk, row, col, s.HIGHLITE(), text);
#pragma once

#include <optional>

#include "screen/toolkit.h"

namespace corv {

class FramedBox {
 public:
  FramedBox(Toolkit& tk, Rect box, Attr fill, std::optional<Attr> frame = std::nullopt)
      : tk_(tk), opened_(tk.OpenWindow(box, fill)) {
    if (frame) {
      tk.textAttr = *frame;
    }
    tk.DrawFrame();
  }
  ~FramedBox() {
    if (opened_) {
      tk_.CloseWindow();
    }
  }
  FramedBox(const FramedBox&) = delete;
  FramedBox& operator=(const FramedBox&) = delete;

  bool opened() const { return opened_; }

 private:
  Toolkit& tk_;
  bool opened_;
};

}  // namespace corv
