// File inspection: what the first bytes of a text file tell about printing
// it (form feeds, tabs, its own left margin, its longest line). The screens
// show the result; the formatter removes the margin found here when
// deleteLeftMargin is on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/dos/dos_error.h"

namespace corv {

class Dos;

// Only this many bytes from the start of a file are examined (one read).
inline constexpr size_t kInspectBytes = 9216;
// fileLeftMargin before anything was measured.
inline constexpr uint16_t kNoMarginMeasured = 1000;

struct InspectionResult {
  bool hasFormFeeds = false;
  bool hasTabs = false;
  // Every examined line that is not empty starts with a blank.
  bool hasLeftMargin = true;
  // The smallest number of leading blanks found.
  uint16_t fileLeftMargin = kNoMarginMeasured;
  // The largest character count of an examined line.
  uint16_t longestLine = 0;

  // The "LONGEST LINE:" figure: one less than the count, held to 1..999.
  uint16_t ShownLongestLine() const;
  friend bool operator==(const InspectionResult&, const InspectionResult&) = default;
};

// Scans the first bytes of a file (only the first kInspectBytes are looked at).
InspectionResult ScanInspection(std::span<const uint8_t> head);

// Opens a file by its DOS name, reads its first bytes and scans them; the
// DOS error when the file cannot be opened or read.
DosResult<InspectionResult> ReadInspection(Dos& dos, std::string_view dosName);

// The same, with the reset values for a file that cannot be opened or read.
InspectionResult InspectDosFile(Dos& dos, std::string_view dosName);

}  // namespace corv
