// The message shown at exit when the settings could not be saved.
#pragma once

#include <string_view>

#include "screen/toolkit.h"

namespace corv {

// Says the configuration directory is wrong or write-protected, shows
// `configPath` (the settings file's path as the screen shows it, cut from
// the left to the box) on row 14 and waits for a key or a mouse button.
void BadDataPathMessage(Toolkit& tk, std::string_view configPath);

}  // namespace corv
