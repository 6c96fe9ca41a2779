// Windows that save and restore what they cover, the double-line frame and
// the selection bar.
#include "screen/toolkit.h"

namespace corv {

namespace {
constexpr uint8_t kTopLeft = 0xC9, kTopRight = 0xBB, kBottomLeft = 0xC8, kBottomRight = 0xBC;
constexpr uint8_t kSide = 0xBA, kLine = 0xCD;
// Rows 0 to 4 hold the menu bar and the list frame; no bar is painted there.
constexpr int kLastBarlessRow = 4;
}  // namespace

// The cells are saved before the clear, and when Push finds no room the screen stays as it was.
bool Toolkit::OpenWindow() {
  if (!windows_.Push(Window(), pc_.screen)) {
    return false;
  }
  ClearWindow();
  return true;
}

// The window edges and textAttr keep their new values even when this returns false.
bool Toolkit::OpenWindow(Rect r, Attr fill) {
  SetWindow(r);
  textAttr = fill;
  return OpenWindow();
}

bool Toolkit::SaveWindow(Rect r) {
  SetWindow(r);
  return windows_.Push(Window(), pc_.screen);
}

void Toolkit::CloseWindow() {
  auto record = windows_.Pop();
  if (!record) {
    return;
  }
  SetWindow(record->rect);
  PointerHidden hidden(*this);
  size_t i = 0;
  for (int row = winTop; row <= winBottom; ++row) {
    for (int col = winLeft; col <= winRight; ++col) {
      // Push stored the cells row by row over this same rectangle, so one running index serves
      // both loops.
      pc_.screen.Put(row, col, record->cells[i++]);
    }
  }
}

void Toolkit::DrawFrame() {
  PointerHidden hidden(*this);
  for (int row = winTop + 1; row < winBottom; ++row) {
    MoveTo(row, winLeft);
    PutCell(kSide);
    MoveTo(row, winRight);
    PutCell(kSide);
  }
  for (const int row : {winTop, winBottom}) {
    MoveTo(row, winLeft + 1);
    // PutCell moves cellPos on by itself, so each line needs only the one MoveTo before it.
    for (int col = winLeft + 1; col < winRight; ++col) {
      PutCell(kLine);
    }
  }
  MoveTo(winTop, winLeft);
  PutCell(kTopLeft);
  MoveTo(winTop, winRight);
  PutCell(kTopRight);
  MoveTo(winBottom, winRight);
  PutCell(kBottomRight);
  MoveTo(winBottom, winLeft);
  PutCell(kBottomLeft);
  // PutCell left cellPos one cell past the corner; this brings it back to where the cursor is.
  CellAt();
}

void Toolkit::PaintBar(Attr attr) {
  if (cursorRow <= kLastBarlessRow) {
    return;
  }
  PointerHidden hidden(*this);
  for (int col = winLeft; col < winRight; ++col) {
    Cell cell = pc_.screen.At(cursorRow, col);
    // The character read from the screen is kept and only its colour changes. The loop stops
    // before winRight, which spares the right side of a frame.
    cell.attr = attr;
    pc_.screen.Put(cursorRow, col, cell);
  }
}

}  // namespace corv
