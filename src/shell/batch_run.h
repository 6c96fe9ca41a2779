// A print from the command line: `corvantis --print [OPTIONS] FILE...`,
// `--preview` and `--inspect`. The print engine itself runs, as P prints
// tagged files, on a PC nobody sees: the same job, formatter and output as
// the full-screen program, with hooks that answer its prompts as a script
// needs (no single sheets, a write error ends the job) and show a progress
// line on standard error when that is a terminal.
//
//   BatchIo io{...};
//   const int status = RunBatch(host, DosConfig::FromEnvironment(), request, io);
#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

#include "platform/dos/dos.h"
#include "platform/pc/host.h"
#include "shell/batch_request.h"

namespace corv {

// Where a run's own input and output are.
struct BatchIo {
  std::function<void(std::string_view)> out;  // standard output: preview and inspection lines
  std::function<void(std::string_view)> err;  // standard error: one line a failure
  bool errIsTerminal = false;                 // the progress line is shown only then
  int inputFd = 0;                            // what "-" reads
  int outputFd = 1;                           // what "--to -" writes
  std::filesystem::path workingDirectory;     // relative names start here
  std::filesystem::path spoolParent;          // where "-" is held (empty: TMPDIR, /var/tmp)
  std::function<bool()> stopRequested;        // a signal asked the run to end
};

// The exit statuses: every file printed; a file or the printer failed (the
// other files still printed); a usage error, before anything was printed.
inline constexpr int kBatchSuccess = 0;
inline constexpr int kBatchFailure = 1;
inline constexpr int kBatchUsage = 2;

// Runs the request on `host` (a BatchHost in the program, a headless host
// in tests). The settings come from the settings file (or --settings) and
// are never written. When `stopRequested` turns true the job ends at once
// and its output is given up (a print job cancelled, a replaced file left
// as it was, what was appended cut off); the status is then a failure.
int RunBatch(Host& host, DosConfig config, const BatchRequest& request, BatchIo& io);

}  // namespace corv
