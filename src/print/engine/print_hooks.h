// What the print engine asks of the screens while it formats and writes:
// the keyboard poll with its abort prompt, the page number and progress
// bar on screen, and the single-sheet and print-error prompts. The print
// job wires these to the PC and the toolkit; tests and benchmarks use the
// quiet defaults.
#pragma once

#include <cstddef>
#include <cstdint>

#include "print/engine/job_state.h"

namespace corv {

enum class PromptAnswer : uint8_t { Continue, Escape };

// The formatter polls the keyboard once per this many characters.
inline constexpr size_t kCharactersPerPoll = 256;

class PrintHooks {
 public:
  virtual ~PrintHooks() = default;

  // Called while a chunk is formatted, once per kCharactersPerPoll
  // characters (and while the device is waited for): reads the waiting
  // keys, drops all but Esc, and on Esc brings the abort prompt. The answer
  // is what the user asked for (none: printing goes on); the job keeps it
  // as its abortRequest and the formatter stops the chunk when it is not
  // none. Must cost next to nothing
  // when no key is waiting (Pc::KeyWaiting). Since one call stands for many
  // characters, a wiring through Pc::KeyWaiting lowers the PC's busy poll
  // interval to match (Pc::SetBusyPollInterval(4) for the default 1024), so
  // the host delivers keys after as many characters as it would if every
  // character were polled.
  virtual AbortRequest PollKeyboard() { return AbortRequest::none; }
  // A page break: the number of the page that begins now (the status
  // window's page field, or the preview's row).
  virtual void ShowPageNumber(uint32_t /*pageNumber*/) {}
  // The progress counters of the job state have moved: redraw the bar.
  virtual void ShowProgress() {}
  // Single-sheet feeding: a sheet has been written; ask for the next one.
  // Escape stops the file (the job's abortRequest becomes sheetEsc).
  virtual PromptAnswer SingleSheetPrompt() { return PromptAnswer::Continue; }
  // A chunk could not be written: Continue writes it again, Escape gives up.
  virtual PromptAnswer PrintErrorPrompt() { return PromptAnswer::Escape; }
};

// The keyboard poll of a running job: what the user asked for becomes the
// job's abortRequest; nothing asked leaves it as it was.
inline void PollForStop(PrintJobState& job, PrintHooks& hooks) {
  if (const AbortRequest asked = hooks.PollKeyboard(); asked != AbortRequest::none) {
    job.abortRequest = asked;
  }
}

}  // namespace corv
