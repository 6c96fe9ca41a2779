// An open DOS file handle that closes itself: the print engine's input
// file, the inspected file, the file list's look at an entry, the encoding
// sniff, the benchmark's output file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <optional>
#include <utility>

#include "platform/dos/dos.h"

namespace corv {

class DosFile {
 public:
  static DosResult<DosFile> Open(Dos& dos, std::string_view path, OpenMode mode) {
    return DosFile(dos, CORV_TRY(dos.Open(path, mode)));
  }
  static DosResult<DosFile> Create(Dos& dos, std::string_view path) {
    return DosFile(dos, CORV_TRY(dos.Create(path)));
  }

  DosFile(DosFile&& other) noexcept
      : dos_(other.dos_), handle_(std::exchange(other.handle_, std::nullopt)) {}
  DosFile& operator=(DosFile&&) = delete;
  DosFile(const DosFile&) = delete;
  ~DosFile() {
    if (handle_) {
      (void)dos_->Close(*handle_);
    }
  }

  Handle handle() const { return *handle_; }
  Dos& dos() const { return *dos_; }
  // Closes the handle now, with the close's own result (a printer channel
  // reports a job that failed at its end here); the destructor then does
  // nothing.
  DosResult<void> Close() {
    if (!handle_) {
      return {};
    }
    const Handle h = *std::exchange(handle_, std::nullopt);
    return dos_->Close(h);
  }
  // Closes the handle of a job the user stopped (Dos::Cancel).
  DosResult<void> Cancel() {
    if (!handle_) {
      return {};
    }
    return dos_->Cancel(*std::exchange(handle_, std::nullopt));
  }
  // Closes the handle without finishing its output (Dos::Abandon).
  void Abandon() {
    if (handle_) {
      dos_->Abandon(*std::exchange(handle_, std::nullopt));
    }
  }
  DosResult<size_t> Read(std::span<uint8_t> into) { return dos_->Read(*handle_, into); }
  DosResult<size_t> Write(std::span<const uint8_t> bytes) { return dos_->Write(*handle_, bytes); }

 private:
  DosFile(Dos& dos, Handle h) : dos_(&dos), handle_(h) {}

  Dos* dos_;
  std::optional<Handle> handle_;
};

}  // namespace corv
