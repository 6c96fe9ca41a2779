// The signals of a terminal session. Every signal whose default action
// ends the process is caught. Those sent from outside (SIGTERM, SIGHUP,
// SIGINT, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGIO,
// SIGPWR, SIGSTKFLT, the real-time signals, and SIGPIPE and SIGXFSZ unless a
// write of this process raised them) ask the run to end: the host then stops
// delivering input and the program leaves the normal way, saving its
// settings (the same signal a second time, SIGHUP excepted, ends the process
// at once). SIGQUIT and the crash signals (SIGSEGV, SIGBUS, SIGFPE, SIGILL,
// SIGABRT, SIGTRAP, SIGSYS) end the process after putting the terminal back.
// SIGKILL cannot be caught. Signal dispositions belong to the whole process,
// so what the handlers need is kept in one record of this file, and at most
// one guard exists at a time.
#pragma once

#include <termios.h>

#include <memory>
#include <string_view>

namespace corv {

class SignalGuard {
 public:
  // On a fatal signal (or an exit that skips the destructors), `resetSequence`
  // is written to `terminalFd` and `cookedMode` (when given) put back on it;
  // then `stderrOriginal` (when not -1) becomes standard error again, so
  // what the end of the process says reaches the terminal.
  SignalGuard(int terminalFd, const termios* cookedMode, std::string_view resetSequence,
              int stderrOriginal = -1);
  ~SignalGuard();
  SignalGuard(const SignalGuard&) = delete;
  SignalGuard& operator=(const SignalGuard&) = delete;

  // Whether a signal (or RequestEnd) asked the run to end.
  bool EndRequested() const;
  // Asks for the end without a signal: the terminal went away.
  void RequestEnd();

 private:
  struct Saved;
  std::unique_ptr<Saved> saved_;  // the dispositions and stack found before
};

}  // namespace corv
