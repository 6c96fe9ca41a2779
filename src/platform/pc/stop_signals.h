// The signals that ask a run without a screen to stop (a print from the
// command line): SIGINT, SIGTERM and SIGHUP only set a flag, so the job can
// end cleanly with its output closed (a print job cancelled, a file left as
// it was); the same signal a second time ends the process at once. SIGPIPE
// is ignored, so a reader that went away is a failed write. Signal
// dispositions belong to the process, so the flag is process-wide state.
//
//   StopSignals signals;                  // for the life of the run
//   ... signals.Requested() ...
//   signals.EndAsAsked();                 // after the clean-up: dies of the signal
#pragma once

#include <signal.h>

#include <array>

namespace corv {

class StopSignals {
 public:
  StopSignals();
  ~StopSignals();  // the earlier dispositions come back
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  // Whether a stop signal has arrived; async-signal-safe to read.
  static bool Requested();
  // The signal that asked, 0 for none.
  static int Signal();
  // Ends the process by the signal that asked, with its default action, so
  // the caller's shell sees it (nothing happens when none asked).
  void EndAsAsked();

 private:
  static constexpr std::array<int, 3> kSignals{SIGINT, SIGTERM, SIGHUP};
  std::array<struct sigaction, kSignals.size()> savedStop_{};
  struct sigaction savedPipe_ {};
};

}  // namespace corv
