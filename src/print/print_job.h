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
#include <string>
#include <string_view>

#include "platform/dos/dos.h"
#include "print/inspection.h"
#include "print/job_state.h"
#include "print/output_sink.h"
#include "screen/toolkit.h"
#include "record/run_state.h"

namespace corv {

// The file list as the print job uses it; the shell wires it to the
// browser. The defaults find no tagged entry and read no name, which is
// all the preview needs (it prints the current name).
class JobFileList {
 public:
  virtual ~JobFileList() = default;
  // From the cursor on, the next tagged entry of the page. When there is
  // one: its name is in the current-name buffer, row 0 shows "Copies:" and
  // its count, the entry is untagged (its count back to 1) and repainted,
  // the cursor has moved to the slot where the next search starts (the
  // next slot down the column; it stays on the last slot), and the result
  // is the count it had.
  virtual std::optional<int> TakeNextTagged() { return std::nullopt; }
  // The name of the entry under the cursor into the current-name buffer;
  // the result is its slot's copy count.
  virtual int ReadEntryUnderCursor() { return 1; }
};

struct PrintContext {
  Toolkit& tk;
  Dos& dos;
  RunState& run;  // the current-name buffer
  PrintJobState& job;
  JobFileList& list;
  // Where the program keeps the last inspection's results: the silent
  // inspection before a printed file leaves its results there too.
  InspectionResult* lastInspection = nullptr;
  // The file the job writes into, when its output is a file (a named
  // device): a file of the job that is that file is not printed, since it
  // would grow as fast as it is read.
  std::optional<EntryIdentity> output = std::nullopt;
  // The output device's handle, when it is a printer channel that names
  // its jobs: each job is named after its first printed file.
  std::optional<Handle> device = std::nullopt;
};

// How a job ended, for the Print caller.
enum class JobEnd : uint8_t {
  Done,         // every file was printed, or the user stopped the job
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

// A red window over the status area (rows 1 to 3) with a line of text and
// another under it, written as they are (a name may hold any byte), the
// error tone and a wait for a key.
void JobAlert(Toolkit& tk, std::string_view line, std::string_view below = {});
// The " Printer not ready. Press a key" alert, with the reason in words
// after it on the same row when there is one:
// " Printer not ready. Press a key  (the printer is stopped: paper jam)".
void PrinterNotReadyMessage(Toolkit& tk, std::string_view reason = {});
// That row's text, the reason cut to the window.
std::string NotReadyLine(std::string_view reason);

}  // namespace corv
