// The host of a run without a screen or a user.
#include "platform/pc/batch_host.h"

#include <chrono>
#include <thread>

#include "platform/pc/pc.h"

namespace corv {
namespace {

constexpr Key kEsc{27, 1};

}  // namespace

void BatchHost::Attached(Pc& pc) { pc.mouse.SetAttached(false); }

void BatchHost::Pump(Pc& pc, PumpKind kind, int /*maxHundredths*/) {
  if (!escGiven_ && stopRequested_ && stopRequested_()) {
    escGiven_ = true;
    pc.keyboard.Push(kEsc);
    return;
  }
  if (kind == PumpKind::Wait && pc.keyboard.Empty()) {
    throw InputEnded{};
  }
}

void BatchHost::Sleep(Pc& pc, int /*hundredths*/) { Pump(pc, PumpKind::Busy, 0); }

// A pause of work that waits on other threads (the preview's counts) is
// real time; the pauses of messages are not waited out.
void BatchHost::Spin(Pc& pc, int milliseconds) {
  Pump(pc, PumpKind::Busy, 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace corv
