// The print job's screens.
#include "print/job/job_screens.h"

#include <string>

#include "screen/framed_box.h"
#include "screen/screen_keeper.h"

namespace corv {
namespace {

// The status window.
constexpr Rect kStatusBox{1, 1, 3, 78};
constexpr Attr kStatusColour = 0x07;
constexpr int kStatusRow = 2;
constexpr int kNameCol = 3, kPageLabelCol = 20, kActionCol = 45;
constexpr std::string_view kPageLabel = " PAGE # : ";
constexpr std::string_view kPrinting = " Printing. Press [Esc] to abort";
constexpr std::string_view kWriting = " Writing.. Press [Esc] to abort";
// 78 - 3 gives 75 characters, columns 3 to 77, which leaves the right frame line at column 78
// untouched.
constexpr size_t kNameShown = kStatusBox.right - kNameCol;  // inside the frame

// The progress bar on the window's lower frame line.
constexpr int kBarRow = 3, kBarBackCol = 2, kBarCol = 3;
constexpr uint8_t kBarEnd = 0xB0, kBarBack = 0xB2, kBarDone = 0xC4, kBarHead = 0xDB;
constexpr int kBarBackCells = 75;
// 74 done cells and the head fill columns 3 to 77, so a full bar stops just before the end mark at
// column 78.
constexpr uint32_t kBarCellsMax = 74;

// The abort prompt.
constexpr Rect kAbortBox{11, 0, 13, 79};
constexpr int kAbortRow = 12, kAbortCol = 10;
constexpr std::string_view kAbortText = "[Esc] Abort ALL     [T]his file  or     [C]ontinue";
constexpr int kAbortPause = 50;  // hundredths

// The single-sheet prompt.
constexpr Rect kSheetBox{7, 7, 18, 63};
constexpr int kSheetTextRow = 8, kSheetTextCol = 9;
// "Insert page:" takes 12 columns from column 9, so the number starts at 21, in the gap left for
// it in the fifth line, row 12.
constexpr int kSheetNumberRow = 12, kSheetNumberCol = 21;
constexpr std::string_view kSheetLines[] = {
    "\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0"
    "\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0",
    "S I N G L E   S H E E T   F E E D",
    "\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0"
    "\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0",
    "",
    "Insert page:       and press a key.",
};

// The print-error prompt.
constexpr Rect kErrorBox{5, 20, 7, 60};
constexpr int kErrorRow = 6, kErrorCol = 22;
constexpr std::string_view kErrorText = "Print Error!  [C]ontinue    [Esc] ";


}  // namespace

// Writes the low five digits, right-aligned in a field of fixed width so that a shorter number
// covers a longer one. 42 gives three blanks and "42", and 0 gives four blanks and "0"; from
// 100000 on the zeros are kept, so 100042 shows as "00042".
void WritePageNumber(Toolkit& tk, int row, int col, Attr attr, uint32_t pageNumber) {
  std::string field(5, ' ');
  uint32_t n = pageNumber % 100000;
  const bool keepZeros = pageNumber >= 100000;
  for (int i = 4; i >= 0; --i) {
    if (n != 0 || keepZeros || i == 4) {
      field[static_cast<size_t>(i)] = static_cast<char>('0' + n % 10);
    }
    n /= 10;
  }
  ScreenKeeper keep(tk);
  WritePlain(tk, row, col, attr, field);
}

// Draws the frame first and the fields from left to right, since each may cover the tail of a long
// name. The page number goes where job_.pageNumberAt says, the same place ShowPageNumber updates
// later.
void JobScreens::ShowStatusWindow(std::string_view fileName) {
  ScreenKeeper keep(tk_);
  ClearArea(tk_, kStatusBox, kStatusColour);
  tk_.DrawFrame();
  // A long name runs under the fields written after it.
  WritePlain(tk_, kStatusRow, kNameCol, kStatusColour, fileName.substr(0, kNameShown));
  WritePlain(tk_, kStatusRow, kPageLabelCol, kStatusColour, kPageLabel);
  WritePlain(tk_, kStatusRow, kActionCol, kStatusColour,
             job_.redirectMode() ? kWriting : kPrinting);
  WritePageNumber(tk_, job_.pageNumberAt.row, job_.pageNumberAt.col, kStatusColour, job_.startPage());
}

// Empties the key queue without waiting for a key, unless Esc opens the prompt. After [C]ontinue
// the loop goes on with the keys still queued, so another Esc among them asks again. In preview
// mode Esc ends the count at once, with no prompt.
AbortRequest JobScreens::PollKeyboard() {
  while (tk_.PeekKey()) {
    const Key key = tk_.ReadKey();
    if (!IsEscKey(key)) {
      continue;  // every other key is dropped
    }
    if (job_.previewMode()) {
      return AbortRequest::thisFile;
    }
    if (const AbortRequest asked = AbortPrompt(); asked != AbortRequest::none) {
      return asked;
    }
  }
  return AbortRequest::none;
}

// Holds the job until Esc, C or T is read, in either case for the letters; other keys are ignored.
// none means go on printing.
AbortRequest JobScreens::AbortPrompt() {
  const SettingsRecord& s = tk_.settings();
  ScreenKeeper keep(tk_);
  const FramedBox framed(tk_, kAbortBox, s.HIGHLITE());
  WriteIn(tk_, kAbortRow, kAbortCol, s.HIGHLITE(), kAbortText);
  // Half a second passes before the first key is read.
  tk_.Delay(kAbortPause);
  for (;;) {
    const Key key = tk_.ReadKey();
    if (IsEscChar(key)) {
      return AbortRequest::all;
    }
    if (UpperCase(key.ch) == 'C') {
      return AbortRequest::none;
    }
    if (UpperCase(key.ch) == 'T') {
      tk_.Beep(BeepKind::Error);
      return AbortRequest::thisFile;
    }
  }
}

void JobScreens::ShowPageNumber(uint32_t pageNumber) {
  const Attr attr = job_.previewMode() ? tk_.settings().TODAY() : kStatusColour;
  WritePageNumber(tk_, job_.pageNumberAt.row, job_.pageNumberAt.col, attr, pageNumber);
}

// Draws the track once per frame, marked by job_.progressFrameDrawn, then the bar over it.
// Clearing that flag brings both back on the next call.
void JobScreens::ShowProgress() {
  if (job_.previewMode()) {
    return;
  }
  const SettingsRecord& s = tk_.settings();
  const bool fresh = !job_.progressFrameDrawn;
  ScreenKeeper keep(tk_);
  if (fresh) {
    job_.progressFrameDrawn = true;
    std::string back(kBarBackCells + 2, static_cast<char>(kBarBack));
    back.front() = back.back() = static_cast<char>(kBarEnd);
    WritePlain(tk_, kBarRow, kBarBackCol, s.NORMAL(), back);
  }
  const uint32_t cells = std::min(job_.progressCells, kBarCellsMax);
  const Attr attr = job_.suppressOutput ? s.NORMAL() : s.mousePointerAttr();
  // A fresh track has just covered the old bar, so it must be drawn even when cells and colour
  // equal the remembered ones.
  if (!fresh && cells == barCells_ && attr == barAttr_) {
    return;  // the bar changes a few dozen times a file: drawn only then
  }
  barCells_ = cells;
  barAttr_ = attr;
  // With 10 cells the done marks fill columns 3 to 12 and the head stands at column 13.
  std::string bar(cells, static_cast<char>(kBarDone));
  bar.push_back(static_cast<char>(kBarHead));
  WritePlain(tk_, kBarRow, kBarCol, attr, bar);
}

// Counts the sheet before showing it, except for the first one, whose number is shown as it
// stands; firstSheet is only read here, not cleared. Any key but Esc, or a click of either button,
// continues.
PromptAnswer JobScreens::SingleSheetPrompt() {
  const SettingsRecord& s = tk_.settings();
  if (!job_.firstSheet) {
    ++job_.sheetNumber;
  }
  ScreenKeeper keep(tk_);
  const FramedBox framed(tk_, kSheetBox, s.HIGHLITE());
  int row = kSheetTextRow;
  for (std::string_view line : kSheetLines) {
    WritePlain(tk_, row++, kSheetTextCol, s.HIGHLITE(), line);
  }
  WritePageNumber(tk_, kSheetNumberRow, kSheetNumberCol, s.HIGHLITE(), job_.sheetNumber);
  const Key key = tk_.WaitKeyOrClick();
  return IsEscChar(key) || IsEscScan(key) ? PromptAnswer::Escape : PromptAnswer::Continue;
}

// Only Esc or C leaves the loop, so a stray key cannot decide whether the failed write is tried
// again. The answer is merely returned; acting on it is up to the caller.
PromptAnswer JobScreens::PrintErrorPrompt() {
  const SettingsRecord& s = tk_.settings();
  ScreenKeeper keep(tk_);
  const FramedBox framed(tk_, kErrorBox, s.HIGHLITE());
  WriteIn(tk_, kErrorRow, kErrorCol, s.HIGHLITE(), kErrorText);
  PromptAnswer answer = PromptAnswer::Continue;
  for (;;) {
    const Key key = tk_.ReadKey();
    if (IsEscChar(key)) {
      answer = PromptAnswer::Escape;
      break;
    }
    if (UpperCase(key.ch) == 'C') {
      break;
    }
  }
  return answer;
}

}  // namespace corv
