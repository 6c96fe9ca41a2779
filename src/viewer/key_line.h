// Row 24 of the viewer: the key line, and what it shows in its place for a
// moment: a prompt with its line entry, a message until the next key, the
// progress of a long scan (which Esc stops).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/pc/busy_poll_scope.h"
#include "viewer/text_source.h"

namespace corv {

class Toolkit;

// The key line: the legend over the MARK colour and the file's name.
void ViewKeyLine(Toolkit& tk, std::string_view name);

// Row 24 as a prompt: `prompt` in HIGHLITE, then a line entry of up to
// `maximum` characters in MARK with the text cursor shown, which takes
// characters CP437 lacks too. The text typed, or nothing after Esc.
std::optional<std::u32string> AskOnKeyLine(Toolkit& tk, std::string_view prompt,
                                           uint8_t maximum);

// Row 24 showing `text` in HIGHLITE over the MARK colour, cut to fit.
void ShowOnKeyLine(Toolkit& tk, std::string_view text);

// Hundredths of a second on the PC's clock since `start` (across midnight too).
int32_t HundredthsSince(Toolkit& tk, int32_t start);
int32_t ClockHundredths(Toolkit& tk);

// A long scan's progress on row 24 ("Searching... NN%") once it has taken
// 0.3 s, at most ten times a second; every call takes the keys typed
// meanwhile, and Esc stops the scan. Pass it as the scan's ScanProgress.
class ScanMeter {
 public:
  explicit ScanMeter(Toolkit& tk);
  bool operator()(uint64_t covered, uint64_t total);
  // The meter's text is on row 24 (the key line is to be drawn again).
  bool Shown() const { return shown_; }

 private:
  Toolkit& tk_;
  BusyPollScope everyCheckAsks_;
  int32_t start_;
  std::optional<int32_t> lastShown_;
  bool shown_ = false;
};

}  // namespace corv
