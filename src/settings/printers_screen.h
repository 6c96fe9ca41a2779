// The printers screen (L on the settings screen, Alt-L on the file list):
// the CUPS destinations with their states, which port prints to which, and
// how each is sent to; 1 and 2 connect the printer under the bar to Lpt1 or
// Lpt2, K switches it between raw bytes and PDF pages, T, N and P set the
// PDF job options, J opens the jobs screen, Esc leaves. The jobs screen
// (Alt-J on the file list, J here) lists the jobs, refreshed every second;
// Del or C cancels the job under the bar.
#pragma once

#include "settings/settings_hooks.h"

namespace corv {

void PrintersScreen(SettingsContext& ctx);
void JobsScreen(SettingsContext& ctx);

}  // namespace corv
