// The printer control-code editor: the seven code strings the print engine
// sends, typed in decimal.
#pragma once

#include "screen/toolkit.h"
#include "record/settings_record.h"

namespace corv {

// The editor screen; returns on Esc or the right button.
void PrinterCodeEditor(Toolkit& tk);

// The entry window for one code string, under its row `itemRow` (10 for
// the Initialize code up to 16 for the End code) of the editor: codes are
// typed one by one, an empty entry ends the string. Esc or the right
// button puts the string back as it was when the window opened.
void EditCodeString(Toolkit& tk, SettingsRecord::Code code, int itemRow);

}  // namespace corv
