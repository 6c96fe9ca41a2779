// The reading box over a long paint.
#include "viewer/long_paint.h"

#include "platform/pc/busy_poll_scope.h"
#include "screen/toolkit.h"
#include "viewer/key_line.h"
#include "viewer/text_view.h"
#include "viewer/view_layout.h"

namespace corv {

bool LongPaintLook::operator()(int looks) {
  if (looks == 1) {
    start_ = ClockHundredths(*tk_);
    boxShown_ = false;
    return true;
  }
  // The host gets its turn at every look (the screen shown, keys read).
  BusyPollScope everyCheckAsks(tk_->pc(), 1);
  const bool keyWaiting = tk_->pc().KeyWaiting();
  if (!boxShown_) {
    if (HundredthsSince(*tk_, start_) < view::kLongPaintHundredths) {
      return true;
    }
    view_->CoverWhilePainting(view::kReadingBox);
    view_->ShowReadingBox();
    boxShown_ = true;
  }
  // Keys typed while the box is up are for it: Esc leaves, the rest go.
  while (keyWaiting && tk_->pc().KeyWaiting()) {
    if (tk_->ReadKey().ch == keys::kEsc.ch) {
      return false;
    }
  }
  return true;
}

}  // namespace corv
