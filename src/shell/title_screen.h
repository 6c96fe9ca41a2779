// The title screen shown at start-up: the program's name in block letters,
// its version and a key prompt.
#pragma once

#include "screen/toolkit.h"

namespace corv {

// Draws the title screen; with `titlePause` 1 it also waits for a key or a
// click (a button pressed while it was drawn goes on at once).
void TitleScreen(Toolkit& tk);

}  // namespace corv
