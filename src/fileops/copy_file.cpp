// Copying one file: open, ask before replacing, create, transfer, date and
// permissions, close; on any failure the partial destination goes.
#include "fileops/copy_file.h"

#include <string>

#include "fileops/fileops_layout.h"
#include "fileops/messages.h"
#include "screen/screen_keeper.h"

namespace corv::fileops {
namespace {

// The bytes one transfer step moves; between steps the keyboard is asked
// for Esc and the progress is shown.
constexpr uint64_t kTransferStep = uint64_t{1} << 20;

class OpenHandle {
 public:
  OpenHandle(Dos& dos, Handle h) : dos_(dos), h_(h) {}
  ~OpenHandle() {
    if (open_) {
      (void)dos_.Close(h_);
    }
  }
  OpenHandle(const OpenHandle&) = delete;
  OpenHandle& operator=(const OpenHandle&) = delete;
  Handle Get() const { return h_; }
  DosResult<void> Close() {
    if (!open_) {
      return {};
    }
    open_ = false;
    return dos_.Close(h_);
  }

 private:
  Dos& dos_;
  Handle h_;
  bool open_ = true;
};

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

// The destination while it is being written: closed and removed unless it
// was kept whole, whatever ends the copy early (a failure, Esc, or the end
// of the run while it works: the terminal closed, a signal to end).
class PartCopy {
 public:
  PartCopy(Dos& dos, OpenHandle& destination, const HostEntryName& name)
      : dos_(dos), destination_(destination), name_(name) {}
  ~PartCopy() { Discard(); }
  PartCopy(const PartCopy&) = delete;
  PartCopy& operator=(const PartCopy&) = delete;
  void Discard() {
    if (!settled_) {
      settled_ = true;
      (void)destination_.Close();
      (void)dos_.Delete(name_);
    }
  }
  void Keep() { settled_ = true; }

 private:
  Dos& dos_;
  OpenHandle& destination_;
  const HostEntryName& name_;
  bool settled_ = false;
};

}  // namespace

FileOutcome CopyOneFile(BrowserContext& ctx, CopyMode mode, std::string_view source,
                        const HostEntryName& destination) {
  Toolkit& tk = ctx.tk;
  Dos& dos = ctx.dos;
  auto opened = dos.Open(source, OpenMode::Read);
  if (!opened) {
    return AskNextFile(tk, opened.error()) ? FileOutcome::Skipped : FileOutcome::EndOperation;
  }
  OpenHandle in(dos, *opened);
  const bool existed = dos.GetAttributes(destination).has_value();
  if (existed) {
    switch (AskOverwrite(tk)) {
      case Answer::Yes: break;
      case Answer::No: return FileOutcome::Skipped;
      case Answer::Escape: return FileOutcome::EndOperation;
    }
  }
  const DosResult<FileStamp> stamp = dos.GetFileTime(in.Get());
  const DosResult<uint64_t> size = dos.Seek(in.Get(), 0, SeekFrom::End);
  if (!size || !dos.Seek(in.Get(), 0, SeekFrom::Start)) {
    ShowWriteError(tk, DosError::ReadFault);
    return FileOutcome::EndOperation;
  }
  // Attribute 0: a read-only source gives a writable copy.
  auto created = dos.Create(destination, 0);
  if (!created) {
    ShowWriteError(tk, created.error());
    return FileOutcome::EndOperation;
  }
  OpenHandle out(dos, *created);
  PartCopy part(dos, out, destination);

  const Stopwatch watch(dos);
  uint64_t copied = 0;
  for (;;) {
    const DosResult<Transfer> step = dos.CopyBetween(in.Get(), out.Get(), kTransferStep);
    if (!step) {
      // A failed read is never taken as data, and a failed write leaves
      // nothing half-made behind.
      part.Discard();
      ShowWriteError(tk, step.error() == DosError::AccessDenied ? DosError::WriteFault : step.error());
      return FileOutcome::EndOperation;
    }
    copied += step->bytes;
    if (step->destinationFull) {
      part.Discard();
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
      part.Discard();
      return FileOutcome::EndOperation;
    }
  }
  // A source that changed size meanwhile gave no faithful copy.
  if (copied != *size) {
    part.Discard();
    ShowSourceChanged(tk);
    return FileOutcome::EndOperation;
  }
  // The source's time to the nanosecond where both are host files: a copy
  // that came out up to two seconds older than its source would look stale.
  if (ctx.settings().newCopyDate() != 1 && !dos.CopyModificationTime(in.Get(), out.Get()) &&
      stamp) {
    (void)dos.SetFileTime(out.Get(), *stamp);
  }
  if (!existed) {
    (void)dos.CopyPermissions(in.Get(), out.Get());
  }
  if (auto closed = out.Close(); !closed) {
    part.Discard();
    ShowWriteError(tk, closed.error());
    return FileOutcome::EndOperation;
  }
  part.Keep();
  return FileOutcome::Done;
}

}  // namespace corv::fileops
