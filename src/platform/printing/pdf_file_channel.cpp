// Writing a PDF file that replaces the earlier one in one step.
#include "platform/printing/pdf_file_channel.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <system_error>

#include "platform/dos/host_write.h"
#include "platform/dos/output_target.h"
#include "platform/printing/device_channel.h"

namespace corv {
namespace fs = std::filesystem;

namespace {

// The mode a new file gets from open(..., 0666): what the umask leaves.
mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

DosResult<std::unique_ptr<Channel>> PdfFileChannel::Open(const fs::path& path) {
  const auto target = CheckOutputTarget(path);
  if (!target) {
    const int error = target.error();
    return Fail(error == EISDIR || error == EACCES || error == EPERM || error == EROFS
                    ? DosError::AccessDenied
                    : DosError::NotReady);
  }
  // A device is handed to a channel of its own: renaming a file over the node would replace the
  // node instead of sending it the document.
  if (target->kind == OutputTarget::Kind::Device) {
    auto device = NodeChannel::Open(target->path, OpenMode::Write);
    CORV_RETURN_IF_FAILED(device);
    return std::unique_ptr<Channel>(std::make_unique<PdfFileChannel>(std::move(*device)));
  }
  UniqueFd existing;
  if (target->kind == OutputTarget::Kind::File) {
    // O_PATH needs no read permission on the file and gives a descriptor that only identifies it.
    // IdentityFd prefers it to the temporary file's descriptor.
    existing.Reset(::open(target->path.c_str(), O_PATH | O_CLOEXEC));
  }
  return std::unique_ptr<Channel>(std::make_unique<PdfFileChannel>(target->path, std::move(existing)));
}

// Removes a temporary file that no Close put in place; after a good Close the name is empty and
// nothing is unlinked.
PdfFileChannel::~PdfFileChannel() { Discard(); }

DosResult<void> PdfFileChannel::MakeTemporary() {
  // ".NAME.XXXXXX" beside the target.
  std::string name = target_.parent_path().string();
  name += "/.";
  name += target_.filename().string();
  name += ".XXXXXX";
  // mkostemp writes the chosen letters over the X's in `name`, so `name` is the real path
  // afterwards. The file lies in the target's directory because rename cannot cross file systems.
  UniqueFd fd(::mkostemp(name.data(), O_CLOEXEC));
  if (!fd) {
    const int error = errno;
    return Fail(error == EACCES || error == EPERM || error == EROFS ? DosError::AccessDenied
                                                                      : DosError::WriteFault);
  }
  // The new file gets the old one's mode, or that of any new file.
  struct stat st {};
  const mode_t mode = ::stat(target_.c_str(), &st) == 0 ? (st.st_mode & 07777) : NewFileMode();
  ::fchmod(fd.Get(), mode);
  // The name is kept only once the file exists, so Discard never unlinks a path that was not made
  // here.
  temporary_ = name;
  fd_ = std::move(fd);
  return {};
}

DosResult<size_t> PdfFileChannel::Write(std::span<const uint8_t> bytes) {
  // One failed or short write spoils the document for good: later writes are refused until Close
  // resets the state.
  if (failed_) {
    return Fail(DosError::WriteFault);
  }
  if (!document_.Accept(bytes)) {
    // The full count is returned so that the caller does not take the dropped bytes for a short
    // write.
    return bytes.size();  // not part of a document: nothing for a page printer
  }
  if (device_) {
    auto written = device_->Write(bytes);
    if (!written || *written < bytes.size()) {
      failed_ = true;
      NoteWriteCause(device_->WriteCause());
    }
    return written;
  }
  if (!fd_) {
    if (auto made = MakeTemporary(); !made) {
      failed_ = true;
      return Fail(made.error());
    }
  }
  const HostWrite w = WriteAll(fd_.Get(), bytes);
  if (w.error != 0) {
    NoteWriteCause(w.error);
  }
  if (w.written < bytes.size()) {
    failed_ = true;  // the document can no longer be whole
    // A full disk gives the short count; another error gives WriteFault even if some bytes went
    // out.
    if (w.error != ENOSPC) {
      return Fail(DosError::WriteFault);
    }
  }
  return w.written;  // fewer bytes when the disk is full
}

void PdfFileChannel::Discard() {
  if (!temporary_.empty()) {
    fd_.Reset();
    ::unlink(temporary_.c_str());
    temporary_.clear();
  }
}

void PdfFileChannel::Abandon() {
  if (device_) {
    device_->Abandon();
    return;
  }
  Discard();
}

DosResult<void> PdfFileChannel::Close() {
  if (device_) {
    // Worked out before the state is reset below. A job that sent no document counts as whole; one
    // that started needs its end marker.
    const bool whole = !failed_ && (!document_.Started() || document_.Complete());
    const auto closed = device_->Close();
    document_ = PdfDocumentCheck{};
    failed_ = false;
    if (!whole || !closed) {
      return Fail(DosError::WriteFault);
    }
    return {};
  }
  if (!document_.Started()) {
    Discard();
    return {};  // no document: the earlier file stays
  }
  // The order matters: the data is synced and the descriptor closed before the rename, so the
  // earlier file is replaced only by a document known to be written. The first step to fail skips
  // the rest, and Discard removes the temporary file.
  const bool whole = !failed_ && document_.Complete() && fd_ && ::fsync(fd_.Get()) == 0 && fd_.Close();
  if (!whole || ::rename(temporary_.c_str(), target_.c_str()) != 0) {
    Discard();
    failed_ = false;
    document_ = PdfDocumentCheck{};
    return Fail(DosError::WriteFault);
  }
  // The temporary name is now the target, so it is forgotten before Discard or the destructor
  // could unlink it.
  temporary_.clear();
  document_ = PdfDocumentCheck{};
  return {};
}

}  // namespace corv
