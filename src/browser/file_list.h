// The file list: the pages of the file table on the screen, the frame
// around them (menu bar, margins, bottom bar), the cursor bar and its moves,
// the tags and the per-slot copy counts. The cursor is the toolkit's cursor
// and a tag is the mark in an entry's cell, so tags live on the page on
// screen and go with every redraw.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "browser/browser_context.h"
#include "browser/file_table.h"
#include "browser/list_cells.h"
#include "browser/list_layout.h"

namespace corv {

class DirectoryScan;

// The destination of copy and move: the directory, ending in "\", and
// after it the name of the file at hand, which NextTagged writes there
// while appendNameToDest is set.
struct DestinationPath {
  std::string text;
  size_t pathLength = 0;  // where the name goes
};

class FileList {
 public:
  FileList(BrowserContext ctx, FileTable& table, DirectoryScan& scan)
      : ctx_(ctx), table_(table), scan_(scan) {
    ResetSlotCopies();
  }

  BrowserContext& context() { return ctx_; }
  DirectoryScan& scan() { return scan_; }
  const FileTable& table() const { return table_; }

  // ------------------------------------------------ pages
  // The first page, from slot row 5, column 1, every entry untagged.
  void DrawPage();
  // The entry nextDrawEntry in the slot at the cursor.
  void DrawEntry();
  // The cursor to the next slot down the column; past the last slot of the
  // page it stays and pageFull is set.
  void NextSlot();
  // The next page, or the first again after the last; nothing while fewer
  // than 106 entries have been drawn. The caller redraws the list frame and
  // the status line.
  void PageDown();

  // ------------------------------------------------ around the list
  // The menu bar, the margins, the row-0 divider, the free space, the root
  // marker, the bottom bar and the page hint; the cursor stays.
  void DrawListFrame();
  void DrawBottomBar();
  // Only the fields of the bottom bar's text row that the print options
  // change (Pmode, header, box graphics) and the margins on the menu bar:
  // for a box that stands over the rest of the frame.
  void DrawStatusFields();
  void DrawMarginsField();
  void DrawIndicator(layout::Indicator which);
  void DrawBoxGraphicsField();
  // Row 0's start: "Copies:" and the count while the bar rests on a tagged
  // entry, the program title otherwise.
  void ShowTitleOrCopies(bool tagged);

  // ------------------------------------------------ the cursor bar
  // Each repaints the entry it leaves in its own colour and paints the bar
  // where it ends; they keep to the entries of the page.
  void MoveUp();
  void MoveDown();
  void MoveLeft();
  void MoveRight();
  void Home();
  void End();
  // The cursor to `slot` with the bar, the entry left repainted.
  void MoveBarTo(SlotPos slot);
  // The bar back on `slot` after a walk over the page that moved it (the
  // print job's search): every other entry in its own colour, tags kept.
  void PutBarBack(SlotPos slot);

  // ------------------------------------------------ tags and copies
  // Space: a file's tag on or off (its copy count back to 1); nothing on a
  // directory, a deleted entry or an empty slot.
  void ToggleTag();
  // Tab: every entry of the page toggled once.
  void TagAllToggle();
  // From the cursor down the page, the next tagged entry: its name into the
  // current-name buffer (and after the destination's path while
  // appendNameToDest is set); false, with endReached set, when none is left.
  bool NextTagged(DestinationPath* destination = nullptr);
  // "#": the copy count of the tagged entry under the bar.
  void AskCopies();
  void ResetSlotCopies() { slotCopies.fill(1); }
  uint8_t& CopiesAt(SlotPos slot) { return slotCopies[SlotIndex(slot)]; }

  // ------------------------------------------------ list state
  size_t nextDrawEntry = 0;  // the next table entry to draw
  uint32_t entryNumber = 1;  // 1 + the entries drawn since the first page; runs on across pages
  SlotPos lastSlot;          // the last entry drawn on the page
  bool pageFull = false;
  bool firstPageShown = true;
  bool endReached = false;  // MoveDown or MoveRight found no slot to move to
  std::array<uint8_t, layout::kCopySlots> slotCopies{};

 private:
  void DrawEntries();
  void DrawRootMarkerWhenDue();
  void DrawMargins();

  BrowserContext ctx_;
  FileTable& table_;
  DirectoryScan& scan_;
  bool copiesShown_ = false;  // row 0 shows a copy count, not the title
};

}  // namespace corv
