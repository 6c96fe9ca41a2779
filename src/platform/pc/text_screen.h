// The text screen of the virtual PC: cells, the hardware cursor and the
// BIOS scroll service, with a change counter so a front end repaints only
// when something changed. The screen is 80 x 25, as every screen of the
// program is drawn; a screen that can use a larger display (the viewer)
// resizes it to the display's size while it runs, as a larger text mode,
// and back to 80 x 25 when it ends. The host tells the screen the
// display's size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/pc/cell.h"

namespace corv {

struct Rect {  // inclusive cell rectangle
  int top = 0, left = 0, bottom = 0, right = 0;
};

struct ScreenSize {
  int rows = kScreenRows, cols = kScreenCols;
  friend bool operator==(const ScreenSize&, const ScreenSize&) = default;
};
inline constexpr ScreenSize kStandardScreen{kScreenRows, kScreenCols};

class TextScreen {
 public:
  TextScreen();

  ScreenSize Size() const { return size_; }
  int Rows() const { return size_.rows; }
  int Cols() const { return size_.cols; }
  // A new size (at least 1 x 1): the cells both sizes share keep what they
  // show, the others are blank; the cursor stays within the screen.
  void Resize(ScreenSize size);
  // The cells the display can show, as the host last said (80 x 25 until
  // it says otherwise); it rises with every change.
  ScreenSize DisplaySize() const { return display_; }
  uint64_t DisplayChanges() const { return displayChanges_; }
  void SetDisplaySize(ScreenSize size);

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
  bool Inside(int row, int col) const {
    return row >= 0 && row < size_.rows && col >= 0 && col < size_.cols;
  }
  size_t Index(int row, int col) const { return static_cast<size_t>(row * size_.cols + col); }
  Rect Clip(Rect r) const;
  // Clips the rectangle and turns 0 (or too many) lines into a full clear;
  // false when nothing of it is on the screen.
  bool PrepareScroll(Rect& r, int& lines) const;
  // A scroll's step: the cell of `fromRow` (or a blank in `fill` for -1)
  // into (row, col).
  void MoveCell(int fromRow, int row, int col, Attr fill);

  ScreenSize size_;
  ScreenSize display_;
  uint64_t displayChanges_ = 0;
  std::vector<Cell> cells_;
  std::vector<char32_t> shown_;
  int cursorRow_ = 0, cursorCol_ = 0;
  uint8_t cursorStart_ = 6, cursorEnd_ = 7;
  uint64_t generation_ = 0;
};

}  // namespace corv
