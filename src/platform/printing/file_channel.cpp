// Reading, writing and seeking host files.
#include "platform/printing/file_channel.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#include "platform/dos/dos_errno.h"
#include "platform/dos/file_stamp.h"
#include "platform/dos/host_write.h"

namespace corv {

// Moves bytes between a caller and one open host descriptor, checking the open mode before a read
// or write and turning host errors into DOS ones. The first write records the file's size, which
// Abandon cuts back to. A stamp set on the handle is kept and put on the file again at Close if
// bytes were written after it, since writing moves the host's modification time.
DosResult<size_t> FileChannel::Read(std::span<uint8_t> into) {
  if (mode_ == OpenMode::Write) {
    return Fail(DosError::AccessDenied);
  }
  size_t done = 0;
  while (done < into.size()) {
    const ssize_t n = ::read(fd_.Get(), into.data() + done, into.size() - done);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n < 0) {
      // An error after some bytes came in is dropped and the short count returned; only a read
      // that fails before its first byte reports it.
      if (done > 0) {
        break;
      }
      return Fail(LastDosError(HostCall::Read));
    }
    if (n == 0) {
      break;
    }
    done += static_cast<size_t>(n);
  }
  return done;
}

DosResult<size_t> FileChannel::Write(std::span<const uint8_t> bytes) {
  if (mode_ == OpenMode::Read) {
    return Fail(DosError::AccessDenied);
  }
  if (!sizeBeforeWrites_) {
    struct stat st {};
    // -1 marks a target with no size to go back to (not a regular file, or fstat failed), so
    // Abandon leaves its length alone.
    sizeBeforeWrites_ = ::fstat(fd_.Get(), &st) == 0 && S_ISREG(st.st_mode) ? st.st_size : off_t{-1};
  }
  const HostWrite w = WriteAll(fd_.Get(), bytes);
  if (w.error != 0) {
    NoteWriteCause(w.error);
    // Running out of room is not an error: DOS reports it as a short
    // count, and the caller sees that fewer bytes went out.
    if (w.written == 0 && !RoomRanOut(w.error)) {
      return Fail(DosErrorFromErrno(w.error, HostCall::Write));
    }
  }
  if (w.written > 0) {
    writtenSinceStamp_ = true;
  }
  return w.written;
}

DosResult<uint64_t> FileChannel::Seek(int64_t offset, SeekFrom from) {
  if (use_ == Use::PrinterFile) {
    return 0;  // a printer has no position; every job is appended
  }
  const int whence = from == SeekFrom::Start ? SEEK_SET : from == SeekFrom::Current ? SEEK_CUR : SEEK_END;
  const off_t at = ::lseek(fd_.Get(), static_cast<off_t>(offset), whence);
  if (at < 0) {
    // lseek gives EINVAL for a position before the start of the file, such as offset -10 from
    // Start.
    return Fail(errno == EINVAL ? DosError::InvalidFunction : LastDosError(HostCall::Other));
  }
  return static_cast<uint64_t>(at);
}

DosResult<FileStamp> FileChannel::GetStamp() {
  if (stamp_) {
    return *stamp_;
  }
  struct stat st {};
  if (::fstat(fd_.Get(), &st) != 0) {
    return Fail(LastDosError(HostCall::Other));
  }
  return StampFromTime(st.st_mtime);
}

DosResult<void> FileChannel::SetStamp(FileStamp stamp) {
  stamp_ = stamp;
  writtenSinceStamp_ = false;
  return ApplyStamp();
}

DosResult<void> FileChannel::ApplyStamp() {
  const std::time_t t = TimeFromStamp(*stamp_);
  const timespec times[2] = {{0, UTIME_OMIT}, {t, 0}};
  if (::futimens(fd_.Get(), times) != 0) {
    return Fail(LastDosError(HostCall::Other));
  }
  return {};
}

void FileChannel::Abandon() {
  if (sizeBeforeWrites_ && *sizeBeforeWrites_ >= 0) {
    (void)::ftruncate(fd_.Get(), *sizeBeforeWrites_);
  }
  // With no stamp left, a later Close does not try to stamp the closed descriptor.
  stamp_.reset();
  (void)fd_.Close();
}

DosResult<void> FileChannel::Close() {
  DosResult<void> result;
  // The stamp needs the open descriptor, so it goes on before the close; if it fails, the
  // descriptor is closed all the same.
  if (stamp_ && writtenSinceStamp_) {
    result = ApplyStamp();
  }
  if (!fd_.Close() && mode_ != OpenMode::Read) {
    return Fail(LastDosError(HostCall::Write));
  }
  return result;
}

}  // namespace corv
