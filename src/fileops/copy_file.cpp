// Copying one file: open, ask before replacing, create, transfer, date and
// permissions, close; on any failure the partial destination goes.
#include "fileops/copy_file.h"

#include <string>

#include "browser/status_line.h"
#include "fileops/fileops_layout.h"
#include "fileops/messages.h"
#include "platform/dos/dos_file.h"
#include "screen/screen_keeper.h"

namespace corv::fileops {
namespace {

// The bytes one transfer step moves; between steps the keyboard is asked
// for Esc and the progress is shown.
constexpr uint64_t kTransferStep = uint64_t{1} << 20;

// The elapsed time of one file on the DOS clock, across midnight.
class Stopwatch {
 public:
  explicit Stopwatch(Dos& dos) : dos_(dos), start_(HundredthsOfDay(dos.GetTime())) {}
  int32_t Hundredths() const {
    const int32_t d = HundredthsOfDay(dos_.GetTime()) - start_;
    return d < 0 ? d + kHundredthsPerDay : d;
  }

 private:
  Dos& dos_;
  int32_t start_;
};

void ShowProgress(Toolkit& tk, uint64_t done, uint64_t size) {
  const uint64_t percent = size == 0 ? 100 : done * 100 / size;
  std::string text = std::to_string(percent) + "%";
  text.insert(text.begin(), 4 - std::min<size_t>(text.size(), 4), ' ');
  ScreenKeeper keep(tk);
  WritePlain(tk, kStatusTextRow, kProgressCol, tk.settings().HIGHLITE(), text);
}

bool EscWaiting(Toolkit& tk) {
  if (!tk.PeekKey()) {
    return false;
  }
  return tk.ReadKey().ch == keys::kEsc.ch;
}

// The new destination while it is being written: a hidden file beside the
// destination, which takes the destination's name only once it is whole
// (a file that was there stays until then). Whatever ends the copy early
// (a failure, Esc, the end of the run while it works: the terminal closed,
// a signal to end) removes it; a run ended by force leaves only the hidden
// file. Where the file that was there has to be written in place (its
// owner could not be kept) a failure removes it, as nothing whole is left.
class NewCopy {
 public:
  NewCopy(Dos& dos, Dos::Replacement replacement, const HostEntryName& name)
      : dos_(dos), replacement_(std::move(replacement)), name_(name) {}
  ~NewCopy() { Discard(); }
  NewCopy(const NewCopy&) = delete;
  NewCopy& operator=(const NewCopy&) = delete;
  Handle Get() const { return replacement_.handle; }
  void Discard() {
    if (!settled_) {
      settled_ = true;
      dos_.AbandonReplacement(replacement_);
      if (replacement_.inPlace) {
        (void)dos_.Delete(name_);
      }
    }
  }
  // Closes the copy and gives it the destination's name.
  DosResult<void> Commit() {
    settled_ = true;
    auto committed = dos_.CommitReplacement(replacement_);
    if (!committed && replacement_.inPlace) {
      (void)dos_.Delete(name_);
    }
    return committed;
  }

 private:
  Dos& dos_;
  Dos::Replacement replacement_;
  const HostEntryName& name_;
  bool settled_ = false;
};

}  // namespace

std::string ShownSource(Dos& dos, std::string_view source) {
  const bool bare = source.find_first_of("\\:") == std::string_view::npos;
  return ShownHostPath(dos, bare ? CurrentDirectoryPath(dos) + std::string(source) : std::string(source));
}

FileOutcome SourceUnreadable(BrowserContext& ctx, std::string_view source, DosError error) {
  return AskNextFile(ctx.tk, error, ShownSource(ctx.dos, source)) ? FileOutcome::Skipped
                                                                   : FileOutcome::EndOperation;
}

FileOutcome CopyOneFile(BrowserContext& ctx, CopyMode mode, std::string_view source,
                        const HostEntryName& destination,
                        std::optional<FileVersion>* copiedVersion) {
  Toolkit& tk = ctx.tk;
  Dos& dos = ctx.dos;
  auto opened = DosFile::Open(dos, source, OpenMode::Read);
  if (!opened) {
    return SourceUnreadable(ctx, source, opened.error());
  }
  const DosFile& in = *opened;
  const bool existed = dos.GetAttributes(destination).has_value();
  if (existed) {
    switch (AskOverwrite(tk, dos, destination)) {
      case Answer::Yes: break;
      case Answer::No: return FileOutcome::Skipped;
      case Answer::Escape: return FileOutcome::EndOperation;
    }
  }
  const DosResult<FileStamp> stamp = dos.GetFileTime(in.handle());
  const DosResult<uint64_t> size = dos.Seek(in.handle(), 0, SeekFrom::End);
  if (!size || !dos.Seek(in.handle(), 0, SeekFrom::Start)) {
    ShowWriteError(tk, DosError::ReadFault, ShownSource(dos, source));
    return FileOutcome::EndOperation;
  }
  const DosResult<FileVersion> version = dos.VersionOf(in.handle());
  // A writable copy whatever the source's attributes; the mode of a file
  // that was there.
  const std::string shownDestination = ShownHostPath(dos, destination.directory, destination.hostName);
  auto created = dos.BeginReplacement(destination);
  if (!created) {
    ShowWriteError(tk, created.error(), shownDestination);
    return FileOutcome::EndOperation;
  }
  created->durable = false;  // a copy is synced as the host's own copy is: not at once
  NewCopy out(dos, std::move(*created), destination);

  const Stopwatch watch(dos);
  uint64_t copied = 0;
  for (;;) {
    const DosResult<Transfer> step = dos.CopyBetween(in.handle(), out.Get(), kTransferStep);
    if (!step) {
      // A failed read is never taken as data, and a failed write leaves
      // nothing half-made behind.
      out.Discard();
      ShowWriteError(tk, step.error() == DosError::AccessDenied ? DosError::WriteFault : step.error(),
                     step.error() == DosError::ReadFault ? ShownSource(dos, source) : shownDestination);
      return FileOutcome::EndOperation;
    }
    copied += step->bytes;
    if (step->destinationFull) {
      out.Discard();
      ShowNoRoom(tk, mode);
      return FileOutcome::NoRoom;
    }
    if (step->endOfSource) {
      break;
    }
    if (watch.Hundredths() >= kProgressAfterHundredths) {
      ShowProgress(tk, copied, *size);
    }
    if (EscWaiting(tk)) {
      out.Discard();
      return FileOutcome::EndOperation;
    }
  }
  // A source that changed size meanwhile gave no faithful copy.
  if (copied != *size) {
    out.Discard();
    ShowSourceChanged(tk);
    return FileOutcome::EndOperation;
  }
  // The source's time to the nanosecond where both are host files: a copy
  // that came out up to two seconds older than its source would look stale.
  if (ctx.settings().newCopyDate() != 1 && !dos.CopyModificationTime(in.handle(), out.Get()) &&
      stamp) {
    (void)dos.SetFileTime(out.Get(), *stamp);
  }
  if (!existed) {
    (void)dos.CopyPermissions(in.handle(), out.Get());
  }
  if (auto committed = out.Commit(); !committed) {
    ShowWriteError(tk, committed.error(), shownDestination);
    return FileOutcome::EndOperation;
  }
  if (copiedVersion != nullptr && version) {
    *copiedVersion = *version;
  }
  return FileOutcome::Done;
}

}  // namespace corv::fileops
