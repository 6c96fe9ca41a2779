// The Quit pull-down: "  Quit Corvantis?" with [Y]es and [N]o.
#pragma once

#include "screen/toolkit.h"
#include "record/run_state.h"

namespace corv {

// Runs the menu; sets `quitAnswer` (QuitAnswer::Yes, No or Esc) and, for the Left and
// Right arrows, `menuSelect` (8 Help, 1 View).
void QuitMenu(Toolkit& tk, RunState& run);

}  // namespace corv
