// What every part of the file browser works with: the toolkit (and through
// it the PC and the settings record), the DOS layer and the run's shared
// state. The program object owns all three; the browser holds references.
#pragma once

#include "platform/dos/dos.h"
#include "screen/toolkit.h"
#include "record/run_state.h"

namespace corv {

struct BrowserContext {
  Toolkit& tk;
  Dos& dos;
  RunState& run;

  SettingsRecord& settings() { return tk.settings(); }
};

}  // namespace corv
