// Setting the DOS layer's wait check for a stretch of work.
#pragma once

#include <utility>

#include "platform/dos/dos.h"

namespace corv {

// Sets `check` as what a device's waits ask (Dos::SetWaitCheck) while the
// object lives, and puts back the one it found.
class WaitCheckScope {
 public:
  WaitCheckScope(Dos& dos, Dos::WaitCheck check) : dos_(dos), before_(dos.SetWaitCheck(std::move(check))) {}
  ~WaitCheckScope() { dos_.SetWaitCheck(std::move(before_)); }
  WaitCheckScope(const WaitCheckScope&) = delete;
  WaitCheckScope& operator=(const WaitCheckScope&) = delete;

 private:
  Dos& dos_;
  Dos::WaitCheck before_;
};

}  // namespace corv
