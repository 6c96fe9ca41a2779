// The virtual PC's text screen.
#include "platform/text_screen.h"

#include <algorithm>

namespace corv {

// Holds the cells row by row in one array, with the cell of a position at row * kScreenCols + col.
// Single-cell reads and writes outside the grid do nothing, scrolls are clipped to it, and the
// cursor is stored as given. A change that goes through adds one to generation_, even when the new
// value equals the old.
TextScreen::TextScreen() { cells_.fill(Cell{0x20, 0x07}); }

Cell TextScreen::At(int row, int col) const {
  if (!Inside(row, col)) {
    return Cell{};
  }
  return cells_[row * kScreenCols + col];
}

void TextScreen::Put(int row, int col, Cell cell) {
  if (!Inside(row, col)) {
    return;
  }
  cells_[row * kScreenCols + col] = cell;
  ++generation_;
}

void TextScreen::PutChar(int row, int col, uint8_t ch) {
  if (!Inside(row, col)) {
    return;
  }
  cells_[row * kScreenCols + col].ch = ch;
  ++generation_;
}

Rect TextScreen::Clip(Rect r) {
  r.top = std::max(r.top, 0);
  r.left = std::max(r.left, 0);
  r.bottom = std::min(r.bottom, kScreenRows - 1);
  r.right = std::min(r.right, kScreenCols - 1);
  return r;
}

// Changes both arguments in place for the two scrolls; false means that no part of the rectangle
// lies on the screen.
bool TextScreen::PrepareScroll(Rect& r, int& lines) {
  r = Clip(r);
  if (r.top > r.bottom || r.left > r.right) {
    return false;
  }
  const int height = r.bottom - r.top + 1;
  // Rows 5 to 9 have height 5, so a count of 0 or 7 becomes 5: no source row is left inside and
  // the whole rectangle is filled.
  if (lines <= 0 || lines > height) {
    lines = height;
  }
  return true;
}

void TextScreen::ScrollUp(Rect r, int lines, Attr fill) {
  if (!PrepareScroll(r, lines)) {
    return;
  }
  // Top to bottom, since each row is read from further down: row 5 must take row 6 before row 6 is
  // overwritten.
  for (int row = r.top; row <= r.bottom; ++row) {
    for (int col = r.left; col <= r.right; ++col) {
      const int from = row + lines;
      cells_[row * kScreenCols + col] =
          from <= r.bottom ? cells_[from * kScreenCols + col] : Cell{0x20, fill};
    }
  }
  ++generation_;
}

void TextScreen::ScrollDown(Rect r, int lines, Attr fill) {
  if (!PrepareScroll(r, lines)) {
    return;
  }
  // Bottom to top for the same reason, as the sources now lie above.
  for (int row = r.bottom; row >= r.top; --row) {
    for (int col = r.left; col <= r.right; ++col) {
      const int from = row - lines;
      cells_[row * kScreenCols + col] =
          from >= r.top ? cells_[from * kScreenCols + col] : Cell{0x20, fill};
    }
  }
  ++generation_;
}

void TextScreen::SetCursor(int row, int col) {
  cursorRow_ = row;
  cursorCol_ = col;
  ++generation_;
}

void TextScreen::SetCursorShape(uint8_t startLine, uint8_t endLine) {
  cursorStart_ = startLine;
  cursorEnd_ = endLine;
  ++generation_;
}

}  // namespace corv
