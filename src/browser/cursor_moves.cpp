// The cursor bar's moves over the page. Up and Down walk the page column by
// column, Left and Right row by row; all of them keep to the slots that hold
// entries.
#include <optional>

#include "browser/file_list.h"

namespace corv {
namespace {

using namespace layout;

// The slot below, down the column and on into the next; none past the
// page's last column.
std::optional<SlotPos> SlotBelow(SlotPos slot) {
  if (++slot.row > kLastSlotRow) {
    if (slot.col == kLastSlotCol) {
      return std::nullopt;
    }
    slot.row = kFirstSlotRow;
    slot.col += kSlotStep;
  }
  return slot;
}

}  // namespace

void FileList::MoveBarTo(SlotPos slot) {
  Toolkit& tk = ctx_.tk;
  PaintEntry(tk, ctx_.settings().NORMAL());
  SetCursorSlot(tk, slot);
  PaintEntry(tk, ctx_.settings().CURSOR());
}

void FileList::PutBarBack(SlotPos slot) {
  Toolkit& tk = ctx_.tk;
  for (int col = kFirstSlotCol; col <= kLastSlotCol; col += kSlotStep) {
    for (int row = kFirstSlotRow; row <= kLastSlotRow; ++row) {
      const SlotPos each{row, col};
      if (each != slot && !SlotEmpty(tk, each)) {
        SetCursorSlot(tk, each);
        PaintEntry(tk, ctx_.settings().NORMAL());
      }
    }
  }
  SetCursorSlot(tk, slot);
  PaintEntry(tk, ctx_.settings().CURSOR());
}

void FileList::MoveDown() {
  const SlotPos from = CursorSlot(ctx_.tk);
  const std::optional<SlotPos> below = SlotBelow(from);
  endReached = !below || SlotEmpty(ctx_.tk, *below);
  MoveBarTo(endReached ? from : *below);
}

void FileList::MoveUp() {
  SlotPos slot = CursorSlot(ctx_.tk);
  if (slot.row > kFirstSlotRow) {
    --slot.row;
  } else if (slot.col > kFirstSlotCol) {
    // The previous column is full, since entries fill the page column by column.
    slot.row = kLastSlotRow;
    slot.col -= kSlotStep;
  }
  MoveBarTo(slot);
}

void FileList::MoveLeft() {
  const SlotPos from = CursorSlot(ctx_.tk);
  SlotPos slot = from;
  slot.col -= kSlotStep;
  if (slot.col < kFirstSlotCol) {
    slot.col = kLastSlotCol;
    if (--slot.row < kFirstSlotRow) {
      slot = from;
    }
  }
  while (slot.col != kFirstSlotCol && SlotEmpty(ctx_.tk, slot)) {
    slot.col -= kSlotStep;
  }
  MoveBarTo(slot);
}

void FileList::MoveRight() {
  Toolkit& tk = ctx_.tk;
  endReached = false;
  SlotPos slot = CursorSlot(tk);
  slot.col += kSlotStep;
  bool wrapped = false;
  if (slot.col > kLastSlotCol) {
    slot.col = kFirstSlotCol;
    if (++slot.row > kLastSlotRow) {
      slot = kFirstSlot;
      wrapped = true;
    }
  }
  if (!wrapped && SlotEmpty(tk, slot)) {
    if (slot.row < kLastSlotRow) {
      // Nothing more on this row: on with the next row's first entry.
      MoveBarTo(SlotPos{slot.row, kFirstSlotCol});
      MoveDown();
      return;
    }
    slot = kFirstSlot;
    wrapped = true;
  }
  MoveBarTo(slot);
  if (wrapped) {
    DrawBottomBar();
  }
}

void FileList::Home() {
  PaintEntry(ctx_.tk, ctx_.settings().NORMAL());
  SetCursorSlot(ctx_.tk, kFirstSlot);
}

void FileList::End() {
  PaintEntry(ctx_.tk, ctx_.settings().NORMAL());
  SetCursorSlot(ctx_.tk, lastSlot);
  PaintEntry(ctx_.tk, ctx_.settings().CURSOR());
}

}  // namespace corv
