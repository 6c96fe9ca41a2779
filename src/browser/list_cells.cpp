// The list's slots as the screen holds them.
#include "browser/list_cells.h"

#include "browser/list_layout.h"
#include "screen/screen_keeper.h"
#include "screen/toolkit.h"
#include "record/run_state.h"

namespace corv {

using namespace layout;

// Treats the text screen as the list's data: slots are found by arithmetic on row and column, and
// names, marks and colours are read from and written to the cells. The toolkit's cursor is the
// shared state, since CursorSlot decides which slot PaintEntry and ReadSlotName work on. Callers
// must therefore put the cursor on a slot's first cell beforehand.
SlotPos CursorSlot(const Toolkit& tk) { return SlotPos{tk.cursorRow, tk.cursorCol}; }

void SetCursorSlot(Toolkit& tk, SlotPos slot) {
  tk.MoveTo(slot.row, slot.col);
  tk.SetCursor();
}

bool SlotAtCell(int row, int col, SlotPos& slot) {
  if (row < kFirstSlotRow || row > kLastSlotRow || col < kFirstSlotCol) {
    return false;
  }
  // Any cell of a slot leads to its first column: column 50 gives 49 / 13 = 3, so the slot starts
  // at 1 + 3 * 13 = 40. Column 79 gives 6 and is refused.
  const int column = (col - kFirstSlotCol) / kSlotStep;
  if (column >= kSlotColumns) {
    return false;
  }
  slot = SlotPos{row, kFirstSlotCol + column * kSlotStep};
  return true;
}

int SlotIndex(SlotPos slot) {
  // Row 7, column 27 gives 2 * 6 + 2 = 14; the last slot, row 22, column 66, gives 107.
  return (slot.row - kFirstSlotRow) * kSlotColumns + (slot.col - kFirstSlotCol) / kSlotStep;
}

bool SlotEmpty(const Toolkit& tk, SlotPos slot) {
  return tk.pc().screen.At(slot.row, slot.col).ch <= 0x20;
}

uint8_t MarkAt(const Toolkit& tk, SlotPos slot) {
  return tk.pc().screen.At(slot.row, slot.col + kMarkOffset).ch;
}

void SetMark(Toolkit& tk, SlotPos slot, uint8_t mark) {
  ScreenKeeper keep(tk);
  tk.textAttr = tk.pc().screen.At(slot.row, slot.col + kMarkOffset).attr;
  tk.MoveTo(slot.row, slot.col + kMarkOffset);
  tk.PutCell(mark);
}

Attr OwnColour(const SettingsRecord& s, uint8_t mark, Attr given) {
  switch (mark) {
    case kTagMark:
    case kTagTodayMark:
      return s.MARK();
    case kDirMark:
      return s.HIGHLITE();
    case kTodayMark:
      return s.TODAY();
    case kDeletedMark:
      return kDeletedColour;
    default:
      return given;
  }
}

void PaintCells(Toolkit& tk, int row, int col, int count, Attr attr) {
  ScreenKeeper keep(tk);
  tk.cursorRow = row;
  tk.winLeft = col;
  tk.winRight = col + count;  // the bar stops one cell before winRight
  tk.PaintBar(attr);
}

bool PaintEntry(Toolkit& tk, Attr colour) {
  const SlotPos slot = CursorSlot(tk);
  const uint8_t mark = MarkAt(tk, slot);
  // The bar's colour is recognised by its value, so a caller must pass the current CURSOR setting
  // to have it override the mark's colour.
  const Attr attr =
      colour == tk.settings().CURSOR() ? colour : OwnColour(tk.settings(), mark, colour);
  PaintCells(tk, slot.row, slot.col, kSlotCells, attr);
  return IsTagged(mark);
}

void ReadSlotName(Toolkit& tk, RunState& run) {
  const SlotPos slot = CursorSlot(tk);
  run.currentName.fill(0);
  for (int i = 0; i < kNameCells; ++i) {
    const uint8_t ch = tk.pc().screen.At(slot.row, slot.col + i).ch;
    run.currentName[i] = ch == ' ' ? 0 : ch;
  }
}

}  // namespace corv
