// The settings screen, where the persistent defaults are changed, and the
// Set pull-down that opens it.
#pragma once

#include "browser/drives_and_dirs.h"
#include "settings/settings_hooks.h"

namespace corv {

// The screen, until Esc, a click on "Esc" or the right button. True when
// the colour editor was opened from it (the caller then redraws the whole
// program in the new colours).
bool SettingsScreen(SettingsContext& ctx);

// The Set pull-down: Changed when the colours changed (the main loop then
// makes a full pass), Left or Right for a neighbour, otherwise Leave.
MenuOutcome SetMenu(SettingsContext& ctx);

}  // namespace corv
