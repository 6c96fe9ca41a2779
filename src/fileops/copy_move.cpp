// Copy and move of the tagged entries of the page into one directory: a
// rename where the drive allows it, otherwise a copy (and, for a move, the
// delete of the source once its copy is whole).
#include <string>

#include "browser/list_cells.h"
#include "browser/status_line.h"
#include "fileops/copy_file.h"
#include "fileops/file_ops.h"
#include "fileops/fileops_layout.h"
#include "fileops/messages.h"
#include "fileops/poll_keys.h"
#include "platform/dos/dos_errno.h"
#include "fileops/same_entry.h"
#include "screen/screen_keeper.h"

namespace corv {
namespace {

using namespace fileops;

// The destination is the current directory: by its text, or by another
// route to the same host directory (a second drive letter over it, a link,
// a bind mount).
bool IsCurrentDirectory(Dos& dos, std::string_view destination) {
  const std::string here = CurrentDirectoryPath(dos);
  return destination == here || SameEntry(dos, destination, here);
}

// A long destination is cut from the left, so the file's name stays in view.
void ShowTarget(Toolkit& tk, CopyMode mode, std::string_view destination) {
  ScreenKeeper keep(tk);
  ClearArea(tk, kStatusBox, tk.settings().HIGHLITE());
  WriteIn(tk, kStatusTextRow, kStatusTextCol, tk.settings().HIGHLITE(),
          mode == CopyMode::Copy ? kCopyingTo : kMovingTo);
  WritePlain(tk, kStatusTextRow, kStatusTextCol + static_cast<int>(kCopyingTo.size()),
             tk.settings().HIGHLITE(), FitPath(destination, kProgressCol - 16));
}

// A move within one drive goes by a rename first.
bool ByRename(CopyMode mode, bool sameDrive) { return mode == CopyMode::Move && sameDrive; }

// A rename that finds no source sounds the error tone and ends the operation.
FileOutcome RenameWithoutSource(Toolkit& tk) {
  tk.Beep(BeepKind::Error);
  return FileOutcome::EndOperation;
}

// A move within one drive: a rename, asking before a file of that name is
// replaced. Nothing when the host cannot rename there (the destination lies
// across a mount point): the move is then a copy and a delete. A name
// reserved in the trash can is never there already: any other failure is
// shown and ends the operation.
std::optional<FileOutcome> RenameInto(BrowserContext& ctx, std::string_view source,
                                      const HostEntryName& destination, bool reserved) {
  Dos& dos = ctx.dos;
  const DosResult<void> renamed = dos.Rename(source, destination);
  if (renamed) {
    return FileOutcome::Done;  // date and time go with the entry
  }
  switch (renamed.error()) {
    case DosError::FileNotFound:
    case DosError::PathNotFound:
      return RenameWithoutSource(ctx.tk);
    case DosError::NotSameDevice:
      return std::nullopt;
    default:
      if (reserved) {
        ctx.tk.Beep(BeepKind::Error);
        ShowTrashError(ctx.tk, ctx.dos, renamed.error(), ShownSource(ctx.dos, source));
        return FileOutcome::EndOperation;
      }
      break;
  }
  switch (AskOverwrite(ctx.tk, dos, destination)) {
    case Answer::Yes:
      // The old file is replaced in the rename itself, so it is whole until
      // the source has its name; a rename that fails leaves it as it was
      // (asking again would ask for ever).
      if (auto replaced = dos.RenameOver(source, destination); !replaced) {
        ShowWriteError(ctx.tk, replaced.error(), ShownHostPath(dos, destination.directory, destination.hostName));
        return FileOutcome::EndOperation;
      }
      return FileOutcome::Done;
    case Answer::No:
      return FileOutcome::Skipped;
    case Answer::Escape:
      break;
  }
  return FileOutcome::EndOperation;
}

// The end of a move by copy: the source goes only when it is still the
// file that was copied. One replaced (a new file put under its name) or
// written to while the copy ran stays, and the user is told; one that
// cannot go (read-only) stays, unreported. Into the trash can (`inCan`,
// where the copy went) a source that cannot go makes no move: the copy and
// its record are taken back, the error is shown and the operation ends,
// so nothing is listed as deleted that is still there.
FileOutcome DeleteCopiedSource(BrowserContext& ctx, const HostEntryName& source,
                               const std::optional<FileVersion>& copied, const HostEntryName* inCan) {
  const DosResult<FileVersion> now = ctx.dos.VersionOf(source);
  if (!copied || !now || *now != *copied) {
    ShowSourceKept(ctx.tk);
    return FileOutcome::SourceKept;
  }
  const DosResult<void> deleted = ctx.dos.Delete(source);
  if (!deleted && inCan != nullptr) {
    ctx.dos.TakeBackTrashEntry(*inCan);
    ctx.tk.Beep(BeepKind::Error);
    ShowWriteError(ctx.tk, deleted.error(),
                   ShownSource(ctx.dos, ctx.run.CurrentName()) + ": " + std::string(DosErrorWords(deleted.error())));
    return FileOutcome::EndOperation;
  }
  return FileOutcome::Done;
}

// One entry to its destination: a rename within one drive where the host
// allows it, else a copy, and for a move the source's delete. `hostName`
// is the source's own name.
FileOutcome MoveOrCopy(BrowserContext& ctx, CopyMode mode, bool sameDrive, std::string_view source,
                       const std::string& hostName, const HostEntryName& destination,
                       bool reserved) {
  if (ByRename(mode, sameDrive)) {
    if (auto renamed = RenameInto(ctx, source, destination, reserved)) {
      return *renamed;
    }
  }
  std::optional<FileVersion> copiedVersion;
  const FileOutcome copied = CopyOneFile(ctx, mode, source, destination, &copiedVersion);
  if (copied == FileOutcome::Done && mode == CopyMode::Move) {
    return DeleteCopiedSource(ctx, HostEntryName{CurrentDirectoryPath(ctx.dos), hostName},
                              copiedVersion, reserved ? &destination : nullptr);
  }
  return copied;
}

}  // namespace

FileOutcome fileops::TransferEntry(BrowserContext& ctx, CopyMode mode, bool sameDrive, std::string_view source,
                                   std::string_view directory) {
  const DosResult<std::string> hostName = ctx.dos.HostNameOf(source);
  if (!hostName) {
    // Gone since the page was read: as its rename or its open finds it.
    return ByRename(mode, sameDrive) ? RenameWithoutSource(ctx.tk)
                                     : SourceUnreadable(ctx, source, hostName.error());
  }
  HostEntryName destination{std::string(directory), *hostName};
  if (SameEntry(ctx.dos, source, destination)) {
    ShowSameFile(ctx.tk);
    return FileOutcome::Skipped;
  }
  const bool intoCan = mode == CopyMode::Move && ctx.dos.IsTrashCan(directory);
  if (intoCan) {
    DosResult<HostEntryName> reserved = ctx.dos.ReserveTrashEntry(source, directory);
    if (!reserved) {
      ShowTrashError(ctx.tk, ctx.dos, reserved.error(), ShownSource(ctx.dos, source));
      return FileOutcome::EndOperation;
    }
    destination = std::move(*reserved);
  }
  // Into a can the host decides whether a rename gets there, whatever the
  // drives: one file system may show as two.
  const FileOutcome outcome =
      MoveOrCopy(ctx, mode, sameDrive || intoCan, source, *hostName, destination, intoCan);
  // A copy in the can with its source kept is the version deleted: its
  // record stays.
  if (intoCan && outcome != FileOutcome::Done && outcome != FileOutcome::SourceKept) {
    ctx.dos.CancelTrashEntry(destination);
  }
  return outcome;
}

CopyMoveResult CopyMoveTagged(FileList& list, CopyMode mode, std::string_view destination) {
  BrowserContext& ctx = list.context();
  Toolkit& tk = ctx.tk;
  Dos& dos = ctx.dos;
  CopyMoveResult result;
  ScreenKeeper keep(tk);
  if (destination.size() < 3 || !tk.SaveWindow(kStatusBox)) {
    return result;
  }
  const uint8_t destinationDrive = static_cast<uint8_t>(UpperCase(static_cast<uint8_t>(destination[0])) - 'A');
  const bool sameDrive = dos.CurrentDrive() == destinationDrive;
  if (IsCurrentDirectory(dos, destination)) {
    ShowSameFile(tk);
    tk.CloseWindow();
    return result;
  }

  EveryPollAsksTheHost poll(tk.pc());
  SettingsRecord& s = ctx.settings();
  s.appendNameToDest() = 1;
  PaintEntry(tk, s.NORMAL());
  list.endReached = false;
  SetCursorSlot(tk, kFirstSlot);
  DestinationPath target{std::string(destination), destination.size()};
  while (list.NextTagged(&target)) {
    if (tk.PeekKey() && tk.ReadKey().ch == keys::kEsc.ch) {
      break;
    }
    ShowTarget(tk, mode, target.text);
    const std::string source(ctx.run.CurrentName());
    const FileOutcome outcome = TransferEntry(ctx, mode, sameDrive, source, destination);
    if (outcome == FileOutcome::EndOperation) {
      break;
    }
    result.lastDidNotFit = outcome == FileOutcome::NoRoom;
    if (outcome == FileOutcome::Done) {
      list.ToggleTag();
      PaintEntry(tk, s.NORMAL());
      if (mode == CopyMode::Move) {
        ctx.run.rescanRequested = true;
      }
    }
    // On to the next slot; past the page's last one, or on an empty one, the end.
    const bool wasFull = list.pageFull;
    list.pageFull = false;
    list.NextSlot();
    const bool passedLast = list.pageFull;
    list.pageFull = wasFull;
    if (passedLast || SlotEmpty(tk, CursorSlot(tk)) || list.endReached) {
      break;
    }
  }
  PaintEntry(tk, s.NORMAL());
  tk.CloseWindow();
  return result;
}

}  // namespace corv
