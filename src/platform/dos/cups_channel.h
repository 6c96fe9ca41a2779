// A printer channel that prints through CUPS: raw, so every byte reaches the
// printer as written, or (for printers without a character mode) as one
// application/pdf document. The job is created with the first byte written (a
// channel opened and closed without output prints nothing) and handed over
// at close, which waits a bounded time for the job's end so that a job the
// printer refuses is reported.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/dos/channel.h"
#include "platform/dos/pdf_document.h"

namespace corv {

class CupsChannel : public Channel {
 public:
  // Finds the destination (a queue, or the default destination) without
  // creating a job. NotReady when the scheduler cannot be reached, there is
  // no default destination, or the queue is stopped or refuses jobs;
  // FileNotFound when the named queue does not exist.
  enum class Format : uint8_t { Raw, Pdf };
  static DosResult<std::unique_ptr<Channel>> Open(const std::optional<std::string>& queue,
                                                  Format format = Format::Raw);

  ~CupsChannel() override;

  bool TakesPdf() const override;

  DosResult<size_t> Read(std::span<uint8_t>) override { return 0; }
  // WriteFault when the job cannot be created or the data not sent.
  DosResult<size_t> Write(std::span<const uint8_t> bytes) override;
  // A PDF job that is not a whole document is cancelled (WriteFault).
  // WriteFault when the job fails, is cancelled or aborted; NotReady when it
  // waits on a stopped printer (the job is then cancelled, so a job that
  // was reported as failed never comes out later).
  DosResult<void> Close() override;
  // The job, if one was created, is cancelled.
  void Abandon() override;

  struct Destination;
  explicit CupsChannel(std::unique_ptr<Destination> destination);

 private:
  DosResult<void> StartJob();
  DosResult<void> AwaitJobEnd();
  void CancelJob();

  std::unique_ptr<Destination> destination_;
  int jobId_ = 0;
  bool failed_ = false;
  PdfDocumentCheck document_;  // a PDF channel's document
};

}  // namespace corv
