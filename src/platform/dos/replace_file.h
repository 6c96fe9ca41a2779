// Replacing a file in one step, the way the settings file is saved.
#pragma once

#include <string_view>

#include "platform/dos/dos.h"

namespace corv {

// Renames `from` over `to`, replacing `to` when it exists, in one step of
// the host file system: a reader sees the old file or the new one, never
// neither. Both must be on the same drive.
DosResult<void> ReplaceFile(Dos& dos, std::string_view from, std::string_view to);

}  // namespace corv
