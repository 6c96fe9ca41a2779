// End: the last screen of the file. Paging down to the end reads the whole
// file; the same view comes straight from the file's tail, because where
// paging leaves the window depends only on the file's size and on where
// its last lines start:
//
// - Paging down stops at the end of the data, which leaves the window at
//   the first multiple of 4,608 whose 9,216 bytes reach past the file's
//   end (0 for a file shorter than the window).
// - One page up from there (the place after the last line feed) steps
//   back over 25 line feeds: the window shifts back to hold the 25th from
//   the end (or goes Home when there are only 24).
// - The line down that follows passes the 24th line feed from the end,
//   shifting the window forward while that one lies past its end.
//
// Both ways leave the window holding the same bytes at the same place and
// the first line at the same byte, so every later move is the same too; a
// test holds them against each other.
#include <algorithm>
#include <span>

#include "screen/screen_keeper.h"
#include "screen/toolkit.h"
#include "viewer/text_view.h"
#include "viewer/view_layout.h"

namespace corv {

namespace {
constexpr uint8_t kLineFeed = 0x0A;

uint64_t HalfBelow(uint64_t offset) { return offset / kViewHalfBytes * kViewHalfBytes; }

// Reads exactly into.size() bytes at `offset`; false when they do not all come.
bool ReadAt(TextSource& text, uint64_t offset, std::span<uint8_t> into) {
  return text.ReadAt(offset, into) == into.size();
}
}  // namespace

void TextView::ShowReadingBox() {
  ScreenKeeper keep(tk_);
  const Attr normal = tk_.settings().NORMAL();
  ClearArea(tk_, view::kReadingBox, normal);
  tk_.DrawFrame();
  WriteIn(tk_, view::kReadingRow, view::kReadingCol, normal, view::kReadingText);
}

void TextView::ViewEndByPaging() {
  uint64_t before = 0;
  do {
    ShowReadingBox();
    endState = EndState::TextBelow;
    before = topLine;
    ViewPageDown();
  } while (endState == EndState::TextBelow && topLine != before);
  if (endState != EndState::PlacedByEnd) {
    ViewPageUp();
    ViewLineDown();
    endState = EndState::PlacedByEnd;
  }
}

bool TextView::PlaceAtEnd() {
  TextSource& text = window.source();
  const uint64_t fileSize = text.Size();
  const size_t feedsToFind = static_cast<size_t>(screen_.TextRows()) + 1;

  // The line feeds from the end: the 24th and the 25th on the 80 x 25
  // screen (a page's rows and one more), read back through the buffer,
  // which is loaded again afterwards.
  std::array<uint8_t, kViewBufferBytes>& scratch = window.Scratch();
  size_t found = 0;
  uint64_t feed24 = 0, feed25 = 0;
  bool readFailed = false;
  for (uint64_t end = fileSize; end > 0 && found < feedsToFind;) {
    const size_t length = static_cast<size_t>(std::min<uint64_t>(kViewBufferBytes, end));
    const uint64_t start = end - length;
    if (!ReadAt(text, start, std::span<uint8_t>(scratch.data(), length))) {
      readFailed = true;
      break;
    }
    for (size_t i = length; i-- > 0 && found < feedsToFind;) {
      if (scratch[i] != kLineFeed) {
        continue;
      }
      if (++found == feedsToFind - 1) {
        feed24 = start + i;
      } else if (found == feedsToFind) {
        feed25 = start + i;
      }
    }
    end = start;
  }
  if (readFailed || found < feedsToFind - 1) {
    window.LoadAt(window.bufferFileOffset);
    return false;
  }

  const uint64_t pagedDown =
      fileSize < kViewBufferBytes ? 0 : HalfBelow(fileSize - kViewBufferBytes) + kViewHalfBytes;
  uint64_t offset = found == feedsToFind ? std::min(pagedDown, HalfBelow(feed25)) : 0;
  while (feed24 >= offset + kViewBufferBytes) {
    offset += kViewHalfBytes;
  }
  window.LoadAt(offset);
  window.bufferShifted = true;
  topLine = feed24 + 1;
  topLineNumber.reset();
  endState = EndState::PlacedByEnd;
  atStart = false;
  scrolledOnce = true;
  ClearTextArea();
  return true;
}

void TextView::ViewEnd() {
  ShowReadingBox();
  if (!PlaceAtEnd()) {
    ViewEndByPaging();
  }
}

}  // namespace corv
