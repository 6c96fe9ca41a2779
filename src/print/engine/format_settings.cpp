// Reading the formatter's settings from the record.
#include "print/engine/format_settings.h"

namespace corv {

FormatSettings FormatSettings::From(const SettingsRecord& r) {
  FormatSettings s;
  // Flags are on when their byte is not 0 (the record holds 0 or 1; a
  // damaged one may hold anything).
  s.pmode = r.pmode() <= 3 ? r.pmode() : 0;
  s.pageLength = r.pageLength();
  s.printLines = r.printLines();
  s.headerOff = r.headerOff() != 0;
  s.lineNumbersOn = r.lineNumbersOn() != 0;
  s.filterOn = r.filterOn() != 0;
  s.boxTranslate = r.boxTranslate() != 0;
  s.smartMode = r.smartMode() != 0;
  s.linefeedStrip = r.linefeedStrip() != 0;
  s.trimLeading = r.trimLeading() != 0;
  s.deleteLeftMargin = r.deleteLeftMargin() != 0;

  bool compress = r.compressOn() != 0;
  s.effLeftMargin = compress ? r.compressLeftMargin() : r.leftMargin();
  uint32_t right = compress ? r.compressRightMargin() : r.rightMargin();
  if (right != 0 && s.lineNumbersOn) {
    right = right > kLineNumberColumns ? right - kLineNumberColumns : 0;
  }
  // A right margin that is not beyond the left one leaves no column for
  // text (only a damaged record holds one: the margins prompt keeps the
  // right margin 20 beyond the left); it is taken as no right margin.
  if (right <= s.effLeftMargin) {
    right = 0;
  }
  s.effRightMargin = right;
  s.wrap = right == 0                ? WrapMode::None
           : right < kNarrowestWrap ? WrapMode::NoBreak
                                     : WrapMode::Search;
  return s;
}

}  // namespace corv
