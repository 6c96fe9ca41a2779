// One file of a copy or move: from the source opened for reading to a
// complete destination with the source's date, or no destination at all.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fileops/file_ops.h"

namespace corv::fileops {

// How one entry of the operation ended.
enum class FileOutcome : uint8_t {
  Done,          // copied (or moved) completely
  Skipped,       // left as it was; the operation goes on
  NoRoom,        // the destination's disk was full; the operation goes on
  SourceKept,    // moved by a copy, but the source changed meanwhile and stays
  EndOperation,  // the operation ends here
};

// A source that cannot be opened for reading (or is gone): the user is
// asked whether the next file follows. `source` is a DOS name, in the
// current directory when it is bare; the question names its host path.
FileOutcome SourceUnreadable(BrowserContext& ctx, std::string_view source, DosError error);
// The host's path of a source as messages show it.
std::string ShownSource(Dos& dos, std::string_view source);

// Copies `source` (a name in the current directory) to `destination` (a
// host name in a directory) through the host's copy, in steps between
// which the status row shows how far it has got and Esc abandons the file.
// The copy is written under a hidden name beside the destination and takes
// its name once whole, so a file that was there stays until then; every
// failure removes what was written. The source is only ever read. On Done,
// `copiedVersion` (when given) is the version of the source that was
// copied, as it was when the copy began; it stays empty when that cannot
// be told.
FileOutcome CopyOneFile(BrowserContext& ctx, CopyMode mode, std::string_view source,
                        const HostEntryName& destination,
                        std::optional<FileVersion>* copiedVersion = nullptr);

// One entry (a name in the current directory) into the directory
// `directory`, under the source's own host name: "Meeting notes.txt"
// arrives as "Meeting notes.txt" (and shows there under an alias of its
// own), not as its alias here. A move goes by a rename where the drive
// allows it (into a trash can, wherever the host can rename it there),
// else by a copy and the source's delete once the copy is whole. Into a
// trash can the entry's record is written first, under a name of its own
// there (so nothing in the can is ever replaced), and taken back when the
// entry does not get in.
FileOutcome TransferEntry(BrowserContext& ctx, CopyMode mode, bool sameDrive, std::string_view source,
                          std::string_view directory);

}  // namespace corv::fileops
