// The main loop's full pass over the browser.
#include "browser/browser.h"

#include <algorithm>

#include "browser/list_layout.h"
#include "browser/sort_entries.h"
#include "browser/status_line.h"

namespace corv {
namespace {
// The status colours, swapped when NORMAL is the status colour itself.
constexpr Attr kStatusColour = 0x1F, kStatusHighlight = 0x70;
constexpr Rect kWholeScreen{0, 0, kScreenRows - 1, kScreenCols - 1};
}  // namespace

void Browser::FullPass() {
  Toolkit& tk = ctx_.tk;
  RunState& run = ctx_.run;
  const SettingsRecord& s = ctx_.settings();
  for (;;) {
    const bool swapped = s.NORMAL() == kStatusColour;
    run.indicatorOff = swapped ? kStatusHighlight : kStatusColour;
    run.indicatorOn = swapped ? kStatusColour : kStatusHighlight;
    list_.ResetSlotCopies();
    run.rescanRequested = false;
    tk.menuColour = s.MARK();

    tk.SetWindow(kWholeScreen);
    tk.textAttr = s.NORMAL();
    tk.ClearWindow();
    tk.SetWindow(layout::kTopFrame);
    tk.DrawFrame();
    tk.SetWindow(kWholeScreen);

    const bool read = scan_.ScanDirectory();
    SortEntries(tk, table_, table_.FileRun());
    list_.DrawPage();
    SetCursorSlot(tk, kFirstSlot);
    PaintEntry(tk, s.CURSOR());
    if (!read && run.rescanRequested) {
      continue;
    }
    list_.DrawListFrame();
    DrawStatusLine();
    return;
  }
}

void Browser::PutBarOn(std::string_view name) {
  const auto all = table_.All();
  const auto found = std::find_if(all.begin(), all.end(),
                                  [name](const FileEntry& e) { return NameOf(e) == name; });
  if (found == all.end()) {
    return;
  }
  const auto index = static_cast<int>(found - all.begin());
  const int pages = index / layout::kPageSlots;
  for (int page = pages; page > 0; --page) {
    list_.PageDown();
  }
  // The frame and status line of the page reached, drawn once as Page Down
  // leaves them; the pages passed on the way are never shown.
  if (pages > 0) {
    list_.DrawListFrame();
    DrawStatusLine();
  }
  // Entries fill the page column by column.
  const int onPage = index % layout::kPageSlots;
  list_.MoveBarTo(SlotPos{layout::kFirstSlotRow + onPage % layout::kSlotRows,
                          layout::kFirstSlotCol + onPage / layout::kSlotRows * layout::kSlotStep});
}

void Browser::DrawStatusLine() { corv::DrawStatusLine(ctx_.tk, ctx_.dos, ctx_.run); }

}  // namespace corv
