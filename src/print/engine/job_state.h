// The print job's state: what the job, the line formatter and the output
// writer share while a job runs, from chunk to chunk and file to file.
#pragma once

#include <cstdint>

#include "print/engine/job_request.h"

namespace corv {

// What the user asked for at the abort or single-sheet prompt.
enum class AbortRequest : uint8_t {
  none,      // printing goes on
  thisFile,  // Esc then T (or Esc in the preview): the current file ends
  all,       // Esc then Esc: the whole job ends
  sheetEsc,  // Esc at a single-sheet prompt: the file ends without its closing form feed
};

// printerStatus values.
inline constexpr uint8_t kPrinterOk = 0;
inline constexpr uint8_t kFlushFailed = 1;
inline constexpr uint8_t kDeviceFailed = 7;

// The line formatter's counters, carried from chunk to chunk (and from
// file to file: a job's state starts zeroed).
struct FormatCounters {
  // Column of the next character on the line, 1-based, the left margin
  // included (a line's text starts at the margin in force + 1). Line
  // numbers are not counted in it; the right margin is narrowed instead.
  uint32_t column = 1;
  uint32_t pageLineCount = 1;  // lines counted on the current page
  uint32_t lineNumber = 1;     // next line number to print
  uint32_t blankRun = 0;       // line feeds acted on since the last other character
  bool afterLineFeed = false;  // the last character processed was a line feed
  bool wrappedLine = false;    // the current output line was started by a word wrap
  // Nothing above a blank has been processed since the last page break.
  bool pageEmpty = false;
  // The last character processed that was not a line feed (a tab counts
  // as a blank); a page break sets it to a form feed.
  uint8_t lastChar = 0;
  bool firstLineOfFile = false;
};

// Where the page number is shown: the status window's page field, or the
// preview's row for the Pmode it counts.
struct PageNumberPlace {
  int row = 2, col = 30;
};

// The job's state, with the formatter's counters and the page number's
// place that go with it. The job writes it: a caller hands the job its
// request (BeginJob) and reads how it ended from the job's outcome.
struct PrintJobState {
  JobRequest request;  // the running job's (its range as the range prompt set it)
  uint32_t pageNumber = 1;  // page being formatted; page 1 is the page before the first break
  bool suppressOutput = false;  // pages before startPage: formatted, not written
  bool rangeDone = false;       // page lastPage has ended: the file stops
  AbortRequest abortRequest = AbortRequest::none;
  int copiesLeft = 0;
  uint32_t sheetNumber = 1;  // single-sheet prompt numbering
  bool firstSheet = true;
  uint8_t printerStatus = kPrinterOk;
  bool writeError = false;  // a chunk write failed and the user gave up
  bool singleFileJob = false;
  bool taggedFound = false;
  // The progress bar: bytes per cell (the file size / 74, at least 1),
  // cells drawn (1 to 74) and bytes counted toward the next cell.
  uint64_t progressUnit = 1;
  uint32_t progressCells = 1;
  uint64_t progressCarry = 0;
  bool progressFrameDrawn = false;
  // The page the last file (or copy) ended on; pageNumber itself goes back
  // to 1 at the end of every file.
  uint32_t pagesCounted = 1;

  FormatCounters format;
  PageNumberPlace pageNumberAt;

  bool previewMode() const { return request.previewMode(); }
  bool redirectMode() const { return request.redirectMode(); }
  bool rangeArmed() const { return request.range.rangeArmed; }
  uint32_t startPage() const { return request.range.startPage; }
  uint32_t lastPage() const { return request.range.lastPage; }
};

// The range in force from the start of a file (or copy): pages before
// startPage are formatted and not written, and the range has not ended.
inline void ArmRange(PrintJobState& job, PageRange range) {
  job.request.range = range;
  job.rangeDone = false;
  job.suppressOutput = range.rangeArmed && range.startPage != 1;
}

// A job's start: its request, singleFileJob, taggedFound and the range's
// flags cleared, abortRequest none, pageNumber 1, the printer's status
// and the write error cleared. The formatter's counters and the progress
// carry on from the job before.
inline void BeginJob(PrintJobState& job, const JobRequest& request) {
  job.request = request;
  job.singleFileJob = false;
  job.taggedFound = false;
  job.abortRequest = AbortRequest::none;
  job.pageNumber = 1;
  job.printerStatus = kPrinterOk;
  job.writeError = false;
  ArmRange(job, request.range);
}

// Whether the user stopped the current file or the whole job at the abort
// prompt.
inline bool StoppedByUser(const PrintJobState& job) {
  return job.abortRequest == AbortRequest::thisFile || job.abortRequest == AbortRequest::all;
}

}  // namespace corv
