// Finding a pattern in a text (text_source.h), forward from a place or
// backward before one, in large blocks; memory stays one block whatever
// the text's size. The viewer's / ? n N run on these, and so can any view
// that hands out its text through a TextSource.
#pragma once

#include <cstdint>

#include "viewer/search_pattern.h"
#include "viewer/text_source.h"

namespace corv {

struct SearchResult {
  ScanEnd end = ScanEnd::NotFound;
  uint64_t at = 0;  // the match's first byte, when found
};

// The first match that starts at or after `from`.
SearchResult FindForward(TextSource& text, const SearchPattern& pattern, uint64_t from,
                         const ScanProgress& progress);
// The last match that ends at or before `before`.
SearchResult FindBackward(TextSource& text, const SearchPattern& pattern, uint64_t before,
                          const ScanProgress& progress);

}  // namespace corv
