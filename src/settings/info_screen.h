// The information screen: what the program found about the machine and
// where its files are.
#pragma once

#include "platform/dos/dos.h"
#include "screen/toolkit.h"
#include "record/run_state.h"

namespace corv {

enum class InfoWait : uint8_t { ForKey, No };

// Draws the screen; with ForKey waits for a key or a mouse button. Either
// way the window is then restored and the text cursor hidden. Sets
// `colourVga` when the adapter is a VGA showing the colour text screen.
void InfoScreen(Toolkit& tk, RunState& run, const Dos& dos, InfoWait wait);

// The adapter's name as the screen shows it ("VGA", "MDA", "UNKNOWN").
std::string_view AdapterName(AdapterCode code);

}  // namespace corv
