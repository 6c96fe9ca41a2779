// A printer channel that writes the job's PDF to a file (`pdffile:PATH`).
// The document is written beside the file under a temporary name and
// renamed over it when the channel is closed with a whole document, so an
// earlier file is replaced in one step or not at all: a failed, cut-short
// or empty job leaves it as it was. The target is checked as every output
// is (output_target.h): a link is followed to the file it names, a file
// the user may not write is refused, and a device or FIFO gets the
// document written to it as a device, never renamed over.
#pragma once

#include <filesystem>
#include <memory>

#include "platform/dos/unique_fd.h"
#include "platform/printing/channel.h"
#include "platform/printing/pdf_document.h"

namespace corv {

class PdfFileChannel : public Channel {
 public:
  // NotReady when the file's directory does not exist or is not a
  // directory, or a device there cannot be opened; AccessDenied when the
  // path names a directory or a file the user may not write.
  static DosResult<std::unique_ptr<Channel>> Open(const std::filesystem::path& path);

  // `existing`: a descriptor of the file there now, which tells it apart
  // from the job's own files (none for a new file).
  PdfFileChannel(std::filesystem::path target, UniqueFd existing)
      : target_(std::move(target)), existing_(std::move(existing)) {}
  // The document goes straight to `device` (a device node or a FIFO).
  explicit PdfFileChannel(std::unique_ptr<Channel> device) : device_(std::move(device)) {}
  ~PdfFileChannel() override;

  bool TakesPdf() const override { return true; }
  int IdentityFd() const override {
    return device_ ? device_->IdentityFd() : existing_ ? existing_.Get() : fd_.Get();
  }
  DosResult<size_t> Read(std::span<uint8_t>) override { return 0; }
  // The temporary file is made with the document's first bytes. A full
  // disk reports fewer bytes written, as for any file.
  DosResult<size_t> Write(std::span<const uint8_t> bytes) override;
  // WriteFault when a document was started but is not whole or cannot be
  // put in place; the temporary file is removed then.
  DosResult<void> Close() override;
  // The document written so far is removed; an earlier file stays.
  void Abandon() override;
  // A document for a file is thrown away; a device keeps what it was sent.
  DosResult<void> Cancel() override {
    if (device_) {
      return device_->Cancel();
    }
    Discard();
    return {};
  }

 private:
  DosResult<void> MakeTemporary();
  void Discard();

  std::filesystem::path target_;
  std::filesystem::path temporary_;
  UniqueFd existing_;
  UniqueFd fd_;
  std::unique_ptr<Channel> device_;
  PdfDocumentCheck document_;
  bool failed_ = false;
};

}  // namespace corv
