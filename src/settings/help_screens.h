// The help screens: the Help pull-down, the main help screen with its
// function-key panel, and the three key lists.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "browser/drives_and_dirs.h"
#include "settings/settings_hooks.h"

namespace corv {

// The Help pull-down: Left (the Set pull-down) or Right (the Quit
// pull-down), otherwise Leave.
MenuOutcome HelpMenu(SettingsContext& ctx);

// The main help screen; its F2, F4, F5 and F9 open their screens and come
// back, F10 shows the mouse list and leaves, any other key or a button
// leaves.
void HelpScreen(SettingsContext& ctx);

// One of the key lists (Alt keys, Ctrl keys, mouse), until a key or a
// button.
enum class KeyList : uint8_t { Mouse, Ctrl, Alt };
void KeyListScreen(Toolkit& tk, KeyList which);

// A key list's lines, each on its row of the screen: a key's line names it
// in brackets ("[Alt-B]    Toggle ...").
struct KeyListLine {
  int row;
  std::string_view text;
};
std::span<const KeyListLine> KeyListLines(KeyList which);

}  // namespace corv
