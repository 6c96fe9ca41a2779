// The header block printed above a file: 78 columns, six lines, CP437 box
// lines around the file name, the date and time printing started and the
// file's own date and time.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "screen/byte_sink.h"
#include "screen/number_format.h"
#include "record/settings_record.h"

namespace corv {

// The file name shown is cut to this many characters.
inline constexpr size_t kHeaderNameMax = 55;

// The page's line count a file starts with when its header block is
// printed above it (without one it starts at 1).
inline constexpr uint32_t kLineCountAfterHeader = 6;

struct HeaderFacts {
  std::string_view fileName;
  // The name is the host's own (its letters as they are), not a DOS name
  // (shown in capitals).
  bool hostSpelling = false;
  UnpackedDate printedAt;  // when printing of the file started
  UnpackedDate fileDate;   // the file's last-write date and time
};

// Puts the six lines, each ended by CR LF, into `out`; every byte passes
// through the box map when boxTranslate is on.
void HeaderBlock(const HeaderFacts& facts, const SettingsRecord& settings, ByteSink out);

}  // namespace corv
