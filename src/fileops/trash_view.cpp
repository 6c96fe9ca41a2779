// The trash view: a list screen of the trashes' entries, and what its keys
// do with the entry under the bar.
#include "fileops/trash_view.h"

#include <optional>
#include <string_view>
#include <vector>

#include "browser/status_line.h"
#include "fileops/messages.h"
#include "platform/dos/dos.h"
#include "platform/text/utf8_text.h"
#include "platform/trash/trash_can.h"
#include "screen/list_screen.h"
#include "screen/screen_keeper.h"

namespace corv {
namespace {

using fileops::Answer;

// ------------------------------------------------------------ the layout
constexpr Rect kBox{1, 0, 23, 79};
constexpr int kTitleRow = 1, kTitleCol = 3;
constexpr std::string_view kTitle = " TRASH  ::: [Esc] to leave ";
// "Esc" stands at index 13 of the title, so it covers columns 16 to 18, the last two values of
// kFrame. Being searched for, it follows any change to the title's wording.
constexpr int kTitleEsc = kTitleCol + static_cast<int>(kTitle.find("Esc"));
constexpr ListScreen::Frame kFrame{kBox, kTitleRow, kTitleCol, kTitle, kTitleEsc, kTitleEsc + 2};

constexpr int kHeadingRow = 2;
// Written from kFirstCol, so the character at index 1 lands in column 2, which is kPathCol. Moving
// a column below means moving its word here as well.
constexpr std::string_view kHeading =
    " Deleted from                                   Deleted on               Size";
constexpr int kListTop = 3, kListRows = 16;
constexpr int kFirstCol = 1, kLastCol = 78;
constexpr int kPathCol = 2, kDateCol = 49, kSizeCol = 66;
// The path takes columns 2 to 46, the date 49 to 64 and the size 66 to 77, which leaves gaps
// between them inside the frame.
constexpr size_t kPathWidth = 45, kDateWidth = 16, kSizeWidth = 12;

constexpr int kRuleRow = 19, kResultRow = 20, kKeysRow = 21;
constexpr int kTextCol = 2;
constexpr size_t kTextWidth = kLastCol - kTextCol + 1;
constexpr std::string_view kKeys = "Up Down: choose   R: restore   Del: delete for good   E: empty   Esc: leave";
constexpr uint8_t kRule = 0xC4;
constexpr uint8_t kDeleteScan = 0x53;

constexpr std::string_view kEmpty = "The trash is empty.";
constexpr std::string_view kNoRecord = "(no record) ";
constexpr std::string_view kNoFile = "no file";
constexpr std::string_view kDirectoryMark = "/";
constexpr std::string_view kDeleteAsk = "Delete for good? (y/n) ";
constexpr std::string_view kEmptyAskFront = "Empty the trash: delete ";
constexpr std::string_view kEmptyAskBack = " for good? (y/n)";
constexpr std::string_view kRestored = "Restored: ";
constexpr std::string_view kDeleted = "Deleted for good.";
constexpr std::string_view kEmptied = "The trash is emptied.";
constexpr std::string_view kNotAllDeleted = "Not all could be deleted.";
constexpr std::string_view kNowhereToGo = "No record tells where it was: Del deletes it.";
constexpr std::string_view kFileGone = "Its file is gone: Del deletes the record.";
constexpr std::string_view kNotRestored = "Not restored: ";
constexpr std::string_view kNotDeletedText = "Not deleted.";

std::string EntriesText(size_t n) { return std::to_string(n) + (n == 1 ? " entry" : " entries"); }

// "2027-01-03 11:14" of "2027-01-03T11:14:05".
std::string DateText(std::string_view deletedAt) {
  // Sixteen characters reach to the minutes and drop the seconds. A shorter or empty text passes
  // through as it is, and the size test keeps index 10 in range.
  std::string text(deletedAt.substr(0, kDateWidth));
  if (text.size() > 10 && text[10] == 'T') {
    text[10] = ' ';
  }
  return text;
}

std::string SizeText(const TrashEntry& e) {
  if (!e.hasFile) {
    return std::string(kNoFile);
  }
  return std::to_string(e.size);
}

// "512" in 12 cells gets nine spaces in front; a text longer than `width` keeps its first `width`
// characters.
std::string RightAligned(std::string text, size_t width) {
  if (text.size() < width) {
    text.insert(text.begin(), width - text.size(), ' ');
  }
  return text.substr(0, width);
}

// Why a restore did not happen, in a few words.
std::string_view RestoreFailureWords(DosError error) {
  switch (error) {
    case DosError::AccessDenied: return "it may not be written there.";
    case DosError::PathNotFound: return "its folder cannot be made.";
    case DosError::NotSameDevice: return "it lies on another file system.";
    default: return "the disk refused it.";
  }
}

class Screen : public ListScreen {
 public:
  explicit Screen(BrowserContext& ctx)
      : ListScreen(ctx.tk, kFrame, kListTop, kListRows), ctx_(ctx), s_(ctx.settings()) {}

  // True once an entry was restored or a deletion carried out, which tells TrashView to have the
  // file list read again.
  bool Run() {
    RunScreen();
    return changed_;
  }

 private:
  void DrawFixed() override {
    WritePlain(tk_, kHeadingRow, kFirstCol, s_.HIGHLITE(), FitText(kHeading, kLastCol - kFirstCol + 1));
    WritePlain(tk_, kRuleRow, kFirstCol, s_.MARK(), std::string(kLastCol - kFirstCol + 1, char(kRule)));
    WritePlain(tk_, kKeysRow, kTextCol, s_.MARK(), kKeys);
  }

  void Load() override {
    entries_ = ctx_.dos.TrashEntries();
    // The count is set before Keep, so that the bar is adjusted to the list just read and not to
    // the one before it.
    bar_.count = entries_.size();
    bar_.Keep();
  }

  void Draw() override {
    ScreenKeeper keep(tk_);
    Toolkit::PointerHidden hidden(tk_);
    DrawRows(kFirstCol, kLastCol - kFirstCol + 1, kEmpty);
    WritePlain(tk_, kResultRow, kTextCol, s_.HIGHLITE(), FitText(result_, kTextWidth));
  }

  void PutColumns(size_t entry, RowText& line) override {
    const TrashEntry& e = entries_[entry];
    line.Put(kPathCol, FitText(TrashEntryPathText(e, kPathWidth), kPathWidth));
    line.Put(kDateCol, FitText(DateText(e.deletedAt), kDateWidth));
    line.Put(kSizeCol, RightAligned(SizeText(e), kSizeWidth));
  }

  void OnKey(Key key) override {
    const uint8_t ch = UpperCase(key.ch);
    // Each command only leaves its outcome in `result_`. The list is then read and drawn again
    // below, even after a refusal or an N, while other keys return without touching the screen.
    if (ch == 'R') {
      Restore();
    } else if (ch == 'E') {
      // Del carries no character, so it is told by its scan code, and only when `ch` is 0.
      Empty();
    } else if (key.ch == 0 && key.scan == kDeleteScan) {
      DeleteForGood();
    } else {
      return;
    }
    Load();
    Draw();
  }

  // A question on the result row, answered Y or N (or Esc).
  bool Asked(std::string_view question) {
    // The question borrows the result row, since Draw shows `result_`. It is cleared after the
    // answer so that a declined question does not linger; the caller then sets the outcome. Esc
    // and the right button count as no.
    result_ = std::string(question);
    Draw();
    const bool yes = fileops::WaitForAnswer(tk_, 'Y', 'N') == Answer::Yes;
    result_.clear();
    return yes;
  }

  // Draws nothing itself: the text appears with the Draw at the end of OnKey.
  void Refuse(std::string text) {
    tk_.Beep(BeepKind::Error);
    result_ = std::move(text);
  }

  void Restore() {
    // In an empty list no entry is under the bar, and this test then holds for every value of
    // `selected`.
    if (bar_.selected >= entries_.size()) {
      return;
    }
    const TrashEntry e = entries_[bar_.selected];
    // The record is checked before the file, because without an original path there is no place to
    // restore to, whether or not the file exists.
    if (!e.hasRecord || e.original.empty()) {
      return Refuse(std::string(kNowhereToGo));
    }
    if (!e.hasFile) {
      return Refuse(std::string(kFileGone));
    }
    const std::string where = Cp437ScreenTextOfUtf8(e.original.string());
    const std::optional<DosError> failed = RestoreAsking(e);
    // RestoreAsking uses FileExists for a declined overwrite, so this is no failure and gets
    // neither tone nor message.
    if (failed == DosError::FileExists) {
      return;  // answered N: both stay as they are
    }
    if (failed) {
      const std::string why = std::string(kNotRestored) + std::string(RestoreFailureWords(*failed)) + " ";
      // The path gets what the reason leaves of the row: "Not restored: it lies on another file
      // system. " takes 46 of 77 cells, so 31 remain. The comparison keeps the unsigned
      // subtraction from wrapping if a reason ever fills the row.
      return Refuse(why + FitPath(where, kTextWidth > why.size() ? kTextWidth - why.size() : 0));
    }
    changed_ = true;
    result_ = std::string(kRestored) + FitPath(where, kTextWidth - kRestored.size());
  }

  // The entry put back; over a file of its name there only after
  // " File Exist!  Overwrite? (y/n)" answered Y (FileExists for N or Esc).
  std::optional<DosError> RestoreAsking(const TrashEntry& e) {
    // The first try may not replace anything, so the question comes up only when a file is really
    // in the way. The second try, after Y, may replace it.
    const DosResult<void> restored = ctx_.dos.RestoreTrashEntry(e, false);
    if (restored) {
      return std::nullopt;
    }
    if (restored.error() != DosError::FileExists) {
      return restored.error();
    }
    if (fileops::AskOverwrite(tk_) != Answer::Yes) {
      return DosError::FileExists;
    }
    const DosResult<void> replaced = ctx_.dos.RestoreTrashEntry(e, true);
    return replaced ? std::nullopt : std::optional<DosError>(replaced.error());
  }

  void DeleteForGood() {
    if (bar_.selected >= entries_.size()) {
      return;
    }
    const TrashEntry e = entries_[bar_.selected];
    const std::string question = std::string(kDeleteAsk);
    // The question takes 23 of the 77 cells, which leaves 54 for the entry's path.
    if (!Asked(question + TrashEntryPathText(e, kTextWidth - question.size()))) {
      return;
    }
    if (!ctx_.dos.DeleteTrashEntry(e)) {
      return Refuse(std::string(kNotDeletedText));
    }
    changed_ = true;
    result_ = std::string(kDeleted);
  }

  void Empty() {
    if (entries_.empty()) {
      return;
    }
    if (!Asked(std::string(kEmptyAskFront) + EntriesText(entries_.size()) + std::string(kEmptyAskBack))) {
      return;
    }
    bool all = true;
    for (const TrashEntry& e : entries_) {
      // The deletion stands to the left of `&&` so that it runs for each entry. With `all` first,
      // one failure would short-circuit the rest and leave them in the trash.
      all = ctx_.dos.DeleteTrashEntry(e).has_value() && all;
    }
    // Set even when some deletions failed, since others may have succeeded.
    changed_ = true;
    if (!all) {
      return Refuse(std::string(kNotAllDeleted));
    }
    result_ = std::string(kEmptied);
  }

  BrowserContext& ctx_;
  const SettingsRecord& s_;
  std::vector<TrashEntry> entries_;
  std::string result_;
  bool changed_ = false;
};

}  // namespace

std::string TrashEntryPathText(const TrashEntry& e, size_t width) {
  if (!e.hasRecord || e.original.empty()) {
    const std::string inTrash = Cp437ScreenTextOfUtf8((TrashFiles(e.place.directory) / e.name).string());
    // The mark takes 12 cells, so a width of 45 leaves 33 for the path. At a width of 12 or less
    // the path gets 0 and the mark still comes back whole; PutColumns fits the result to its
    // column.
    return std::string(kNoRecord) + FitPath(inTrash, width > kNoRecord.size() ? width - kNoRecord.size() : 0);
  }
  std::string path = Cp437ScreenTextOfUtf8(e.original.string());
  // Added before the fitting, so the mark counts towards `width` and, as the cut is made on the
  // left, stays visible at the end.
  if (e.isDirectory) {
    path += kDirectoryMark;
  }
  return FitPath(path, width);
}

void TrashView(BrowserContext& ctx) {
  if (Screen(ctx).Run()) {
    ctx.run.rescanRequested = true;
  }
}

}  // namespace corv
