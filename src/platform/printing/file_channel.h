// A host file opened through a DOS handle.
#pragma once

#include <sys/types.h>

#include <optional>

#include "platform/printing/channel.h"
#include "platform/dos/unique_fd.h"

namespace corv {

class FileChannel : public Channel {
 public:
  enum class Use : uint8_t { DriveFile, PrinterFile };

  FileChannel(UniqueFd fd, OpenMode mode, Use use) : fd_(std::move(fd)), mode_(mode), use_(use) {}

  bool IsFile() const override { return use_ == Use::DriveFile; }
  int HostFd() const override { return use_ == Use::DriveFile ? fd_.Get() : -1; }
  int IdentityFd() const override { return fd_.Get(); }
  DosResult<size_t> Read(std::span<uint8_t> into) override;
  DosResult<size_t> Write(std::span<const uint8_t> bytes) override;
  DosResult<uint64_t> Seek(int64_t offset, SeekFrom from) override;
  DosResult<FileStamp> GetStamp() override;
  DosResult<void> SetStamp(FileStamp stamp) override;
  DosResult<void> Close() override;
  // Cuts the file back to the size it had before the channel's first
  // write (what a job appended goes again), then closes it.
  void Abandon() override;

 private:
  DosResult<void> ApplyStamp();

  UniqueFd fd_;
  OpenMode mode_;
  Use use_;
  // A stamp set on the handle is the file's stamp when it is closed, even
  // if more was written after it was set.
  std::optional<FileStamp> stamp_;
  bool writtenSinceStamp_ = false;
  // The file's size when the channel first wrote to it, for Abandon.
  std::optional<off_t> sizeBeforeWrites_;
};

}  // namespace corv
