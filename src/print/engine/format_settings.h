// The settings the line formatter works with, read from the settings
// record once per chunk. Every byte value of the record gives a usable
// value here: this is where out-of-range values get their meaning.
#pragma once

#include <cstdint>

#include "record/settings_record.h"

namespace corv {

// How lines meet the right margin in force.
enum class WrapMode : uint8_t {
  None,     // no right margin (0, or one that leaves no column for text)
  NoBreak,  // a right margin below 20: lines run on, no break is made
  Search,   // lines wrap on a word boundary found by a back search
};

struct FormatSettings {
  uint8_t pmode = 0;  // 0 to 3; any other value is taken as 0
  uint32_t pageLength = 66;
  uint32_t printLines = 58;  // 0: no paging at all
  bool headerOff = true;
  // The margins in force: the compress margins while compressOn, and the
  // right one narrowed by the six columns of a line number. 0 on the
  // right means no right margin.
  uint32_t effLeftMargin = 0;
  uint32_t effRightMargin = 80;
  WrapMode wrap = WrapMode::Search;
  bool lineNumbersOn = false;
  bool filterOn = false;
  bool boxTranslate = false;
  bool smartMode = true;
  bool linefeedStrip = false;
  bool trimLeading = false;
  bool deleteLeftMargin = false;

  static FormatSettings From(const SettingsRecord& record);
};

// Columns taken by a printed line number: five places and a blank.
inline constexpr uint32_t kLineNumberColumns = 6;
// Below this right margin no line break is made.
inline constexpr uint32_t kNarrowestWrap = 20;

}  // namespace corv
