// The settings screen, where the persistent defaults are changed (the Set
// pull-down opens it: set_menu.h).
#pragma once

#include "settings/settings_hooks.h"

namespace corv {

// The screen, until Esc, a click on "Esc" or the right button. True when
// the colour editor was opened from it (the caller then redraws the whole
// program in the new colours).
bool SettingsScreen(SettingsContext& ctx);

}  // namespace corv
