// The printer mode switches of the print menu. They change the settings
// record only; the new modes are sent at the start of the next job.
#pragma once

#include "record/settings_record.h"

namespace corv {

// Pica, near letter quality and compressed print exclude each other:
// switching one on switches off whichever of the other two is on;
// switching one off changes nothing else.
void TogglePica(SettingsRecord& s);
void ToggleNlq(SettingsRecord& s);
void ToggleCompress(SettingsRecord& s);
void ToggleSpecial(SettingsRecord& s);
// The header block on top of each printed file.
void ToggleHeader(SettingsRecord& s);

}  // namespace corv
