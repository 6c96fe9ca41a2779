// The 80 x 25 text screen of the virtual PC: cells, the hardware cursor and
// the BIOS scroll service, with a change counter so a front end repaints
// only when something changed.
#pragma once

#include <array>
#include <cstdint>

#include "platform/pc/cell.h"

namespace corv {

struct Rect {  // inclusive cell rectangle
  int top = 0, left = 0, bottom = 0, right = 0;
};

class TextScreen {
 public:
  TextScreen();

  // Cells outside the screen read as a blank and take no writes.
  Cell At(int row, int col) const;
  void Put(int row, int col, Cell cell);
  void PutChar(int row, int col, uint8_t ch);  // keeps the attribute
  // A cell that shows the Unicode character `shown` in place of its CP437
  // character (the viewer's characters that CP437 lacks); the cell keeps
  // the CP437 stand-in for everything that reads the PC's screen. Any
  // other write to the cell drops `shown`; scrolling moves it along.
  void PutShown(int row, int col, Cell cell, char32_t shown);
  // What a front end draws in the cell in place of its CP437 character; 0
  // when the cell shows its CP437 character.
  char32_t ShownChar(int row, int col) const;
  // Re-colours a cell, keeping its character and what it shows.
  void SetAttr(int row, int col, Attr attr);

  // BIOS scroll: moves the rectangle up (or down) by `lines`, filling the
  // opened rows with blanks in `fill`; 0 lines (or more than its height)
  // blanks the whole rectangle.
  void ScrollUp(Rect r, int lines, Attr fill);
  void ScrollDown(Rect r, int lines, Attr fill);

  // Hardware cursor (BIOS page 0) and its shape; a start line with bit 5
  // set (0x20) hides it.
  void SetCursor(int row, int col);
  int CursorRow() const { return cursorRow_; }
  int CursorCol() const { return cursorCol_; }
  void SetCursorShape(uint8_t startLine, uint8_t endLine);
  bool CursorVisible() const { return (cursorStart_ & 0x20) == 0; }
  uint8_t CursorStart() const { return cursorStart_; }
  uint8_t CursorEnd() const { return cursorEnd_; }

  // Rises with every change of cells or cursor.
  uint64_t Generation() const { return generation_; }

 private:
  static bool Inside(int row, int col) {
    return row >= 0 && row < kScreenRows && col >= 0 && col < kScreenCols;
  }
  static Rect Clip(Rect r);
  // Clips the rectangle and turns 0 (or too many) lines into a full clear;
  // false when nothing of it is on the screen.
  static bool PrepareScroll(Rect& r, int& lines);
  // A scroll's step: the cell of `fromRow` (or a blank in `fill` for -1)
  // into (row, col).
  void MoveCell(int fromRow, int row, int col, Attr fill);

  std::array<Cell, kScreenRows * kScreenCols> cells_{};
  std::array<char32_t, kScreenRows * kScreenCols> shown_{};
  int cursorRow_ = 0, cursorCol_ = 0;
  uint8_t cursorStart_ = 6, cursorEnd_ = 7;
  uint64_t generation_ = 0;
};

}  // namespace corv
