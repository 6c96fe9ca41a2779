// A printer channel that writes the job's PDF to a file (`pdffile:PATH`).
// The document is written beside the file under a temporary name and
// renamed over it when the channel is closed with a whole document, so an
// earlier file is replaced in one step or not at all: a failed, cut-short
// or empty job leaves it as it was.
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
  // directory; AccessDenied when the path names a directory.
  static DosResult<std::unique_ptr<Channel>> Open(const std::filesystem::path& path);

  explicit PdfFileChannel(std::filesystem::path target) : target_(std::move(target)) {}
  ~PdfFileChannel() override;

  bool TakesPdf() const override { return true; }
  DosResult<size_t> Read(std::span<uint8_t>) override { return 0; }
  // The temporary file is made with the document's first bytes. A full
  // disk reports fewer bytes written, as for any file.
  DosResult<size_t> Write(std::span<const uint8_t> bytes) override;
  // WriteFault when a document was started but is not whole or cannot be
  // put in place; the temporary file is removed then.
  DosResult<void> Close() override;
  // The document written so far is removed; an earlier file stays.
  void Abandon() override { Discard(); }
  DosResult<void> Cancel() override {
    Discard();
    return {};
  }

 private:
  DosResult<void> MakeTemporary();
  void Discard();

  std::filesystem::path target_;
  std::filesystem::path temporary_;
  UniqueFd fd_;
  PdfDocumentCheck document_;
  bool failed_ = false;
};

}  // namespace corv
