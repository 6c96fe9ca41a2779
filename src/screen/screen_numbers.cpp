// The number, date and time fields on the screen, and the formatters whose
// destination the toolkit's parameters choose.
#include "screen/toolkit.h"

namespace corv {

// Each place is written at cellPos and the cursor then moves on one cell.
// Right after a PutCell, cellPos is one cell ahead of the cursor, so the
// second place overwrites the first and the field shows one place fewer.
void Toolkit::ScreenField(uint16_t value, Places places) {
  for (char c : DecimalField(value, places)) {
    PutCell(static_cast<uint8_t>(c));
    ++cursorCol;
    CellAt();
  }
}

void Toolkit::NumberToScreen(uint16_t value) { ScreenField(value, ScreenPlaces(number)); }

void Toolkit::NumberToScreenB(uint16_t value) { ScreenField(value, ScreenBPlaces(number)); }

void Toolkit::NumberToOutput(uint16_t value, ByteSink printer) {
  for (char c : DecimalField(value, OutputPlaces(number))) {
    if (number.outputService == kDisplayOutput) {
      DisplayOutput(static_cast<uint8_t>(c));
    } else {
      printer(static_cast<uint8_t>(c));
    }
  }
}

void Toolkit::NumberToPrinter(uint16_t value, ByteSink printer) {
  corv::NumberToPrinter(value, number, printer);
}

// The DOS display output writes at the hardware cursor in the colour the
// cell already has and moves the cursor on, scrolling at the screen's end.
void Toolkit::DisplayOutput(uint8_t ch) {
  PointerHidden hidden(*this);
  TextScreen& screen = pc_.screen;
  int row = screen.CursorRow(), col = screen.CursorCol();
  screen.PutChar(row, col, ch);
  if (++col >= kScreenCols) {
    col = 0;
    if (++row >= kScreenRows) {
      row = kScreenRows - 1;
      screen.ScrollUp(Rect{0, 0, kScreenRows - 1, kScreenCols - 1}, 1, 0x07);
    }
  }
  screen.SetCursor(row, col);
}

void Toolkit::DateToScreen() {
  for (char c : ScreenDateText(unpacked)) {
    PutCell(static_cast<uint8_t>(c));
    ++cursorCol;
  }
  CellAt();
}

void Toolkit::TimeToScreen() {
  for (char c : TimeText(unpacked)) {
    PutCell(static_cast<uint8_t>(c));
    ++cursorCol;
  }
  CellAt();
}

void Toolkit::DateToPrinter(ByteSink printer) { corv::DateToPrinter(unpacked, printer); }

void Toolkit::TimeToPrinter(ByteSink printer) { corv::TimeToPrinter(unpacked, printer); }

void Toolkit::FileDateTime(FileStamp stamp) { unpacked = UnpackFileStamp(stamp); }

}  // namespace corv
