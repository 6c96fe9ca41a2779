// For tests that stop a private CUPS scheduler with SIGSTOP: its start
// again with SIGCONT, and the wait until it answers questions again. A
// scheduler woken on a loaded machine first works off the connections that
// were made while it slept, so the next case would otherwise find its
// queue while the scheduler is still busy and see a printer not ready.
#pragma once

#include <signal.h>
#include <sys/types.h>

#include <chrono>
#include <thread>

#include "platform/printing/printer_service.h"

namespace corv::testing {

// Wakes the scheduler and waits until it lists its printers, for at most
// `limit`. False when it never answered.
inline bool WakeScheduler(pid_t scheduler, std::chrono::seconds limit = std::chrono::seconds(30)) {
  ::kill(scheduler, SIGCONT);
  const auto end = std::chrono::steady_clock::now() + limit;
  for (;;) {
    PrinterService service;
    if (service.Destinations()) {
      return true;
    }
    if (std::chrono::steady_clock::now() >= end) {
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

}  // namespace corv::testing
