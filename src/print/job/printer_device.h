// Which output device a print job goes to ("Lpt1", "Lpt2" or the name the
// user typed, chosen by `deviceSelect`), opening it, and the commands that
// act on the device outside a job: the device-name prompt, a single form
// feed, and the landscape switch.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/dos/dos.h"
#include "platform/dos/dos_file.h"
#include "print/engine/code_strings.h"
#include "print/engine/job_state.h"
#include "screen/toolkit.h"
#include "record/settings_record.h"

namespace corv {

// The current device name for `deviceSelect`: 0 "Lpt1", 1 "Lpt2", 2 the
// typed `deviceName`. A stored value above 2 counts as 0.
std::string CurrentDeviceName(const SettingsRecord& settings);

// Whether a Print started now renders its pages as a PDF document (the
// current device's channel takes PDF, as JobOutput asks of it), asked
// without opening the device for a job.
bool CurrentDeviceTakesPdf(Dos& dos, const SettingsRecord& settings);

// Selects the next device ((deviceSelect + 1) mod 3), then opens it for
// writing and closes it again without writing (which prints nothing); the
// result of the open is not used. Three calls in a row leave the
// selection as it was.
void SelectNextDevice(Dos& dos, SettingsRecord& settings);
// The device cycle of start-up, the print menu and Ctrl-P: three turns,
// which only rebuild the current name.
void RebuildDeviceName(Dos& dos, SettingsRecord& settings);

// Opens the current device for a print job. A named device (deviceSelect
// 2) that cannot be opened is created as a new file; one that opens is
// positioned at its end, so the job's output is appended. When neither
// works: printerStatus = 7, the error tone, and the error.
DosResult<DosFile> OpenOutputDevice(Toolkit& tk, Dos& dos, PrintJobState& job);

// Reads every key typed meanwhile: whether Esc was among them (a wait
// on the device that only Esc ends, the keys dropped).
bool EscAmongKeysTyped(Toolkit& tk);

// Closes the device after a job. A print job's close waits a few seconds
// for the job's end; meanwhile the keyboard is looked at every few
// milliseconds, Esc ends the wait (the job is on its way) and every key
// typed is dropped, so none is left for the screen after the job.
DosResult<void> CloseOutputDevice(Toolkit& tk, Dos& dos, DosFile& device);

// Alt-S on the settings screen: asks for the device name (up to 40
// characters) and stores it as `deviceName`; Esc keeps the old one. The
// selection is not changed.
void DeviceNamePrompt(Toolkit& tk);

// F in the print menu: sends the FormFeed code to the current device
// (appended to a named file; nothing when it cannot be opened), then
// shows "Form Feed sent!" for 0.9 second with the short tone.
void FormFeedCommand(Toolkit& tk, Dos& dos);

// While the laser printer is installed (landscapeAvailable 1) the page
// length follows the orientation, whatever the margins menu set: the main
// loop applies this before every command.
void LaserPageRule(SettingsRecord& settings);

// L in the print menu: only with the laser printer entry installed
// (landscapeAvailable 1), flips landscapeOn and sets the page length to 44
// lines in landscape, 59 in portrait, every line printed.
void ToggleLandscape(SettingsRecord& settings);

}  // namespace corv
