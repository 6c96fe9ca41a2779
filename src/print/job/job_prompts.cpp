// The confirm box and the page range prompt.
#include "print/job/job_prompts.h"

#include <optional>
#include <string>

#include "print/job/parse_number.h"
#include "screen/framed_box.h"
#include "screen/screen_keeper.h"

namespace corv {
namespace {

// The confirm box: one row above and below the entry, a column before it
// and after its 13 cells; widened for a typed name.
constexpr int kBoxRowsAround = 1, kBoxColsBefore = 1, kBoxColsAfter = 13;
constexpr int kWideLeft = 1, kWideRight = 69, kTypedCol = 2;
constexpr uint8_t kTypedMax = 65;
constexpr uint8_t kEnter = 13, kEsc = 27;

// The page range window.
constexpr Rect kRangeBox{10, 25, 15, 55};
constexpr int kRangeCol = 27, kRangeClear = 20;
constexpr int kStartRow = 11, kLastRow = 14;
constexpr std::string_view kStartText = "Start at page:";
constexpr std::string_view kLastText = "Last page    :";
constexpr uint8_t kPageDigits = 3;

// One page number asked at `row`. A non-number sounds the error tone and
// is asked again.
struct PageAnswer {
  bool cancelled = false;  // Esc
  bool empty = false;      // Enter alone
  uint32_t value = 0;
};

PageAnswer AskPage(Toolkit& tk, int row, std::string_view text) {
  const Attr attr = tk.settings().HIGHLITE();
  for (;;) {
    ScreenKeeper keep(tk);
    ClearArea(tk, Rect{row, kRangeCol, row, kRangeCol + kRangeClear - 1}, attr);
    tk.SetWindow(kRangeBox);
    WriteIn(tk, row, kRangeCol, attr, text);
    tk.textAttr = attr;
    tk.MoveTo(row, kRangeCol + static_cast<int>(text.size()));
    tk.SetCursor();
    tk.ShowTextCursor();
    EntryBuffer entry(kPageDigits);
    tk.LineEntry(entry);
    tk.HideTextCursor();
    if (entry.Abandoned()) {
      return PageAnswer{.cancelled = true};
    }
    if (entry.Text().empty()) {
      return PageAnswer{.empty = true};
    }
    if (const std::optional<uint16_t> n = ParseNumber(tk, entry.Text())) {
      return PageAnswer{.value = *n};
    }
  }
}

}  // namespace

bool ConfirmNameBox(PrintContext& ctx) {
  Toolkit& tk = ctx.tk;
  const SettingsRecord& s = tk.settings();
  const int row = tk.cursorRow, col = tk.cursorCol;
  ScreenKeeper keep(tk);
  const Rect box{row - kBoxRowsAround, col - kBoxColsBefore, row + kBoxRowsAround,
                 col + kBoxColsAfter};
  const FramedBox framed(tk, box, s.HIGHLITE());
  WritePlain(tk, row, col, s.HIGHLITE(), ctx.run.CurrentName());
  tk.MoveTo(row, col);
  tk.SetCursor();
  tk.ShowTextCursor();
  const Key key = tk.WaitKeyOrClick();
  bool print = true;
  if (key.ch == 0 && key.scan == 0) {
    print = tk.rightButton == 0;  // the left button prints, the right cancels
    tk.WaitButtonsReleased();
  } else if (key.ch == kEsc) {
    print = false;
  } else if (key.ch != kEnter) {
    const bool wide = tk.OpenWindow(Rect{box.top, kWideLeft, box.bottom, kWideRight}, s.HIGHLITE());
    tk.DrawFrame();
    tk.textAttr = s.HIGHLITE();
    tk.MoveTo(row, kTypedCol);
    tk.SetCursor();
    EntryBuffer entry(kTypedMax);
    tk.LineEntry(entry, key.ch != 0 ? std::optional<uint8_t>(key.ch) : std::nullopt);
    if (entry.Abandoned()) {
      print = false;
    } else if (!entry.Text().empty()) {
      ctx.run.SetCurrentName(entry.Text());
    }
    if (wide) {
      tk.CloseWindow();
    }
  }
  tk.HideTextCursor();
  return print;
}

std::optional<PageRange> PageRangePrompt(PrintContext& ctx) {
  Toolkit& tk = ctx.tk;
  ScreenKeeper keep(tk);
  const FramedBox framed(tk, kRangeBox, tk.settings().HIGHLITE());
  std::optional<PageRange> range;
  const PageAnswer start = AskPage(tk, kStartRow, kStartText);
  if (!start.cancelled) {
    // An empty start and a start of 0 are page 1.
    const uint32_t startPage = std::max<uint32_t>(start.value, 1);
    for (;;) {
      const PageAnswer last = AskPage(tk, kLastRow, kLastText);
      if (last.cancelled) {
        break;
      }
      // An empty last page prints the start page alone; one below the
      // start is asked again, without a tone (that is for a non-number).
      const uint32_t lastPage = last.empty ? startPage : last.value;
      if (lastPage < startPage) {
        continue;
      }
      range = PageRange::Pages(startPage, lastPage);
      break;
    }
  }
  return range;
}

}  // namespace corv
