// The file list's own commands that take more than one call of FileList.
#include "browser/list_keys.h"

#include "browser/directory_scan.h"
#include "browser/file_list.h"
#include "browser/sort_entries.h"
#include "browser/status_line.h"

namespace corv {

// Handles list commands as short sequences over FileList, the settings and the run state. A
// changed setting is stored before the part of the screen that shows it is redrawn, because the
// drawing reads the setting back. Sorting differs: it leaves a rescan request in the run state.
void RedrawFrame(FileList& list) {
  list.DrawListFrame();
  BrowserContext& ctx = list.context();
  DrawStatusLine(ctx.tk, ctx.dos, ctx.run);
}

void TurnPage(FileList& list) {
  list.PageDown();
  RedrawFrame(list);
}

void TagUnderBar(FileList& list) {
  if (!list.table().listNonEmpty) {
    return;
  }
  list.ToggleTag();
  // The bar moves after the tag is set; moving first would tag the next entry instead.
  if (list.context().settings().autoTagAdvance() == 1) {
    list.MoveDown();
  }
}

void SetPmode(FileList& list, uint8_t pmode) {
  list.context().settings().pmode() = pmode;
  RedrawFrame(list);
}

void NextSortOrder(FileList& list) {
  CycleSortMode(list.context().tk);
  list.context().run.rescanRequested = true;
}

void ToggleCursorBlink(FileList& list) {
  BrowserContext& ctx = list.context();
  SettingsRecord& s = ctx.settings();
  // Flipping bit 7 leaves the colours alone: 0x1F becomes 0x9F, and the next call restores it.
  s.CURSOR() = static_cast<Attr>(s.CURSOR() ^ layout::kBlinkBit);
  list.DrawIndicator(layout::Indicator::CursorBlink);
  PaintEntry(ctx.tk, s.CURSOR());
}

void ToggleAutoTag(FileList& list) {
  SettingsRecord& s = list.context().settings();
  s.autoTagAdvance() = Flipped(s.autoTagAdvance());
  list.DrawIndicator(layout::Indicator::AutoTag);
}

void ToggleSound(FileList& list) {
  SettingsRecord& s = list.context().settings();
  s.soundOff() = Flipped(s.soundOff());
  list.DrawIndicator(layout::Indicator::Sound);
}

}  // namespace corv
