// The inspection's result window.
#include "print/job/inspection_screen.h"

#include "screen/screen_keeper.h"

namespace corv {
namespace {

// Inspects a file and shows the findings in a framed window laid over a shadow one. InspectFile
// drops waiting input, reads the file, hands the result to the caller and only then draws; a
// failed read ends before any window opens. ShowResult opens the shadow first, with the result box
// one row up and one column left of it, and pairs each successful open with its own close.
constexpr Rect kShadowBox{8, 28, 13, 48};
constexpr Rect kResultBox{7, 27, 12, 47};
constexpr int kNameCol = 29;
// Columns 29 to 46 leave 18 characters for the name; column 47 is the frame's corner.
constexpr int kNameLastCol = 46;  // a long typed path stops short of the frame's corner
constexpr int kLabelRow = 8, kLabelCol = 29;
// Each \r moves to the next row, so the four labels fall on rows 8 to 11 and their order must
// match the value rows below.
constexpr std::string_view kLabels = "FORMFEEDS:\rLEFT MARGIN:\rTABS:\rLONGEST LINE:";

constexpr int kFormFeedRow = 8, kMarginRow = 9, kTabRow = 10, kLongestRow = 11;
constexpr int kYesNoCol = 43;
constexpr int kNumberCol = 42;
constexpr uint8_t kNumberPlaces = 4;
constexpr std::string_view kYes = "Yes", kNo = " No";

void ShowResult(Toolkit& tk, std::string_view name, const InspectionResult& r, InspectWait wait) {
  const SettingsRecord& s = tk.settings();
  if (!tk.OpenWindow(kShadowBox, s.NORMAL())) {
    return;
  }
  if (tk.OpenWindow(kResultBox, s.HIGHLITE())) {
    tk.DrawFrame();
    WritePlain(tk, kResultBox.top, kNameCol, s.MARK(),
               name.substr(0, static_cast<size_t>(kNameLastCol - kNameCol + 1)));
    const Attr highlite = s.HIGHLITE();
    WriteIn(tk, kLabelRow, kLabelCol, highlite, kLabels);
    WriteIn(tk, kFormFeedRow, kYesNoCol, highlite, r.hasFormFeeds ? kYes : kNo);
    WriteIn(tk, kTabRow, kYesNoCol, highlite, r.hasTabs ? kYes : kNo);
    tk.textAttr = highlite;
    tk.number.keepZeros = 0;
    tk.number.digitCount = kNumberPlaces;
    // A margin is shown as a number only when one was found; otherwise " No" stands there, so a
    // missing margin is not read as 0.
    if (r.hasLeftMargin) {
      tk.MoveTo(kMarginRow, kNumberCol);
      tk.NumberToScreen(r.fileLeftMargin);
    } else {
      WriteIn(tk, kMarginRow, kYesNoCol, highlite, kNo);
    }
    tk.MoveTo(kLongestRow, kNumberCol);
    tk.NumberToScreen(r.ShownLongestLine());
    if (wait == InspectWait::ForKey) {
      tk.WaitKeyOrClick();
    }
    tk.CloseWindow();
  }
  tk.CloseWindow();
}

}  // namespace

void InspectFile(Toolkit& tk, Dos& dos, std::string_view dosName, InspectionResult& result,
                 InspectWait wait) {
  ScreenKeeper keep(tk);
  tk.FlushKeys();
  tk.WaitButtonsReleased();
  const DosResult<InspectionResult> read = ReadInspection(dos, dosName);
  // The caller's result is overwritten even on failure, so nothing of an earlier file's inspection
  // stays in it.
  result = read.value_or(InspectionResult{});
  if (!read) {
    return;
  }
  ShowResult(tk, dosName, result, wait);
  if (wait == InspectWait::ForKey) {
    tk.WaitButtonsReleased();
  }
}

}  // namespace corv
