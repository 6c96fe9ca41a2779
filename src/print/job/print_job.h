// The print job: prints the tagged files from the cursor on (or the file
// under the cursor), each in 2,304-byte chunks through the line formatter
// to the output, with the header block, copies, a page range, single
// sheets, the status window with its progress bar and the abort prompt.
// The same job counts pages for the preview (previewMode: nothing is
// written) and writes a redirect file (redirectMode).
//
//   PrintContext ctx{tk, dos, run, job, list, &lastInspection};
//   ResetJob(job);                  // the callers' reset, Print and Redirect alike
//   const JobEnd end = PrintJob(ctx, sink);
//   (Print) EndPrintJob(ctx, sink); then close the device and show the
//   printer-not-ready window when job.printerStatus is 7.
#pragma once

#include <cstdint>
#include <optional>

#include "print/engine/job_state.h"
#include "print/engine/printer_sink.h"
#include "print/job/print_context.h"
#include "screen/toolkit.h"

namespace corv {

// How a job ended, for the Print caller.
enum class JobEnd : uint8_t {
  Done,         // every file was printed whole
  Stopped,      // a file ended early: stopped by the user, a failed write given up, a failed read
  FileMissing,  // a file of the job could not be opened (its name is the current name)
};

// The callers' reset before a job: singleFileJob, taggedFound, rangeDone
// and suppressOutput cleared, abortRequest none, pageNumber 1.
void ResetJob(PrintJobState& job);

// Runs the job on `output` (unused in previewMode). The mode flags and
// the page range are the caller's; the cursor ends where it started.
JobEnd PrintJob(PrintContext& ctx, OutputSink& output);

// The Print caller's end of a job: startPage and pageNumber back to 1, the
// short tone, the End code unless the job was cut short at a sheet prompt
// or the printer failed, and rangeArmed cleared. The caller then closes
// the device; a close that fails sets printerStatus 7.
void EndPrintJob(PrintContext& ctx, OutputSink& output);

}  // namespace corv
