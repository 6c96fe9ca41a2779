// A printer channel that prints through CUPS: raw, so every byte reaches the
// printer as written, or (for printers without a character mode) as one
// application/pdf document with the printer's job options. The job is
// created once it is named after the first printed file, or once bytes
// without a name pile up (a channel opened and closed without output
// prints nothing), and handed over at close, which waits a bounded time for
// the job's end so that a job the printer refuses is reported. Every
// failure leaves its reason, and every accepted job its id, in the DOS
// layer's printer reports.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/printing/channel.h"
#include "platform/printing/pdf_document.h"
#include "platform/printing/pdf_job_options.h"
#include "platform/printing/printer_offers.h"
#include "platform/printing/printer_reports.h"

namespace corv {

struct PrinterChoices;

class CupsChannel : public Channel {
 public:
  enum class Format : uint8_t { Raw, Pdf };
  // What a job is asked to be. The queue is a queue's name or an
  // instance's ("office/wide"); none is the default destination as the
  // user's lpoptions file has it, instance included. The format none
  // follows the choice kept for the printer (raw when there is none). A PDF
  // job's options are the ones kept for the printer, else `options` (a
  // port's), else the user's lpoptions ones, with the run's one-off options
  // over them; the lpoptions options and the one-off ones of other names
  // go with any job as they are.
  struct Request {
    std::optional<std::string> queue;
    std::optional<Format> format;
    PdfJobOptions options;
    const PrinterChoices* choices = nullptr;
    const OneOffOptions* oneOff = nullptr;
  };

  // Finds the destination (a queue, an instance, or the default
  // destination) without creating a job. NotReady when the scheduler
  // cannot be reached, there is no default destination, the queue is
  // stopped or refuses jobs, or a one-off option is one the printer does
  // not offer (UnsupportedOption); FileNotFound when the named queue does
  // not exist. A kept choice the printer no longer offers is left out, with
  // a note in the reports.
  static DosResult<std::unique_ptr<Channel>> Open(const Request& request,
                                                  PrinterReports* reports = nullptr);

  ~CupsChannel() override;

  bool TakesPdf() const override;
  // The job's title: the first name given before the job is created.
  void NameJob(std::string_view title) override;
  // A PDF job's paper option (A4 or Letter); none for the printer's own.
  std::optional<Paper> PaperChoice() const override;
  std::optional<SheetMargins> Margins(Paper paper) override;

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
  // As Abandon; the job cancelled is reported (PrinterReports::sent).
  DosResult<void> Cancel() override;

  struct Destination;
  explicit CupsChannel(std::shared_ptr<Destination> destination);

 private:
  // The title of a job that was never named (a lone form feed).
  static constexpr const char* kDefaultTitle = "Corvantis";
  // What may wait for the job's name: the start codes and a header.
  static constexpr size_t kHeldBackBytes = 64 * 1024;

  DosResult<void> StartJob();
  DosResult<void> Send(std::span<const uint8_t> bytes);
  DosResult<void> SendHeldBack();
  DosResult<void> AwaitJobEnd();
  // The scheduler's message as the channel's trouble.
  DosResult<void> Refused(PrinterTrouble::Kind kind, const std::string& message);
  // A call the scheduler did not answer in time, or one the user stopped.
  DosResult<void> Unanswered();
  void CancelJob();
  // While the job is sent the scheduler is asked, at most once per
  // kStateCheck, whether it still wants it; the trouble when it does not.
  std::optional<PrinterTrouble> EndedMeanwhile();

  std::shared_ptr<Destination> destination_;
  int jobId_ = 0;
  bool failed_ = false;
  bool cancelGivenUp_ = false;  // the scheduler did not answer a cancel
  std::string title_;
  std::vector<uint8_t> held_;  // written before the job was created
  PdfDocumentCheck document_;  // a PDF channel's document
  std::chrono::steady_clock::time_point nextStateCheck_{};
};

}  // namespace corv
