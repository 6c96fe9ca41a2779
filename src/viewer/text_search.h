// Finding a pattern in a text (text_source.h), forward from a place or
// backward before one, in large blocks read the cheapest way the text
// offers (in place where it can); memory stays one block whatever the
// text's size. The viewer's / ? n N run on these, and so can any view
// that hands out its text through a TextSource.
#pragma once

#include <cstdint>

#include "viewer/find_pattern.h"
#include "viewer/text_source.h"

namespace corv {

struct SearchResult {
  ScanEnd end = ScanEnd::NotFound;
  uint64_t at = 0;      // the match's first byte, when found
  uint64_t length = 0;  // and its length
};

// The first match that starts at or after `from`.
SearchResult FindForward(TextSource& text, const FindPattern& pattern, uint64_t from,
                         const ScanProgress& progress);
// The last match that starts before `before`; a plain text's last that
// ends at or before it.
SearchResult FindBackward(TextSource& text, const FindPattern& pattern, uint64_t before,
                          const ScanProgress& progress);

}  // namespace corv
