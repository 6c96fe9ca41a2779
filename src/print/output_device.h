// Which output device a print job goes to: "Lpt1", "Lpt2" or the name the
// user typed, chosen by `deviceSelect`.
#pragma once

#include <string>

#include "platform/dos/dos.h"
#include "shell/settings_record.h"

namespace corv {

// The current device name for `deviceSelect`: 0 "Lpt1", 1 "Lpt2", 2 the
// typed `deviceName`. A stored value above 2 counts as 0.
std::string CurrentDeviceName(const SettingsRecord& settings);

// Selects the next device ((deviceSelect + 1) mod 3), then opens it for
// writing and closes it again without writing (which prints nothing); the
// result of the open is not used. Three calls in a row leave the
// selection as it was.
void SelectNextDevice(Dos& dos, SettingsRecord& settings);

}  // namespace corv
