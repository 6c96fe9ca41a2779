// A paint held up by a very long line (a huge file with few line feeds):
// after 0.3 s the reading box shows over the text area, and Esc there stops
// the paint, which leaves the viewer. Installed as TextView::whileLong.
#pragma once

#include <cstdint>

namespace corv {

class Toolkit;
class TextView;

class LongPaintLook {
 public:
  LongPaintLook(Toolkit& tk, TextView& view) : tk_(&tk), view_(&view) {}
  // False to stop the paint.
  bool operator()(int looks);

 private:
  Toolkit* tk_;
  TextView* view_;
  int32_t start_ = 0;
  bool boxShown_ = false;
};

}  // namespace corv
