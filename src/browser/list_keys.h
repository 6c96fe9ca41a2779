// The file list's own commands that take more than one call of FileList:
// the handlers that the key table (shell/key_table.cpp) binds to keys.
#pragma once

#include <cstdint>

namespace corv {

class FileList;

// The list frame and the status line, as after a page turn or a print mode.
void RedrawFrame(FileList& list);
// Page Down: the next page, then the frame and the status line.
void TurnPage(FileList& list);
// Space: the tag of the entry under the bar, then the bar down one while
// autoTagAdvance is on; nothing on an empty list.
void TagUnderBar(FileList& list);
// 0 to 3: the print mode, shown on the bottom bar.
void SetPmode(FileList& list, uint8_t pmode);
// Ctrl-X: the next sort order, and a full pass to show it.
void NextSortOrder(FileList& list);
// The toggles of the bottom bar's indicators: the cursor's blink (Alt-F,
// the bar repainted), the tag advance (Alt-M) and the sound (Alt-S).
void ToggleCursorBlink(FileList& list);
void ToggleAutoTag(FileList& list);
void ToggleSound(FileList& list);

}  // namespace corv
