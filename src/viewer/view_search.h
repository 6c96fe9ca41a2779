// The viewer's search: / forward and ? backward ask for a pattern on the
// key line (a plain text, or an extended regular expression: find_pattern.h),
// n repeats the last search in its direction and N in the other. The match
// a search goes to is the current one: while it is on screen the next
// search starts after it (or, backward, before it); otherwise a forward
// search starts after the top line, a backward one before it; neither
// wraps. The line of a match not yet on screen goes on top; every match on
// screen shows in the MARK colour while its pattern is current, the
// current match in HIGHLITE. A pattern that is no expression says why on
// row 24.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "viewer/find_pattern.h"

namespace corv {

class Toolkit;
class TextView;

enum class SearchWay : uint8_t { Forward, Backward };

// What a search left for the viewer's loop to do.
enum class SearchOutcome : uint8_t {
  Unchanged,  // Esc, or no pattern yet: the key line is back, the view as it was
  Repaint,    // found: the view moved or shows the new matches
  NotFound,   // "Pattern not found" (or why the pattern is none) is on row 24 until the next key
};

class ViewSearch {
 public:
  // The prompt, then the search; an empty entry repeats the last pattern.
  SearchOutcome Ask(Toolkit& tk, TextView& view, SearchWay way);
  // n (`reverse` false) and N.
  SearchOutcome Repeat(Toolkit& tk, TextView& view, bool reverse);

 private:
  SearchOutcome Run(Toolkit& tk, TextView& view, const std::u32string& typed, SearchWay way);

  std::u32string lastTyped_;
  SearchWay lastWay_ = SearchWay::Forward;
  std::optional<FindPattern> pattern_;  // the current one, whose matches are marked
};

}  // namespace corv
