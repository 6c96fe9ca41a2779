// Changing where the list looks and changing names in it: the Dir and
// X Drive pull-downs, F5 (make a directory) and Alt-R (rename). All of them
// work on DOS's current drive and directory, the only notion of where the
// list is. What the user types goes to DOS as a name or path on the mapped
// drives, never anywhere else.
#pragma once

#include <cstdint>
#include <string_view>

#include "browser/browser_context.h"
#include "screen/menu_outcome.h"
#include "screen/pull_down.h"

namespace corv {

// The Dir pull-down ("[D] change Dir", "[Esc] Abort") for the entry under
// the cursor, whose name it reads. Left is the X Drive pull-down, Right the
// Set pull-down.
MenuOutcome DirMenu(BrowserContext& ctx);
// Into the entry named by the current-name buffer when it is a directory;
// otherwise asks for a path ("  Enter new path: "), always taken from the
// root of the current drive. A failure sounds the error tone.
void ChangeDirectory(BrowserContext& ctx);
// Into the directory entry `name`: ".." is the parent, "." (the root
// marker) the root. False, with the error tone, when DOS refuses.
bool EnterDirectory(BrowserContext& ctx, std::string_view name);

// The X Drive pull-down: a letter, or the bar and Enter, makes a drive
// current; a drive that does not become current shows "  Drive Error ".
// Left is the File pull-down, Right the Dir pull-down.
MenuOutcome DriveMenu(BrowserContext& ctx);

// F5: asks for a directory name (at most 20 characters) and makes it;
// success sets rescanRequested.
void MakeDirectory(BrowserContext& ctx);
// Alt-R: asks for a new name (at most 65 characters, which may name another
// directory of the drive) for the entry under the cursor; success sets
// rescanRequested, everything else sounds the error tone.
void RenameEntry(BrowserContext& ctx);

}  // namespace corv
