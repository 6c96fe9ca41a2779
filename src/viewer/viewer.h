// The text viewer as the rest of the program sees it: the View pull-down,
// the viewer for the file under the file-list cursor, and the mouse
// scroll-speed prompt (Ctrl-S on the file list).
#pragma once

#include <cstdint>

namespace corv {

class Toolkit;
class Dos;

// What the View pull-down was left with; menuSelect is set to match (10
// for the viewer, the neighbours' numbers for Left and Right).
enum class ViewChoice : uint8_t { View, Abort, Left, Right };
ViewChoice ViewMenu(Toolkit& tk);

// Views the file named in the file-list cell at the toolkit's cursor; on
// return the screen, the cursor and the mouse limits are as they were and
// the file is closed.
void ViewFile(Toolkit& tk, Dos& dos);

// Asks for the mouse scroll speed (0 to 100) and keeps it in the settings.
void SetMouseScrollSpeed(Toolkit& tk);

}  // namespace corv
