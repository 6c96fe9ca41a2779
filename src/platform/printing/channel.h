// What an open DOS handle reads from and writes to: a host file, a device
// node, the NUL device or a printer channel.
#pragma once

#include <cerrno>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "platform/dos/dos.h"

namespace corv {

class Channel {
 public:
  virtual ~Channel() = default;

  // Whether this is a file on a drive (disk-full faults apply to files only).
  virtual bool IsFile() const { return false; }
  // The host descriptor of a file on a drive, for the in-kernel copy; -1
  // for everything else.
  virtual int HostFd() const { return -1; }
  // The host descriptor of whatever the channel reads or writes (a file on
  // a drive, a printer channel's file, a device node), which tells which
  // host file it is; -1 where there is none (NUL, a CUPS job).
  virtual int IdentityFd() const { return -1; }
  // Whether the channel takes one PDF document instead of printer bytes.
  virtual bool TakesPdf() const { return false; }
  // Names the job a printer channel is about to print (the printed file's
  // own name); nothing for other channels.
  virtual void NameJob(std::string_view /*title*/) {}
  // The paper the printer was told to use for its pages, when it was.
  virtual std::optional<Paper> PaperChoice() const { return std::nullopt; }
  // The borders the printer reports it cannot print on, for `paper`.
  virtual std::optional<SheetMargins> Margins(Paper /*paper*/) { return std::nullopt; }
  virtual DosResult<size_t> Read(std::span<uint8_t> into) = 0;
  // Fewer bytes than asked when the medium is full.
  virtual DosResult<size_t> Write(std::span<const uint8_t> bytes) = 0;
  // Devices have no position: seeking them stays at 0.
  virtual DosResult<uint64_t> Seek(int64_t /*offset*/, SeekFrom /*from*/) { return 0; }
  virtual DosResult<FileStamp> GetStamp() { return Fail(DosError::InvalidFunction); }
  virtual DosResult<void> SetStamp(FileStamp /*stamp*/) { return Fail(DosError::InvalidFunction); }
  // Ends the channel's work (a print job is handed over here); the error of
  // that last step.
  virtual DosResult<void> Close() = 0;

  // Ends the channel without finishing its work, for output that was given
  // up: a print job is cancelled, a PDF file's document thrown away, and
  // what was appended to a file cut off again. Plain devices just close.
  virtual void Abandon() { (void)Close(); }
  // Ends the channel for a job the user stopped (Esc, then Esc): a print
  // job is cancelled, so nothing of it prints, and a PDF file's document
  // is thrown away (the file that was there stays); a file or a device
  // keeps what it was sent, as a printer keeps what it printed, and is
  // closed as Close closes it.
  virtual DosResult<void> Cancel() { return Close(); }

  // The DOS layer's wait check (Dos::SetWaitCheck), which a channel that
  // waits on its device asks between short waits.
  void WatchWaits(const Dos::WaitCheck* check) { waitCheck_ = check; }

  // The host error (errno) behind the last write that failed or fell
  // short, for the words of a report; 0 when none is known.
  int WriteCause() const { return writeCause_; }

 protected:
  void NoteWriteCause(int error) { writeCause_ = error; }
  // Notes errno as the cause when `written` failed or fell short of
  // `asked`; a wait that ran out leaves none.
  void NoteCauseOf(const DosResult<size_t>& written, size_t asked) {
    const int error = errno;
    if ((!written || *written < asked) && error != 0 && error != EAGAIN && error != EINTR) {
      writeCause_ = error;
    }
  }

  // Whether the wait in progress is to end now.
  bool WaitEnds() const { return waitCheck_ != nullptr && *waitCheck_ && (*waitCheck_)(); }

 private:
  const Dos::WaitCheck* waitCheck_ = nullptr;
  int writeCause_ = 0;
};

}  // namespace corv
