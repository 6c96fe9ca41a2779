// Lines of a text source (text_source.h): where a line starts, the start of
// line N, the first line at or after a byte offset, and counting line feeds,
// each by reading large blocks and looking for line feeds (which are never
// part of a UTF-8 character). Go to and the search's placing use them.
#pragma once

#include <cstdint>

#include "viewer/text_source.h"

namespace corv {

struct LineResult {
  ScanEnd end = ScanEnd::NotFound;
  uint64_t at = 0;
};

// The first byte of the line that holds byte `pos`.
uint64_t LineStartOf(TextSource& text, uint64_t pos);
// The start of line `n` (1 is the first): after the text's (n-1)th line
// feed; NotFound when it has fewer.
LineResult NthLineStart(TextSource& text, uint64_t n, const ScanProgress& progress);
// The first line that starts at or after `offset`; NotFound when none does
// (a line starts after a line feed, never at the text's end).
LineResult LineStartFrom(TextSource& text, uint64_t offset);
// The line feeds at or after `pos`, counted up to `limit`.
uint64_t LineFeedsFrom(TextSource& text, uint64_t pos, uint64_t limit);
// The start of the line `lines` above the line that starts at `lineStart`
// (0 when there are not so many).
uint64_t LineStartAbove(TextSource& text, uint64_t lineStart, uint64_t lines);

}  // namespace corv
