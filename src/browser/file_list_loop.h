// The file list's key loop: the cursor, the tags, the toggles, the function
// keys and the mouse on the list, until a command for the main loop comes.
#pragma once

#include "browser/browser_context.h"
#include "browser/list_commands.h"
#include "platform/pc/key.h"

namespace corv {

class FileList;

// The keys the main loop is handed besides the menu-bar letters, Enter and Esc.
inline constexpr uint8_t kPrintRangeChar = 16;  // Ctrl-P: print with a page range
inline constexpr uint8_t kRefreshChar = 18;     // Ctrl-R: read the directory again

// Runs turns of the file list until a key for the main loop comes, and
// returns it: an upper-case V, P, F, X, D, S, H or R (typed, or a click on
// the menu bar; F1 comes as H), Enter (also a click on the entry under the
// bar), Esc (also Q and a click on "Quit"), Ctrl-P or Ctrl-R, as `commands`
// answer for them. Any other key returned was handled and left
// rescanRequested set, so the main loop reads the directory again. The
// menu bar's margins, the page hint and the bottom bar's fields run the
// commands of their keys (F2, Page Down, F8, Tab, Alt-B, ...).
Key FileListLoop(FileList& list, ListCommands& commands);

// What the entry under the cursor is, asked from DOS by the name in its
// cells (which goes into the current-name buffer).
enum class EntryKind : uint8_t { File, Directory, Unreadable };
EntryKind KindUnderCursor(BrowserContext& ctx);
// R on the list: true, after the "Not a Valid Text File!" window, the error
// tone and a pause, when the entry under the cursor is a directory or its
// attributes cannot be read; false for a file, which may be redirected.
bool RedirectRefused(BrowserContext& ctx);

}  // namespace corv
