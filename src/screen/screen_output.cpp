// The screen output primitives: cells written at cellPos, the marked-up
// string writer, clears and the cursor.
#include "screen/toolkit.h"

namespace corv {

namespace {
constexpr uint8_t kCursorHiddenLine = 0x20;
constexpr uint8_t kUnderlineStart = 6, kUnderlineEnd = 7;
}  // namespace

Toolkit::Toolkit(Pc& pc, SettingsRecord& settings)
    : menuColour(settings.MARK()), pc_(pc), settings_(settings) {}

void Toolkit::DetectVideoSegment() { videoSegment = pc_.ColourScreen() ? 0xB800 : 0xB000; }

void Toolkit::CellAt() { cellPos = (cursorRow * pc_.screen.Cols() + cursorCol) * 2; }

void Toolkit::SetCursor() {
  if (cursorRow < 0) {
    cursorRow = 0;
  }
  pc_.screen.SetCursor(cursorRow, cursorCol);
}

// The buffer is one run of cells, as on the PC: a column past the last (79
// on the 80 x 25 screen) is the next row's start, and anything outside the
// buffer (4,000 bytes at 80 x 25) lands nowhere.
void Toolkit::StoreCell(uint8_t ch, Attr attr) {
  const TextScreen& screen = pc_.screen;
  if (cellPos >= 0 && cellPos < screen.Rows() * screen.Cols() * 2) {
    const int cell = cellPos / 2;
    pc_.screen.Put(cell / screen.Cols(), cell % screen.Cols(), Cell{ch, attr});
  }
  cellPos += 2;
}

void Toolkit::PutCell(uint8_t ch) {
  if (putCellSkipsBlanks && ch == ' ') {
    cellPos += 2;
    return;
  }
  PointerHidden hidden(*this);
  StoreCell(ch, textAttr);
}

void Toolkit::WriteString(std::string_view text) {
  PointerHidden hidden(*this);
  for (size_t i = 0; i < text.size(); ++i) {
    const auto ch = static_cast<uint8_t>(text[i]);
    if (ch == 0x00) {
      return;
    }
    if (ch == static_cast<uint8_t>(kLineBreak)) {
      cursorCol = winLeft;
      ++cursorRow;
      CellAt();
      continue;
    }
    if (cursorCol < 0 || cursorCol >= pc_.screen.Cols()) {
      // Past the row's end a text is cut off, not carried into the next
      // row: a long directory name on the status line must not run into
      // the menu bar below it.
      if (ch == static_cast<uint8_t>(kHotMark)) {
        ++i;
      }
      cellPos += 2;
    } else if (ch == static_cast<uint8_t>(kHotMark)) {
      if (++i == text.size()) {
        return;  // a mark with nothing after it marks nothing
      }
      StoreCell(static_cast<uint8_t>(text[i]), settings_.HIGHLITE());
    } else if (ch == ' ' && skipSpaces) {
      cellPos += 2;
    } else {
      PutCell(ch);
    }
    ++cursorCol;
    SetCursor();
  }
}

void Toolkit::ClearWindow() {
  PointerHidden hidden(*this);
  pc_.screen.ScrollUp(Window(), 0, textAttr);
}

void Toolkit::ClearScreen() {
  PointerHidden hidden(*this);
  pc_.screen.ScrollUp(Rect{0, 0, pc_.screen.Rows() - 1, pc_.screen.Cols() - 1}, 0, 0x07);
}

void Toolkit::HideTextCursor() { pc_.screen.SetCursorShape(kCursorHiddenLine, 0); }

void Toolkit::ShowTextCursor() { pc_.screen.SetCursorShape(kUnderlineStart, kUnderlineEnd); }

void Toolkit::AdvanceCursor() {
  if (++cursorCol >= pc_.screen.Cols()) {
    cursorCol = 0;
    ++cursorRow;
  }
  SetCursor();
  CellAt();
}

void Toolkit::BackCursor() {
  if (cursorCol > 0) {
    --cursorCol;
  } else if (cursorRow > 0) {
    cursorCol = pc_.screen.Cols() - 1;
    --cursorRow;
  }
}

void Toolkit::MoveTo(int row, int col) {
  cursorRow = row;
  cursorCol = col;
  CellAt();
}

void Toolkit::WriteAt(int row, int col, std::string_view text) {
  MoveTo(row, col);
  WriteString(text);
}

void Toolkit::SetWindow(Rect r) {
  winTop = r.top;
  winLeft = r.left;
  winBottom = r.bottom;
  winRight = r.right;
}

}  // namespace corv
