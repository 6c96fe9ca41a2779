// Asking the keyboard for Esc while files are worked on.
#pragma once

#include "platform/pc.h"

namespace corv::fileops {

// Copy, move and delete ask the keyboard once per file and once per
// transfer step, seldom enough that each asking may go to the host: Esc is
// seen at once, not after a thousand files.
class EveryPollAsksTheHost {
 public:
  explicit EveryPollAsksTheHost(Pc& pc) : pc_(pc), saved_(pc.BusyPollInterval()) {
    pc_.SetBusyPollInterval(1);
  }
  ~EveryPollAsksTheHost() { pc_.SetBusyPollInterval(saved_); }
  EveryPollAsksTheHost(const EveryPollAsksTheHost&) = delete;
  EveryPollAsksTheHost& operator=(const EveryPollAsksTheHost&) = delete;

 private:
  Pc& pc_;
  int saved_;
};

}  // namespace corv::fileops
