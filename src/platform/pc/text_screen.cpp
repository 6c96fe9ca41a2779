// The virtual PC's text screen.
#include "platform/pc/text_screen.h"

#include <algorithm>

namespace corv {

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
  shown_[row * kScreenCols + col] = 0;
  ++generation_;
}

void TextScreen::PutShown(int row, int col, Cell cell, char32_t shown) {
  if (!Inside(row, col)) {
    return;
  }
  cells_[row * kScreenCols + col] = cell;
  shown_[row * kScreenCols + col] = shown;
  ++generation_;
}

char32_t TextScreen::ShownChar(int row, int col) const {
  return Inside(row, col) ? shown_[row * kScreenCols + col] : 0;
}

void TextScreen::SetAttr(int row, int col, Attr attr) {
  if (!Inside(row, col)) {
    return;
  }
  cells_[row * kScreenCols + col].attr = attr;
  ++generation_;
}

void TextScreen::PutChar(int row, int col, uint8_t ch) {
  if (!Inside(row, col)) {
    return;
  }
  cells_[row * kScreenCols + col].ch = ch;
  shown_[row * kScreenCols + col] = 0;
  ++generation_;
}

Rect TextScreen::Clip(Rect r) {
  r.top = std::max(r.top, 0);
  r.left = std::max(r.left, 0);
  r.bottom = std::min(r.bottom, kScreenRows - 1);
  r.right = std::min(r.right, kScreenCols - 1);
  return r;
}

bool TextScreen::PrepareScroll(Rect& r, int& lines) {
  r = Clip(r);
  if (r.top > r.bottom || r.left > r.right) {
    return false;
  }
  const int height = r.bottom - r.top + 1;
  if (lines <= 0 || lines > height) {
    lines = height;
  }
  return true;
}

void TextScreen::MoveCell(int fromRow, int row, int col, Attr fill) {
  const int to = row * kScreenCols + col;
  if (fromRow < 0) {
    cells_[to] = Cell{0x20, fill};
    shown_[to] = 0;
    return;
  }
  cells_[to] = cells_[fromRow * kScreenCols + col];
  shown_[to] = shown_[fromRow * kScreenCols + col];
}

void TextScreen::ScrollUp(Rect r, int lines, Attr fill) {
  if (!PrepareScroll(r, lines)) {
    return;
  }
  for (int row = r.top; row <= r.bottom; ++row) {
    for (int col = r.left; col <= r.right; ++col) {
      const int from = row + lines;
      MoveCell(from <= r.bottom ? from : -1, row, col, fill);
    }
  }
  ++generation_;
}

void TextScreen::ScrollDown(Rect r, int lines, Attr fill) {
  if (!PrepareScroll(r, lines)) {
    return;
  }
  for (int row = r.bottom; row >= r.top; --row) {
    for (int col = r.left; col <= r.right; ++col) {
      const int from = row - lines;
      MoveCell(from >= r.top ? from : -1, row, col, fill);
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
