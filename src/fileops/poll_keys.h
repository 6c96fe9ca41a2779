// Asking the keyboard for Esc while files are worked on.
#pragma once

#include "platform/pc/busy_poll_scope.h"

namespace corv::fileops {

// Copy, move and delete ask the keyboard once per file and once per
// transfer step, seldom enough that each asking may go to the host: Esc is
// seen at once, not after a thousand files.
class EveryPollAsksTheHost {
 public:
  explicit EveryPollAsksTheHost(Pc& pc) : scope_(pc, 1) {}

 private:
  BusyPollScope scope_;
};

}  // namespace corv::fileops
