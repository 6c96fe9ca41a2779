// The pacing delay between repeated mouse steps, from the mouse scroll
// speed (0 to 100). With d = 100 - speed: none at 100 and above; within 5
// of full speed a short pause of d x 2 milliseconds (2 ms at 99 to 10 ms
// at 95); otherwise d / 5 hundredths of a second on the clock: from 0.20
// second at speed 0 to 0.01 second at 94, 0.04 second at the default 80.
// The viewer, the file list, the file operations' windows and the
// pull-downs call it with every repeated step.
#pragma once

namespace corv {

class Toolkit;

// The length of one pace at a speed, in milliseconds.
int MousePaceMilliseconds(int speed);

void MousePace(Toolkit& tk);

}  // namespace corv
