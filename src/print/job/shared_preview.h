// The page preview's counts with one read of the file: the four Pmodes'
// formatters take the same blocks side by side, each on a thread of its
// own, while the calling thread reads the file, watches the keyboard and
// shows Pmode 0's page number. Each formatter is the print engine's own,
// run as the print job runs it for a preview, so every count is what four
// passes give; the screen and Esc behave as if Pmodes 1 to 3 were counted
// in no time once Pmode 0 is done.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

#include "platform/dos/dos.h"
#include "print/engine/inspection.h"
#include "print/engine/job_state.h"
#include "screen/toolkit.h"

namespace corv {

enum class SharedOutcome : uint8_t {
  Counted,    // all four counted
  Stopped,    // Esc stopped the count of Pmode `counted`
  NotShared,  // the four passes must be made one by one (nothing was shown)
};

struct SharedCounts {
  SharedOutcome outcome;
  int counted;  // the Pmodes 0 to counted - 1 reached the end of the file
};

// Whether the four counts can share one pass: each Pmode's run must not
// depend on what the run before it left behind. That holds when the file
// is empty or starts with a printable character (the formatter's carried
// blank-line state is then overwritten before anything reads it).
bool CountsCanShareOnePass(std::span<const uint8_t> firstBytes);

struct SharedPreviewRun {
  Toolkit& tk;
  Dos& dos;
  std::string_view dosName;
  const InspectionResult& inspection;
  // The job state every Pmode's run starts from (the preview's reset done).
  const PrintJobState& start;
  // Called on the calling thread for Pmode 0's page numbers as they change.
  std::function<void(uint32_t pageNumber)> showPmode0Page;
};

// Runs the four counts; `ends[n]` is Pmode n's job state after its run
// (before the end-of-file steps of the job). Esc (character 27 with scan
// code 1) stops them all: the first Pmode that had not reached the end of
// the file is the one Esc stopped (those after it count as not run).
// Other keys typed meanwhile are dropped.
SharedCounts CountFourPmodes(SharedPreviewRun& run, std::array<PrintJobState, 4>& ends);

}  // namespace corv
