// The margins and page layout menu: the margins for normal and compressed
// print, the page length and skip, the four line-treatment switches, and
// Reset to the defaults.
#pragma once

#include "screen/toolkit.h"

namespace corv {

// Runs the menu until the user leaves it; the settings change at once. The
// screen, cursor, colour, window, mouse limits and pointer are as before
// afterwards. The file screen's margins on the menu bar are the caller's
// to redraw.
void MarginsMenu(Toolkit& tk);

// Reset: the margins, page layout and switches back to their defaults;
// with the laser printer installed, its page length without a skip.
void ResetPageLayout(SettingsRecord& s);

}  // namespace corv
