// The pacing delay between repeated mouse steps.
#include "screen/mouse_pace.h"

#include "screen/toolkit.h"

namespace corv {

namespace {
constexpr int kFullSpeed = 100;
// Within this gap of full speed the PC spun an empty loop of gap x 7,000
// turns, shorter than the clock's step. It pauses gap x 2 - 1 milliseconds
// instead: bounded, still growing with the gap, below the one hundredth
// that the speed under them waits (so each is faster than the one below),
// and measured in time, not in turns of the processor.
constexpr int kSpinGap = 5;
constexpr int kSpinMsPerGap = 2;
constexpr int kGapPerHundredth = 5;
constexpr int kMsPerHundredth = 10;

int Gap(int speed) { return speed >= kFullSpeed ? 0 : kFullSpeed - speed; }
}  // namespace

int MousePaceMilliseconds(int speed) {
  const int gap = Gap(speed);
  if (gap == 0) {
    return 0;
  }
  return gap <= kSpinGap ? gap * kSpinMsPerGap - 1 : gap / kGapPerHundredth * kMsPerHundredth;
}

void MousePace(Toolkit& tk) {
  const int speed = tk.settings().mouseScrollSpeed();
  if (Gap(speed) <= kSpinGap) {
    tk.pc().Spin(MousePaceMilliseconds(speed));
  } else {
    tk.Delay(MousePaceMilliseconds(speed) / kMsPerHundredth);
  }
}

}  // namespace corv
