// What the settings and help screens ask of the rest of the program: the
// file screen's redraws and the screens other subsystems own. The shell
// implements it; each does nothing by default, so a screen can be tested
// on its own.
#pragma once

#include <cstdint>

#include "platform/dos/dos.h"
#include "screen/toolkit.h"
#include "shell/run_state.h"
#include "shell/settings_record.h"

namespace corv {

class SettingsHooks {
 public:
  virtual ~SettingsHooks() = default;

  virtual void DrawBottomBar() {}     // the file screen's bottom status lines
  virtual void DrawListFrame() {}     // everything around the file list
  virtual void MarginsMenu() {}       // M on the settings screen, F2 on the help screen
  virtual void MakeDirectory() {}     // F5 on the help screen
  virtual void DeviceNamePrompt() {}  // Alt-S on the settings screen
  // T on the settings screen: the next output device, Lpt1, Lpt2, the
  // named device, Lpt1 again.
  virtual void NextOutputDevice(SettingsRecord& s);
  // P and H on the settings screen: Pmode 0 to 3 and round, the header
  // on or off.
  virtual void NextPmode(SettingsRecord& s);
  virtual void ToggleHeader(SettingsRecord& s);
};

// What the settings screens remember for the whole run.
struct SettingsMemory {
  int screenPointerRow = 12, screenPointerCol = 40;  // where the settings screen's pointer was left
  uint8_t colourItem = 0;                            // the colour editor's item, NORMAL first
};

// What every settings screen works with.
struct SettingsContext {
  Toolkit& tk;
  RunState& run;
  Dos& dos;
  SettingsHooks& hooks;
  SettingsMemory& memory;
  SettingsRecord& settings() { return tk.settings(); }
};

}  // namespace corv
