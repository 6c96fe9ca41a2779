// The trash view (Alt-T on the file list): every entry of every trash the
// user has, with where it came from, when it was deleted and its size,
// newest first. R puts the entry under the bar back where it was, Del
// deletes it for good, E empties the trash, Esc leaves.
#pragma once

#include <string>

#include "browser/browser_context.h"
#include "platform/trash/trash_entries.h"

namespace corv {

// The screen; the list is read again afterwards when anything changed.
void TrashView(BrowserContext& ctx);

// What the view's row shows of an entry, `width` cells of its path column:
// the host path it came from (a directory's with "/" after it), cut from
// the left; for an entry without a record, where it lies in the trash.
std::string TrashEntryPathText(const TrashEntry& entry, size_t width);

}  // namespace corv
