// The pacing delay between repeated mouse steps.
#include "browser/mouse_pace.h"

#include "screen/toolkit.h"

namespace corv::browser {

namespace {
constexpr int kFullSpeed = 100;
// Below this gap to full speed the PC spun a short busy loop, which takes no
// measurable time on any machine now.
constexpr int kSpinGap = 5;
constexpr int kGapPerHundredth = 5;
}  // namespace

void MousePace(Toolkit& tk) {
  const int speed = tk.settings().mouseScrollSpeed();
  if (speed >= kFullSpeed) {
    return;
  }
  const int gap = kFullSpeed - speed;
  if (gap <= kSpinGap) {
    return;
  }
  tk.Delay(gap / kGapPerHundredth);
}

}  // namespace corv::browser
