// What a print job and its prompts work with: the toolkit, DOS, the run
// state, the job's state and the file list as the job sees it.
#pragma once

#include <optional>

#include "platform/dos/dos.h"
#include "print/engine/inspection.h"
#include "print/engine/job_state.h"
#include "print/engine/print_hooks.h"
#include "record/run_state.h"
#include "screen/toolkit.h"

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
  // The host file or device the job writes into, whatever the output is
  // (a printer channel that is a path, a named device, the redirect's
  // file): a file of the job that is that file, by device and inode, is
  // not printed, since it would grow as fast as it is read.
  std::optional<EntryIdentity> output = std::nullopt;
  // The output device's handle, when it is a printer channel that names
  // its jobs: each job is named after its first printed file.
  std::optional<Handle> device = std::nullopt;
  // A job without a user (a print from the command line): these hooks take
  // the place of the job's screens for the keyboard poll, the page number,
  // the progress and the prompts, and the confirm box and the page range
  // prompt are not shown (the caller has put the name in the current-name
  // buffer and set the range). The status window is still drawn on the PC's
  // screen, where nobody sees it.
  PrintHooks* unattended = nullptr;
};

}  // namespace corv
