// For the life of a screen that asks the print service (the printers and
// jobs screens): a wait for the scheduler's answer that has lasted a second
// ends as soon as a key is waiting, and the screen then takes the key as it
// always does, so a scheduler that does not answer holds the screen's keys
// no longer than that.
#pragma once

#include "platform/dos/wait_check_scope.h"
#include "platform/pc/busy_poll_scope.h"
#include "screen/toolkit.h"

namespace corv {

class KeysEndWaits {
 public:
  KeysEndWaits(Toolkit& tk, Dos& dos)
      : poll_(tk.pc(), 1), waits_(dos, [&tk] { return tk.pc().KeyWaiting(); }) {}

 private:
  BusyPollScope poll_;  // the host is asked for keys at every check
  WaitCheckScope waits_;
};

}  // namespace corv
