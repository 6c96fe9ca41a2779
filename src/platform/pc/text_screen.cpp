// The virtual PC's text screen.
#include "platform/pc/text_screen.h"

#include <algorithm>

namespace corv {

// Keeps the text grid as two parallel arrays, the CP437 cells and the Unicode character shown for
// each, which must stay equal in size and move together. Edits outside the grid are dropped; edits
// to cells or cursor raise generation_. Scrolls first settle their area in PrepareScroll, then
// copy row by row through MoveCell. SetDisplaySize only records the display's size, while Resize
// rebuilds the grid.
TextScreen::TextScreen()
    : cells_(static_cast<size_t>(kScreenRows * kScreenCols), Cell{0x20, 0x07}),
      shown_(cells_.size(), 0) {}

// Keeps the top-left part common to both sizes; new cells start as blanks with attribute 0x07.
// Sizes below 1 become 1, so the cursor limits further down never go negative.
void TextScreen::Resize(ScreenSize size) {
  size.rows = std::max(size.rows, 1);
  size.cols = std::max(size.cols, 1);
  if (size == size_) {
    return;
  }
  std::vector<Cell> cells(static_cast<size_t>(size.rows * size.cols), Cell{0x20, 0x07});
  std::vector<char32_t> shown(cells.size(), 0);
  for (int row = 0; row < std::min(size.rows, size_.rows); ++row) {
    for (int col = 0; col < std::min(size.cols, size_.cols); ++col) {
      cells[static_cast<size_t>(row * size.cols + col)] = cells_[Index(row, col)];
      shown[static_cast<size_t>(row * size.cols + col)] = shown_[Index(row, col)];
    }
  }
  // Replaced only after the copy, whose loop bounds need the old size.
  size_ = size;
  cells_ = std::move(cells);
  shown_ = std::move(shown);
  cursorRow_ = std::min(cursorRow_, size_.rows - 1);
  cursorCol_ = std::min(cursorCol_, size_.cols - 1);
  ++generation_;
}

void TextScreen::SetDisplaySize(ScreenSize size) {
  // Repeated reports of the same size do not count as a change.
  if (size != display_) {
    display_ = size;
    ++displayChanges_;
  }
}

Cell TextScreen::At(int row, int col) const {
  if (!Inside(row, col)) {
    return Cell{};
  }
  return cells_[Index(row, col)];
}

void TextScreen::Put(int row, int col, Cell cell) {
  if (!Inside(row, col)) {
    return;
  }
  cells_[Index(row, col)] = cell;
  // Without this, an earlier Unicode character would still be shown in place of the new one.
  shown_[Index(row, col)] = 0;
  ++generation_;
}

void TextScreen::PutShown(int row, int col, Cell cell, char32_t shown) {
  if (!Inside(row, col)) {
    return;
  }
  cells_[Index(row, col)] = cell;
  shown_[Index(row, col)] = shown;
  ++generation_;
}

char32_t TextScreen::ShownChar(int row, int col) const {
  return Inside(row, col) ? shown_[Index(row, col)] : 0;
}

// The character stays, so its Unicode form in shown_ is kept too.
void TextScreen::SetAttr(int row, int col, Attr attr) {
  if (!Inside(row, col)) {
    return;
  }
  cells_[Index(row, col)].attr = attr;
  ++generation_;
}

void TextScreen::PutChar(int row, int col, uint8_t ch) {
  if (!Inside(row, col)) {
    return;
  }
  cells_[Index(row, col)].ch = ch;
  shown_[Index(row, col)] = 0;
  ++generation_;
}

Rect TextScreen::Clip(Rect r) const {
  r.top = std::max(r.top, 0);
  r.left = std::max(r.left, 0);
  r.bottom = std::min(r.bottom, size_.rows - 1);
  r.right = std::min(r.right, size_.cols - 1);
  return r;
}

// Adjusts the caller's area and count in place; false means nothing is left after clipping. A
// count of zero, below zero or above the height becomes the height, which blanks the whole area:
// with 5 rows, both 0 and 9 become 5.
bool TextScreen::PrepareScroll(Rect& r, int& lines) const {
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
  const size_t to = Index(row, col);
  // A negative source row asks for a blank in the fill attribute.
  if (fromRow < 0) {
    cells_[to] = Cell{0x20, fill};
    shown_[to] = 0;
    return;
  }
  cells_[to] = cells_[Index(fromRow, col)];
  shown_[to] = shown_[Index(fromRow, col)];
}

void TextScreen::ScrollUp(Rect r, int lines, Attr fill) {
  if (!PrepareScroll(r, lines)) {
    return;
  }
  // Top to bottom, so each source row is read before it is overwritten. For rows 2 to 6 and 2
  // lines, row 2 takes row 4, and rows 5 and 6 become blank.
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
  // Bottom to top for the same reason: here row 6 takes row 4, and rows 3 and 2 become blank.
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
