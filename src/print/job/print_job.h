// The print job: prints the tagged files from the cursor on (or the file
// under the cursor), each in 2,304-byte chunks through the line formatter
// to the output, with the header block, copies, a page range, single
// sheets, the status window with its progress bar and the abort prompt.
// The same job counts pages for the preview (nothing is written) and
// writes a redirect file.
//
//   PrintContext ctx{tk, dos, run, job, list, &lastInspection};
//   const JobOutcome outcome = PrintJob(ctx, {JobKind::Print, PageRange::Whole(), &sink});
//   (Print) EndPrintJob(ctx, outcome, sink); then close the device and show
//   the printer-not-ready window when the outcome's printerStatus is 7.
#pragma once

#include <cstdint>
#include <optional>

#include "print/engine/job_request.h"
#include "print/engine/job_state.h"
#include "print/engine/printer_sink.h"
#include "print/job/print_context.h"
#include "screen/toolkit.h"

namespace corv {

// Why a job ended.
enum class JobEnd : uint8_t {
  Done,          // every file was printed whole
  FileStopped,   // a file was ended early (T, or Esc at a sheet prompt) and the job went on
  AllStopped,    // Esc, then Esc: the whole job ended
  SheetStopped,  // Esc at a single-sheet prompt ended the job's last file (or the job)
  DeviceFailed,  // a write the device did not take, given up
  FileMissing,   // a file of the job could not be opened (its name is the current name)
  ReadFailed,    // a file of the job could not be read to its end
};

// What the job's caller reads once it returns.
struct JobOutcome {
  JobEnd end = JobEnd::Done;
  AbortRequest abortRequest = AbortRequest::none;  // as the job left it
  uint8_t printerStatus = kPrinterOk;              // 7: the device failed
  bool writeError = false;                         // a write failed and was given up
  uint32_t pagesCounted = 1;                       // the page the last file ended on

  // The job ran to its end without a stop or a failure.
  bool whole() const { return end == JobEnd::Done; }
};

// Runs the job the request asks for; the cursor ends where it started.
JobOutcome PrintJob(PrintContext& ctx, const JobRequest& request);

// The Print caller's end of a job: the short tone, and the End code unless
// the job was cut short at a sheet prompt or the printer failed. The
// caller then closes the device; a close that fails is a printer that is
// not ready.
void EndPrintJob(PrintContext& ctx, const JobOutcome& outcome, OutputSink& output);

}  // namespace corv
