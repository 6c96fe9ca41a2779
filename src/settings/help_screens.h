// The help screens: the Help pull-down, the main help screen with its
// function-key panel, and the three key lists.
#pragma once

#include "browser/drives_and_dirs.h"
#include "browser/file_list_actions.h"
#include "settings/settings_hooks.h"

namespace corv {

// The Help pull-down: Left (the Set pull-down) or Right (the Quit
// pull-down), otherwise Leave.
MenuOutcome HelpMenu(SettingsContext& ctx);

// The main help screen; its F2, F4, F5 and F9 open their screens and come
// back, F10 shows the mouse list and leaves, any other key or a button
// leaves.
void HelpScreen(SettingsContext& ctx);

// One of the key lists (Alt keys, Ctrl keys, mouse), until a key or a
// button.
void KeyListScreen(Toolkit& tk, KeyList which);

}  // namespace corv
