// The pacing delay between repeated mouse steps.
#include "viewer/mouse_pace.h"

#include "screen/toolkit.h"

namespace corv {

namespace {
constexpr int kFullSpeed = 100;
// Within this gap of full speed the PC spun an empty loop of gap x 7,000
// turns: a few milliseconds on the machines of its day, nothing at all on
// today's. It waits the shortest step the PC's clock measures instead, so
// the pace still depends on time and not on the processor.
constexpr int kSpinGap = 5;
constexpr int kShortestPace = 1;
constexpr int kGapPerHundredth = 5;
}  // namespace

int MousePaceHundredths(int speed) {
  if (speed >= kFullSpeed) {
    return 0;
  }
  const int gap = kFullSpeed - speed;
  return gap <= kSpinGap ? kShortestPace : gap / kGapPerHundredth;
}

void MousePace(Toolkit& tk) { tk.Delay(MousePaceHundredths(tk.settings().mouseScrollSpeed())); }

}  // namespace corv
