// How often the PC asks the host for keys while the program is busy, set
// for a stretch of work and put back as it was found when the work ends,
// however it ends.
#pragma once

#include "platform/pc/pc.h"

namespace corv {

class BusyPollScope {
 public:
  BusyPollScope(Pc& pc, int calls) : pc_(pc), before_(pc.BusyPollInterval()) {
    pc_.SetBusyPollInterval(calls);
  }
  ~BusyPollScope() { pc_.SetBusyPollInterval(before_); }
  BusyPollScope(const BusyPollScope&) = delete;
  BusyPollScope& operator=(const BusyPollScope&) = delete;

 private:
  Pc& pc_;
  int before_;
};

}  // namespace corv
