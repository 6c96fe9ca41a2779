// The list's slots as the screen holds them. The screen is the store of the
// list: the cursor is the toolkit's cursor, an entry's tag is the character
// in its mark cell, and the name under the cursor is read back from the
// cells. These operations work on the cells only.
#pragma once

#include <cstdint>

#include "browser/list_layout.h"
#include "platform/pc/cell.h"

namespace corv {

class Toolkit;
struct RunState;
class SettingsRecord;

struct SlotPos {
  int row = layout::kFirstSlotRow;
  int col = layout::kFirstSlotCol;
  friend bool operator==(const SlotPos&, const SlotPos&) = default;
};

// The page's first slot, top left: where a pass over the page starts.
inline constexpr SlotPos kFirstSlot{layout::kFirstSlotRow, layout::kFirstSlotCol};

// The slot at the toolkit's cursor, and the cursor put on a slot.
SlotPos CursorSlot(const Toolkit& tk);
void SetCursorSlot(Toolkit& tk, SlotPos slot);

// The slot under a screen cell (rows 5 to 22, columns 1 to 78), if any.
bool SlotAtCell(int row, int col, SlotPos& slot);
// Where the slot's copy count is kept: (row - 5) * 6 + its column number.
int SlotIndex(SlotPos slot);

// A slot is empty exactly when its first cell reads 0x20 or below.
bool SlotEmpty(const Toolkit& tk, SlotPos slot);
uint8_t MarkAt(const Toolkit& tk, SlotPos slot);
void SetMark(Toolkit& tk, SlotPos slot, uint8_t mark);  // keeps the cell's colour
constexpr bool IsTagged(uint8_t mark) { return mark == 0x11 || mark == 0x1B; }

// The colour an entry with this mark has off the bar: MARK when tagged,
// HIGHLITE for a directory, TODAY for a file dated today, 0x4E when
// deleted, otherwise `given`.
Attr OwnColour(const SettingsRecord& s, uint8_t mark, Attr given);
// Re-colours `count` cells from (row, col), keeping their characters.
void PaintCells(Toolkit& tk, int row, int col, int count, Attr attr);

// Paints the slot at the cursor: all 13 cells in CURSOR when given CURSOR
// (the bar), else in the entry's own colour. True when the entry is tagged.
bool PaintEntry(Toolkit& tk, Attr colour);
// The 12 name cells at the cursor into the current-name buffer: a blank
// read becomes NUL and a NUL follows the twelfth.
void ReadSlotName(Toolkit& tk, RunState& run);

}  // namespace corv
