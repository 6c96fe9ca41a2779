// Placing the view on a line: go to and the search.
#include <algorithm>

#include "screen/toolkit.h"
#include "viewer/text_source.h"
#include "viewer/line_seek.h"
#include "viewer/text_view.h"
#include "viewer/view_layout.h"

namespace corv {

// Moving down line by line reads up to the line feed before `lineStart`
// and shifts the window forward only when a read runs off its end: the
// window then stands at the first step whose 9,216 bytes hold that feed.
void TextView::JumpTo(uint64_t lineStart, std::optional<uint64_t> number) {
  uint64_t offset = 0;
  if (lineStart > kViewBufferBytes) {
    offset = (lineStart - 1 - kViewBufferBytes) / kViewHalfBytes * kViewHalfBytes + kViewHalfBytes;
  }
  if (window.bufferFileOffset != offset) {
    window.LoadAt(offset);
    window.bufferShifted = true;
  }
  topLine = lineStart;
  topLineNumber = number;
  endState = EndState::TextBelow;
  atStart = false;
  ClearTextArea();
}

void TextView::PlaceLine(uint64_t lineStart, std::optional<uint64_t> number) {
  TextSource& text = window.source();
  // The lowest top line that moving down reaches has this many line feeds
  // at or after it.
  const uint64_t feedsBelowLast = static_cast<uint64_t>(screen_.TextRows()) - 1;
  const uint64_t below = LineFeedsFrom(text, lineStart, feedsBelowLast);
  if (below < feedsBelowLast) {
    const uint64_t up = feedsBelowLast - below;
    lineStart = LineStartAbove(text, lineStart, up);
    if (number) {
      number = lineStart == 0 ? 1 : std::max<uint64_t>(*number, up + 1) - up;
    }
  }
  JumpTo(lineStart, number);
}

}  // namespace corv
