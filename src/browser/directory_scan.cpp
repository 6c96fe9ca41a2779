// Reading the current directory into the file table.
#include "browser/directory_scan.h"

#include <algorithm>
#include <string>

#include "browser/list_layout.h"
#include "screen/screen_keeper.h"
#include "browser/sort_entries.h"
#include "browser/status_line.h"
#include "platform/dos/listing_limits.h"

namespace corv {
namespace {

// The directory run is always keyed by its first eight bytes.
constexpr uint16_t kDirectoryKeyLength = 8, kDirectoryKeyOffset = 0;
// Search attributes: with 0x10 DOS also returns directories.
constexpr uint8_t kFindDirectories = kAttrDirectory, kFindFiles = 0;
// After this many failed reads in a row the list is shown as it is instead
// of being read again; a retry is then up to the user (Ctrl-R).
constexpr int kReadAttempts = 3;
// A directory too large to be held whole is held as far as the table can
// show it and one more, which tells that the table overflowed.
static_assert(ListingLimits{}.listed > FileTable::kCapacity);

// The find result's name field as the table keeps it: after the name's NUL
// only blanks, whatever the record held there, since the sort compares them.
FileEntry EntryFromFind(const FindRecord& found) {
  FileEntry entry;
  std::copy_n(found.name.begin(), entry.size(), entry.begin());
  const auto nul = std::find(entry.begin(), entry.end(), 0);
  if (nul != entry.end()) {
    std::fill(nul + 1, entry.end(), ' ');
  }
  return entry;
}

}  // namespace

DirectoryScan::PassEnd DirectoryScan::ReadPass(uint8_t searchAttributes, bool directories) {
  const std::string mask(ctx_.settings().FileMaskText());
  DosResult<FindRecord> found = ctx_.dos.FindFirst(
      mask, searchAttributes, directories ? FindDetail::DirectoryNames : FindDetail::NamesAndKinds);
  bool first = true;
  while (found) {
    // Only a plain directory counts as one: with the archive or read-only
    // bit besides, it is listed nowhere.
    const bool isDirectory = found->attributes == kAttrDirectory;
    if (isDirectory == directories && !table_.Store(EntryFromFind(*found))) {
      return PassEnd::Complete;  // the table is full
    }
    found = ctx_.dos.FindNext();
    first = false;
  }
  // No more files ends a pass; so does a first search that matched nothing
  // at all, which DOS reports as file not found for a mask without wildcards.
  const DosError error = found.error();
  if (error == DosError::NoMoreFiles || (first && error == DosError::FileNotFound)) {
    return PassEnd::Complete;
  }
  return PassEnd::Failed;
}

bool DirectoryScan::ScanDirectory() {
  SettingsRecord& s = ctx_.settings();
  ShowFreeSpace();
  table_.Clear();
  const uint16_t savedLength = s.sortKeyLength(), savedOffset = s.sortKeyOffset();
  s.sortKeyLength() = kDirectoryKeyLength;
  s.sortKeyOffset() = kDirectoryKeyOffset;

  PassEnd end = ReadPass(kFindDirectories, true);
  table_.EndDirectoryRun();
  SortEntries(ctx_.tk, table_, table_.DirectoryRun());
  s.sortKeyLength() = savedLength;
  s.sortKeyOffset() = savedOffset;

  if (end == PassEnd::Complete) {
    end = ReadPass(kFindFiles, false);
  }
  // Said once: a re-read of the same directory (a new sort mode, Ctrl-R)
  // does not say it again.
  const std::string where = CurrentPathText(ctx_.dos);
  if (table_.overflowed && !(lastOverflowed_ && where == lastRead_)) {
    ShowOverflowNotice();
  }
  lastRead_ = where;
  lastOverflowed_ = table_.overflowed;
  if (end == PassEnd::Failed) {
    FailedRead();
    return false;
  }
  failedReads_ = 0;
  return true;
}

// The read goes on from the drive the program started on; when that fails
// too, from its root, and after that the list stays as it was read.
void DirectoryScan::FailedRead() {
  ctx_.tk.Beep(BeepKind::Error);
  ++failedReads_;
  ctx_.dos.SelectDrive(ctx_.run.startDrive);
  if (failedReads_ >= 2) {
    (void)ctx_.dos.ChangeDirectory("\\");
  }
  if (failedReads_ < kReadAttempts) {
    ctx_.run.rescanRequested = true;
  }
}

void DirectoryScan::ShowOverflowNotice() {
  Toolkit& tk = ctx_.tk;
  ScreenKeeper keep(tk);
  if (!tk.OpenWindow(layout::kOverflowBox, tk.settings().MARK())) {
    return;
  }
  tk.DrawFrame();
  WriteIn(tk, layout::kOverflowTextRow, layout::kOverflowTextCol, tk.settings().MARK(),
          "Only the first " + std::to_string(FileTable::kCapacity) + " entries are listed.");
  tk.Delay(layout::kMessagePause);
  tk.CloseWindow();
}

}  // namespace corv
