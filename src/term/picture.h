// What the PC's display shows: the text screen with the mouse pointer drawn
// over it as the PC's mouse driver draws it, and where the cursor stands.
#pragma once

#include "platform/pc/cell.h"
#include "platform/pc/mouse_driver.h"
#include "platform/pc/text_screen.h"

namespace corv {

// The cell shown at `row`, `col`: the screen's cell, or the software pointer
// over it (the cell combined with the pointer's two masks).
Cell ShownCell(const TextScreen& screen, const MouseDriver& mouse, int row, int col);

struct ShownCursor {
  bool visible = false;
  int row = 0, col = 0;  // always on the screen, even when not visible
  friend bool operator==(const ShownCursor&, const ShownCursor&) = default;
};

// The screen's hardware cursor; while a hardware-cursor pointer is shown,
// the driver has moved that cursor to the pointer.
ShownCursor CursorOf(const TextScreen& screen, const MouseDriver& mouse);

}  // namespace corv
