// What a caller asks of a print job, handed to it once at its start: what
// kind of job it is, the pages it prints and where it writes.
#pragma once

#include <cstdint>

namespace corv {

class OutputSink;

// Who runs the job, which decides how it goes.
enum class JobKind : uint8_t {
  Print,     // P in the print menu, Ctrl-P in the file list: to the output device
  Redirect,  // R: into the file the redirect command made
  Preview,   // Alt-P: pages counted, nothing written
  PageView,  // Alt-V: the file's pages formatted for the view, as Print prints them
  Batch,     // a print from the command line: no user, no confirm box, no range prompt
};

// The pages a job prints: the whole file, pages startPage to lastPage, or
// a range the user is asked for once the file is confirmed (Ctrl-P).
struct PageRange {
  uint32_t startPage = 1;  // 1 when no range is set
  uint32_t lastPage = 1;
  bool rangeArmed = false;
  bool asked = false;  // the range prompt fills startPage and lastPage

  static constexpr PageRange Whole() { return {}; }
  static constexpr PageRange Pages(uint32_t first, uint32_t last) {
    return PageRange{first, last, true, false};
  }
  static constexpr PageRange Asked() { return PageRange{1, 1, true, true}; }
};

struct JobRequest {
  JobKind kind = JobKind::Print;
  PageRange range = PageRange::Whole();
  // Where the job writes; a preview writes nothing and needs none.
  OutputSink* output = nullptr;
  // A Batch job into a file made for it (the command line's --redirect)
  // is written as Redirect writes its file.
  bool intoFile = false;

  // Nothing is written; only pages are counted.
  bool previewMode() const { return kind == JobKind::Preview; }
  // The output is a file made for the job (no CR at a file's end; a plain
  // redirect sends no codes).
  bool redirectMode() const {
    return kind == JobKind::Redirect || (kind == JobKind::Batch && intoFile);
  }
  // Nobody answers the confirm box or the range prompt.
  bool unattended() const { return kind == JobKind::Batch || kind == JobKind::PageView; }
};

}  // namespace corv
