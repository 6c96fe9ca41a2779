// The pacing delay between repeated mouse steps, from the mouse scroll
// speed (0 to 100): none at 100 and above, one hundredth of a second from
// 95 to 99, otherwise (100 - speed) / 5 hundredths: from 0.20 second at
// speed 0 to 0.01 second at 94, 0.04 second at the default 80. The viewer,
// the file list and the pull-downs call it with every repeated step.
#pragma once

namespace corv {

class Toolkit;

// The length of one pace at a speed, in hundredths of a second.
int MousePaceHundredths(int speed);

void MousePace(Toolkit& tk);

}  // namespace corv
