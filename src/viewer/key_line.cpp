// The viewer's row 24: key line, prompts, messages and a scan's progress.
#include "viewer/key_line.h"

#include <algorithm>
#include <string>

#include "platform/pc/clock.h"
#include "screen/screen_keeper.h"
#include "screen/toolkit.h"
#include "viewer/view_layout.h"

namespace corv {
namespace {

constexpr uint8_t kEsc = 27;

}  // namespace

void ViewKeyLine(Toolkit& tk, std::string_view name) {
  ScreenKeeper keep(tk);
  const SettingsRecord& s = tk.settings();
  const view::Geometry at = view::GeometryOf(tk.pc().screen);
  ClearArea(tk, at.KeyLine(), s.MARK());
  // The legend's blanks let the key line's colour show through.
  tk.skipSpaces = true;
  WriteIn(tk, at.KeyLineRow(), view::kLegendCol, s.HIGHLITE(), view::kLegend);
  // The flag belongs to the toolkit, not to one call, and would otherwise stay set for later
  // writes.
  tk.skipSpaces = false;
  WritePlain(tk, at.KeyLineRow(), view::kNameCol, s.MARK(), name);
}

// An empty entry ended without Esc comes back as an empty string, so callers can tell it from
// nothing.
std::optional<std::u32string> AskOnKeyLine(Toolkit& tk, std::string_view prompt,
                                           uint8_t maximum) {
  ScreenKeeper keep(tk);
  const SettingsRecord& s = tk.settings();
  const view::Geometry at = view::GeometryOf(tk.pc().screen);
  ClearArea(tk, at.KeyLine(), s.MARK());
  WritePlain(tk, at.KeyLineRow(), view::kPromptCol, s.HIGHLITE(), prompt);
  EntryBuffer entry(maximum);
  entry.TakeTypedChars();
  tk.textAttr = s.MARK();
  // The entry starts right behind the prompt, counting one column for each of its bytes.
  tk.MoveTo(at.KeyLineRow(), view::kPromptCol + static_cast<int>(prompt.size()));
  tk.SetCursor();
  tk.ShowTextCursor();
  tk.LineEntry(entry);
  tk.HideTextCursor();
  if (entry.Abandoned()) {
    return std::nullopt;
  }
  return entry.Chars();
}

void ShowOnKeyLine(Toolkit& tk, std::string_view text) {
  ScreenKeeper keep(tk);
  const SettingsRecord& s = tk.settings();
  const view::Geometry at = view::GeometryOf(tk.pc().screen);
  ClearArea(tk, at.KeyLine(), s.MARK());
  WritePlain(tk, at.KeyLineRow(), view::kMessageCol, s.HIGHLITE(),
             text.substr(0, static_cast<size_t>(at.cols - view::kMessageCol)));
}

int32_t ClockHundredths(Toolkit& tk) { return HundredthsOfDay(tk.pc().Now().time); }

// The remainder is taken twice because the first is negative once midnight has passed: from
// 8639900 to 100 gives -8639800, and adding a day's 8640000 makes 200. A whole day or more is lost
// from the count.
int32_t HundredthsSince(Toolkit& tk, int32_t start) {
  return ((ClockHundredths(tk) - start) % kHundredthsPerDay + kHundredthsPerDay) %
         kHundredthsPerDay;
}

ScanMeter::ScanMeter(Toolkit& tk) : tk_(tk), everyCheckAsks_(tk.pc(), 1), start_(ClockHundredths(tk)) {}

// Called again and again by the scan, which goes on while this returns true. Keys are taken before
// the time is checked, so Esc works even before any progress shows. Keys typed after the Esc stay
// waiting.
bool ScanMeter::operator()(uint64_t covered, uint64_t total) {
  // Keys typed during the scan are for it: Esc stops it, the rest go.
  while (tk_.pc().KeyWaiting()) {
    if (tk_.ReadKey().ch == kEsc) {
      return false;
    }
  }
  const int32_t now = HundredthsSince(tk_, start_);
  // Both times count from the meter's construction. With a first showing at 30 hundredths, a call
  // at 35 draws nothing and one at 40 draws again.
  if (now < view::kProgressAfterHundredths ||
      (lastShown_ && now - *lastShown_ < view::kProgressEveryHundredths)) {
    return true;
  }
  lastShown_ = now;
  shown_ = true;
  // A total of 0 shows 0%, and a count beyond the total shows 100%; 450 of 600 gives 75%.
  const uint64_t percent = total == 0 ? 0 : std::min<uint64_t>(covered, total) * 100 / total;
  ShowOnKeyLine(tk_, std::string(view::kSearching) + std::to_string(percent) + "%");
  return true;
}

}  // namespace corv
