// The pacing delay between repeated mouse steps, from the mouse scroll
// speed: from 0.20 second at speed 0 to none at 100 (0.04 second at the
// default 80). The browser keeps its own copy because the viewer, which
// owns the speed prompt, sits beside it and not below it.
#pragma once

namespace corv {

class Toolkit;

namespace browser {
void MousePace(Toolkit& tk);
}  // namespace browser

}  // namespace corv
