// Signal handling of the terminal session.
#include "term/signal_guard.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cassert>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <vector>

namespace corv {
namespace {

// Every signal whose default action ends the process either asks the run to
// end (those someone sends: the program then leaves the normal way) or, for
// the faults of the program itself, puts the terminal back and ends it.
// The real-time signals glibc keeps for itself lie below SIGRTMIN and are
// left alone.
constexpr std::array<int, 14> kEndSignals = {
    SIGTERM, SIGHUP,  SIGINT,  SIGUSR1, SIGUSR2, SIGALRM, SIGPIPE,
    SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ, SIGIO,  SIGPWR,  SIGSTKFLT};
constexpr std::array<int, 8> kFatalSignals = {SIGQUIT, SIGSEGV, SIGBUS, SIGFPE,
                                              SIGILL,  SIGABRT, SIGTRAP, SIGSYS};
constexpr size_t kResetMax = 512;
// Room for the crash handler when the fault was a stack overflow.
constexpr size_t kAltStackBytes = 64 * 1024;

// What the handlers read. A handler cannot be handed an object, so this one
// record is process-wide; it is written only while none of our handlers is
// installed, and read by them afterwards.
struct HandlerRecord {
  int fd = -1;
  bool haveCooked = false;
  termios cooked{};
  std::array<char, kResetMax> reset{};
  size_t resetLength = 0;
  int stderrOriginal = -1;
  std::array<struct sigaction, NSIG> previous{};
};
HandlerRecord gRecord;
volatile sig_atomic_t gActive = 0;      // a guard exists and the terminal is ours
volatile sig_atomic_t gEndRequested = 0;   // an end signal came
std::array<volatile sig_atomic_t, NSIG> gEndSignals{};  // which ones, by number

// Puts the terminal back, with async-signal-safe calls only, at most once.
void RestoreTerminal() {
  if (gActive == 0) {
    return;
  }
  gActive = 0;
  const int savedErrno = errno;
  size_t done = 0;
  while (done < gRecord.resetLength) {
    const ssize_t n = write(gRecord.fd, gRecord.reset.data() + done, gRecord.resetLength - done);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      break;
    }
    done += static_cast<size_t>(n);
  }
  if (gRecord.haveCooked) {
    tcsetattr(gRecord.fd, TCSANOW, &gRecord.cooked);
  }
  if (gRecord.stderrOriginal >= 0) {
    dup2(gRecord.stderrOriginal, STDERR_FILENO);
  }
  errno = savedErrno;
}

void RestoreAtExit() { RestoreTerminal(); }

// Ends the process the way `signo` would have without us.
void DieOf(int signo, const siginfo_t* info) {
  RestoreTerminal();
  struct sigaction previous = gRecord.previous[static_cast<size_t>(signo)];
  if ((previous.sa_flags & SA_SIGINFO) == 0 && previous.sa_handler == SIG_IGN) {
    previous.sa_handler = SIG_DFL;
  }
  sigaction(signo, &previous, nullptr);
  // A fault raised by the processor comes back when the handler returns, and
  // then reaches the previous handler with its true details; a signal sent
  // by someone has to be sent again.
  if (info == nullptr || info->si_code <= 0) {
    raise(signo);
  }
}

// A SIGPIPE or SIGXFSZ the kernel raised for a write of this process (to a
// closed pipe, past the file size limit): the write itself fails and the
// program shows that failure, so the signal asks nothing.
bool RaisedByOwnWrite(int signo, const siginfo_t* info) {
  return (signo == SIGPIPE || signo == SIGXFSZ) && info != nullptr && info->si_code == SI_USER &&
         info->si_pid == getpid();
}

void OnEndSignal(int signo, siginfo_t* info, void* /*context*/) {
  if (signo <= 0 || signo >= NSIG || RaisedByOwnWrite(signo, info)) {
    return;
  }
  // The same signal a second time: the program did not listen, so it ends
  // at once. A closing terminal sends SIGHUP more than once, so not that one.
  if (gEndSignals[static_cast<size_t>(signo)] != 0 && signo != SIGHUP) {
    DieOf(signo, info);
    return;
  }
  gEndSignals[static_cast<size_t>(signo)] = 1;
  gEndRequested = 1;
}

void OnFatalSignal(int signo, siginfo_t* info, void* /*context*/) { DieOf(signo, info); }

void ForgetEndSignals() {
  gEndRequested = 0;
  for (auto& received : gEndSignals) {
    received = 0;
  }
}

// The end signals: the fixed ones and the real-time signals free for use.
std::vector<int> EndSignals() {
  std::vector<int> signals(kEndSignals.begin(), kEndSignals.end());
  for (int s = SIGRTMIN; s <= SIGRTMAX; ++s) {
    signals.push_back(s);
  }
  return signals;
}

bool Ignored(const struct sigaction& action) {
  return (action.sa_flags & SA_SIGINFO) == 0 && action.sa_handler == SIG_IGN;
}

}  // namespace

struct SignalGuard::Saved {
  std::vector<int> installed;
  std::vector<char> altStack = std::vector<char>(kAltStackBytes);
  stack_t previousStack{};
  bool stackInstalled = false;
  bool terminalGone = false;
};

SignalGuard::SignalGuard(int terminalFd, const termios* cookedMode, std::string_view resetSequence,
                         int stderrOriginal)
    : saved_(std::make_unique<Saved>()) {
  assert(gActive == 0 && "one terminal session at a time");
  gRecord.fd = terminalFd;
  gRecord.stderrOriginal = stderrOriginal;
  gRecord.haveCooked = cookedMode != nullptr;
  if (cookedMode != nullptr) {
    gRecord.cooked = *cookedMode;
  }
  gRecord.resetLength = std::min(resetSequence.size(), kResetMax);
  std::copy_n(resetSequence.begin(), gRecord.resetLength, gRecord.reset.begin());
  ForgetEndSignals();
  gActive = 1;

  // The exit paths that skip the destructors (std::exit, a failed check)
  // put the terminal back too. Registered once per process.
  static const bool atExitRegistered = std::atexit(&RestoreAtExit) == 0;
  (void)atExitRegistered;

  stack_t stack{};
  stack.ss_sp = saved_->altStack.data();
  stack.ss_size = saved_->altStack.size();
  saved_->stackInstalled = sigaltstack(&stack, &saved_->previousStack) == 0;

  struct sigaction action {};
  action.sa_flags = SA_SIGINFO | SA_RESTART | SA_ONSTACK;
  sigemptyset(&action.sa_mask);
  const std::vector<int> endSignals = EndSignals();
  for (int s : endSignals) {
    sigaddset(&action.sa_mask, s);  // one end handler at a time
  }
  auto install = [&](int signo, void (*handler)(int, siginfo_t*, void*), bool keepIgnored) {
    auto& previous = gRecord.previous[static_cast<size_t>(signo)];
    sigaction(signo, nullptr, &previous);
    if (keepIgnored && Ignored(previous)) {
      return;  // started with the signal ignored (nohup): leave it so
    }
    action.sa_sigaction = handler;
    sigaction(signo, &action, nullptr);
    saved_->installed.push_back(signo);
  };
  for (int s : endSignals) {
    install(s, &OnEndSignal, true);
  }
  for (int s : kFatalSignals) {
    install(s, &OnFatalSignal, s == SIGQUIT);
  }
}

SignalGuard::~SignalGuard() {
  for (int s : saved_->installed) {
    sigaction(s, &gRecord.previous[static_cast<size_t>(s)], nullptr);
  }
  if (saved_->stackInstalled) {
    sigaltstack(&saved_->previousStack, nullptr);
  }
  gActive = 0;
  ForgetEndSignals();
}

bool SignalGuard::EndRequested() const { return gEndRequested != 0 || saved_->terminalGone; }

void SignalGuard::RequestEnd() { saved_->terminalGone = true; }

}  // namespace corv
