// What the settings and help screens ask of the file screen, which they
// cannot reach themselves: its redraws and its make-directory prompt. The
// shell implements it; each does nothing by default, so a screen can be
// tested on its own.
#pragma once

#include <cstdint>

#include "platform/dos/dos.h"
#include "screen/toolkit.h"
#include "record/run_state.h"
#include "record/settings_record.h"

namespace corv {

class SettingsHooks {
 public:
  virtual ~SettingsHooks() = default;

  virtual void DrawBottomBar() {}  // the file screen's bottom status lines
  virtual void DrawListFrame() {}  // everything around the file list
  // The margins on the file screen's menu bar, for a screen that stands
  // over the rest of the frame.
  virtual void DrawMarginsField() {}
  virtual void MakeDirectory() {}  // F5 on the help screen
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

// Pmode 0 to 3 and round again (P on the settings screen, a click on the
// file screen's "Pmode"); a Pmode out of its range goes to 0.
void NextPmode(SettingsRecord& s);

}  // namespace corv
