// The file list's quick toggles of settings: the control-character filter
// (Ctrl-F), line numbers (Ctrl-N) and swapped mouse buttons (Ctrl-B).
#pragma once

#include <functional>

#include "screen/toolkit.h"

namespace corv {

// Flips `filterOn`, without a message.
void ToggleFilter(Toolkit& tk);
// Flips `lineNumbersOn`, lets the file screen show its indicator, then says
// so in a box for 0.9 seconds.
void ToggleLineNumbers(Toolkit& tk, const std::function<void()>& showIndicator);
// Flips `mouseReversed` and says so in a box for 0.9 seconds.
void ToggleMouseButtons(Toolkit& tk);

}  // namespace corv
