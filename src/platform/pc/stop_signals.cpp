// Catching the stop signals of a run without a screen.
#include "platform/pc/stop_signals.h"

#include <signal.h>


namespace corv {
namespace {

// The signal that asked the run to stop (the handler's only record).
volatile sig_atomic_t stopSignal = 0;

void OnStop(int signal) {
  if (stopSignal != 0) {
    // Asked twice: the user means it.
    ::signal(signal, SIG_DFL);
    ::raise(signal);
    return;
  }
  stopSignal = signal;
}

}  // namespace

StopSignals::StopSignals() {
  stopSignal = 0;
  struct sigaction action {};
  action.sa_handler = OnStop;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no restart: a blocked read or wait returns and looks
  for (size_t i = 0; i < kSignals.size(); ++i) {
    sigaction(kSignals[i], &action, &savedStop_[i]);
  }
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGPIPE, &ignore, &savedPipe_);
}

StopSignals::~StopSignals() {
  for (size_t i = 0; i < kSignals.size(); ++i) {
    sigaction(kSignals[i], &savedStop_[i], nullptr);
  }
  sigaction(SIGPIPE, &savedPipe_, nullptr);
}

bool StopSignals::Requested() { return stopSignal != 0; }

int StopSignals::Signal() { return stopSignal; }

void StopSignals::EndAsAsked() {
  const int signal = stopSignal;
  if (signal == 0) {
    return;
  }
  ::signal(signal, SIG_DFL);
  sigset_t unblock;
  sigemptyset(&unblock);
  sigaddset(&unblock, signal);
  sigprocmask(SIG_UNBLOCK, &unblock, nullptr);
  ::raise(signal);
}

}  // namespace corv
