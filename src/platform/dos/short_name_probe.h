// An 8.3 name found in its host directory by asking for it, instead of by
// reading the whole directory. A host name that is an 8.3 name in capitals
// shows as those capitals unless another name of the directory reads the
// same in capitals, and such names differ from it in the case of their
// letters alone; an alias always holds "~". So a name of no "~" whose
// letters exist in one case only stands for that one entry, whatever else
// the directory holds, and asking for each case of its letters tells.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/dos/listing.h"

namespace corv {

// How many host names the 8.3 name `name` (in any case) may be spelled as:
// two for each letter. 0 when `name` is no 8.3 name, or holds "~" (an
// alias, or a name an alias might be taken for).
uint64_t ShortNameSpellings(std::string_view name);

struct ProbedEntry {
  std::string hostName;
  EntryType type = EntryType::Unknown;
};

// The one entry of the host directory open as `dirFd` spelled as `name`
// in some case; nullopt when none is or several are, when `name` is no
// name ShortNameSpellings counts, or when the host cannot say.
std::optional<ProbedEntry> ProbeShortName(int dirFd, std::string_view name);

}  // namespace corv
