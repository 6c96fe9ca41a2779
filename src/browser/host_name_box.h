// Alt-N: the whole host name of the entry under the bar, which the list
// shows only as its 8.3 name or alias.
#pragma once

#include <string>
#include <string_view>

#include "browser/browser_context.h"

namespace corv {

// The box on rows 1 to 3, over the whole width.
inline constexpr Rect kHostNameBox{1, 0, 3, 79};
inline constexpr int kHostNameRow = 2, kHostNameCol = 2;
// The most characters the box's row holds.
inline constexpr size_t kHostNameRoom = 76;

// A host name (UTF-8) as the box shows it, in CP437: whole when it fits,
// else its start and its end around "...", so the extension stays in view.
std::string HostNameShown(std::string_view hostName);

// Shows the host name of the entry under the bar until the next key or
// button, then puts the screen back. On an empty slot, the root marker or
// "..", the error tone.
void ShowHostName(BrowserContext& ctx);

}  // namespace corv
