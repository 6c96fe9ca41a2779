// The pages of the file list: drawing the entries into the slots, column by
// column, and Page Down.
#include "browser/directory_scan.h"
#include "browser/file_list.h"
#include "screen/screen_keeper.h"
#include "browser/status_line.h"
#include "platform/dos/dos_file.h"

namespace corv {
namespace {

using namespace layout;

// Fills the page's slots from the entry table, going down a column and then on to the next.
// DrawPage starts from the first entry, while PageDown carries on from the position the last
// drawing left. DrawEntry and NextSlot hand the position over through the toolkit's cursor, and
// pageFull ends the loop.
constexpr Rect kBelowStatusRow{1, 0, 23, 79};

// A date packed as DOS packs file dates, to compare with an entry's stamp.
uint16_t PackedDate(const DosDate& d) {
  // Year from 1980 sits above bit 8, the month in bits 5 to 8, the day in bits 0 to 4: 15 March
  // 1994 gives 14 * 512 + 3 * 32 + 15 = 7279.
  return static_cast<uint16_t>(((d.year - 1980) & 0x7F) * 512 + d.month * 32 + (d.day & 0x1F));
}

void WriteMark(Toolkit& tk, SlotPos slot, uint8_t mark, Attr attr) {
  tk.textAttr = attr;
  tk.MoveTo(slot.row, slot.col + kMarkOffset);
  tk.PutCell(mark);
}

}  // namespace

void FileList::DrawPage() {
  nextDrawEntry = 0;
  entryNumber = 1;
  pageFull = false;
  firstPageShown = true;
  lastSlot = kFirstSlot;
  ctx_.tk.textAttr = ctx_.settings().NORMAL();
  SetCursorSlot(ctx_.tk, kFirstSlot);
  DrawEntries();
}

void FileList::DrawEntries() {
  Toolkit& tk = ctx_.tk;
  // entryNumber counts from 1 and names the next entry to draw, one ahead of the index
  // nextDrawEntry. After a full first page it is 109.
  while (entryNumber <= table_.entryCount()) {
    DrawEntry();
    NextSlot();
    if (pageFull) {
      break;
    }
  }
  {
    ScreenKeeper keep(tk);
    ClearArea(tk, kSortBox, ctx_.settings().NORMAL());
  }
  tk.FlushKeys();
}

void FileList::DrawEntry() {
  Toolkit& tk = ctx_.tk;
  Dos& dos = ctx_.dos;
  const SettingsRecord& s = ctx_.settings();
  const SlotPos slot = CursorSlot(tk);
  const FileEntry& entry = table_[nextDrawEntry];

  tk.textAttr = s.NORMAL();
  tk.MoveTo(slot.row, slot.col);
  for (const uint8_t byte : entry) {
    tk.PutCell(byte <= 0x20 ? 0x00 : byte);
  }
  tk.PutCell(kPlainMark);
  const std::string name(NameOf(entry));
  ctx_.run.SetCurrentName(name);
  ++entryNumber;
  ++nextDrawEntry;
  lastSlot = slot;
  table_.listNonEmpty = true;

  // The entry's kind and date are asked from DOS now, by name.
  Attr colour = s.NORMAL();
  const DosResult<DosFile> file = DosFile::Open(dos, name, OpenMode::Read);
  const DosResult<uint8_t> attributes = dos.GetAttributes(name);
  if (attributes && (*attributes & kAttrDirectory) != 0) {
    colour = s.HIGHLITE();
    WriteMark(tk, slot, kDirMark, colour);
  } else if (file) {
    const DosResult<FileStamp> stamp = dos.GetFileTime(file->handle());
    if (stamp && stamp->date == PackedDate(ctx_.run.todayDate)) {
      colour = s.TODAY();
      WriteMark(tk, slot, kTodayMark, colour);
    }
  }
  // Covers the 12 name cells and leaves the mark cell as written above.
  PaintCells(tk, slot.row, slot.col, kNameCells, colour);
  tk.textAttr = s.NORMAL();
  // Writing the cells moved the cursor; NextSlot steps from it, so it must be back on this slot.
  SetCursorSlot(tk, slot);
}

void FileList::NextSlot() {
  SlotPos slot = CursorSlot(ctx_.tk);
  if (++slot.row > kLastSlotRow) {
    slot.row = kFirstSlotRow;
    slot.col += kSlotStep;
    // Stepping right from the last column gives 66 + 13 = 79, which ends the page with the cursor
    // still on the last slot drawn.
    if (slot.col >= kPastLastSlotCol) {
      pageFull = true;
      return;
    }
  }
  SetCursorSlot(ctx_.tk, slot);
}

void FileList::PageDown() {
  Toolkit& tk = ctx_.tk;
  if (entryNumber < kPageDownFrom) {
    return;
  }
  {
    ScreenKeeper keep(tk);
    // This also wipes the menu bar, which is not redrawn here; TurnPage follows with RedrawFrame
    // for that.
    ClearArea(tk, kBelowStatusRow, ctx_.settings().NORMAL());
    tk.SetWindow(kTopFrame);
    tk.DrawFrame();
  }
  DrawStatusLine(tk, ctx_.dos, ctx_.run);
  SetCursorSlot(tk, kFirstSlot);
  // Left set, this flag would stop DrawEntries after one entry.
  pageFull = false;
  firstPageShown = false;
  lastSlot = kFirstSlot;
  // Past the last entry, Page Down wraps to the first page. With 120 entries the second page
  // leaves entryNumber at 121, so the next call starts over at 1.
  if (entryNumber > table_.entryCount()) {
    nextDrawEntry = 0;
    entryNumber = 1;
    table_.listNonEmpty = false;
    firstPageShown = true;
  }
  DrawEntries();
  SetCursorSlot(tk, kFirstSlot);
  ScreenKeeper keep(tk);
  WriteIn(tk, kPageHintRow, kPageHintCol, ctx_.settings().MARK(), kPageHint);
}

}  // namespace corv
