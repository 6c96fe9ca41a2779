// The settings' printer code strings as a reader of the printer byte stream
// finds them: what a character printer acts on rather than prints. Only a
// code that begins with a control byte can be told from text (a code of
// printable characters prints as text on a character printer too); the
// FormFeed code among them ends a page.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "record/settings_record.h"

namespace corv {

// A control byte of the printer byte stream (below a blank, or DEL).
inline bool IsPrinterControl(uint8_t b) { return b < 0x20 || b == 0x7F; }

class PrinterCodes {
 public:
  explicit PrinterCodes(const SettingsRecord& settings);

  // The longest code string that begins `bytes` (length 0: none), and
  // whether `bytes` ends inside a longer one that may yet match.
  struct Match {
    size_t length = 0;
    bool formFeed = false;
    bool partial = false;
  };
  Match MatchAt(std::span<const uint8_t> bytes) const;
  // Whether some code string begins with `b`.
  bool MayBegin(uint8_t b) const { return first_[b]; }

 private:
  std::vector<std::vector<uint8_t>> codes_;  // the FormFeed code first, when it counts
  bool formFeedCode_ = false;                // codes_[0] is the FormFeed code
  std::array<bool, 256> first_{};
};

}  // namespace corv
