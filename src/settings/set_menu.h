// The Set pull-down, which opens the settings screen.
#pragma once

#include "browser/drives_and_dirs.h"
#include "settings/settings_hooks.h"

namespace corv {

// The Set pull-down: Changed when the colours changed (the main loop then
// makes a full pass), Left or Right for a neighbour, otherwise Leave.
MenuOutcome SetMenu(SettingsContext& ctx);

}  // namespace corv
