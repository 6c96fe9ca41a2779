// The line formatter's line and page ends: finishing the open line's text,
// NewLine with its page count and the blanks it skips on the next line,
// PageBreak with the page range, WrapLine with its back search, and the
// line numbers.
#include "print/engine/line_formatter.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "print/text/text_controls.h"

namespace corv {
namespace {

using namespace text;
// The line count of a range's first printed page, which follows the
// file's header block on the sheet (a file's own start counts one more).
constexpr uint32_t kRangeLineCountAfterHeader = 5;

// A wrap may break just after these: the line keeps them.
bool IsBreakAfter(uint8_t c) {
  return c == ',' || c == '.' || c == '-' || c == '_' || c >= 0x7B;
}

constexpr size_t kNoBreak = std::numeric_limits<size_t>::max();
// Carried text up to this long waits aside on the stack while a wrap ends
// its line.
constexpr size_t kShortCarry = 128;

// The highest i in [lowest, len) where text[i] is a blank or a character a
// wrap may break after; kNoBreak when there is none. Sixteen bytes at a
// time from the top, since the break is most often a word's length back.
size_t LastBreakByte(const uint8_t* text, size_t lowest, size_t len) {
#if defined(__SSE2__)
  const __m128i blank = _mm_set1_epi8(' ');
  const __m128i comma = _mm_set1_epi8(',');
  const __m128i period = _mm_set1_epi8('.');
  const __m128i hyphen = _mm_set1_epi8('-');
  const __m128i underscore = _mm_set1_epi8('_');
  const __m128i braceUp = _mm_set1_epi8(0x7B);
  while (len - lowest >= 16) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + len - 16));
    const __m128i marks = _mm_or_si128(
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(x, blank), _mm_cmpeq_epi8(x, comma)),
                     _mm_or_si128(_mm_cmpeq_epi8(x, period), _mm_cmpeq_epi8(x, hyphen))),
        _mm_or_si128(_mm_cmpeq_epi8(x, underscore),
                     _mm_cmpeq_epi8(_mm_max_epu8(x, braceUp), x)));
    if (const unsigned m = static_cast<unsigned>(_mm_movemask_epi8(marks)); m != 0) {
      return len - 16 + static_cast<size_t>(std::bit_width(m) - 1);
    }
    len -= 16;
  }
#endif
  while (len > lowest) {
    const uint8_t b = text[--len];
    if (b == kBlank || IsBreakAfter(b)) {
      return len;
    }
  }
  return kNoBreak;
}

}  // namespace

// The open line's text is finished: blanks kept back are put in, and the
// text goes through the box map if that was left for now.
void LineFormatter::CommitText() {
  EmitPendingBlanks();
  if (mapWhenFinished_) {
    for (size_t i = textStart_; i < lines_.size(); ++i) {
      lines_[i] = box_(lines_[i]);
    }
  }
  textStart_ = lines_.size();
}

// Ends the output line: the page count and any page break, then CR LF, the
// margin and the line number of the next line.
void LineFormatter::NewLine() {
  CommitText();
  job_.format.column = s_.effLeftMargin;
  const bool pageEnds = NewLineEndsPage();
  if (s_.printLines != 0) {
    ++job_.format.pageLineCount;
  }
  if (pageEnds) {
    // Pmode 0 ends the page with the FormFeed code only where the text's
    // own form feed ended it, else with a marker only.
    EndPage(s_.pmode != 0 || job_.format.lastChar == kFormFeed ? PageEnd::FormFeed
                                                               : PageEnd::Marker);
  }
  SkipLeadingBlanks();
  uint32_t left = s_.effLeftMargin;
  uint8_t* out = lines_.Extend(2 + left + (s_.lineNumbersOn ? kLineNumberColumns : 0));
  out[0] = kReturn;
  out[1] = kLineFeed;
  if (left != 0) {
    std::memset(out + 2, kBlank, left);
  }
  if (s_.lineNumbersOn) {
    PrintLineNumber(out + 2 + left);
  }
  textStart_ = lines_.size();
}

void LineFormatter::EndPage(PageEnd end) {
  job_.format.pageLineCount = 0;
  PageBreak(end);
  job_.format.pageEmpty = true;
}

void LineFormatter::PageBreak(PageEnd end) {
  bool rangeStarts = false;
  if (job_.pageNumber + 1 >= job_.startPage()) {
    rangeStarts = job_.suppressOutput;
    job_.suppressOutput = false;
  }
  if (job_.rangeArmed() && job_.lastPage() <= job_.pageNumber) {
    job_.rangeDone = true;  // the page just ended was the range's last
  }
  ++job_.pageNumber;
  hooks_.ShowPageNumber(job_.pageNumber);
  if (rangeStarts) {
    // The first printed page follows the header on the sheet: no form
    // feed between them, and the header's lines count on the page.
    output_.DiscardLines();
    textStart_ = 0;
    if (!s_.headerOff) {
      job_.format.pageLineCount = kRangeLineCountAfterHeader;
    }
  } else if (!job_.suppressOutput) {
    output_.SendFormFeed(end);
  }
  job_.format.lastChar = kFormFeed;
}

void LineFormatter::SkipLeadingBlanks() {
  skipLeft_ = LeadingSkip();
}

// How many leading blanks and tabs a line loses: the file's own left
// margin where it is deleted, or all of them (up to the right margin) when
// leading blanks are trimmed.
uint64_t LineFormatter::LeadingSkip() const {
  uint32_t right = s_.effRightMargin;  // 0: no right margin
  if (s_.deleteLeftMargin && inspection_.hasLeftMargin && inspection_.fileLeftMargin < right) {
    return inspection_.fileLeftMargin;
  }
  if (s_.trimLeading) {
    return right != 0 ? right - 1 : std::numeric_limits<uint64_t>::max();
  }
  return 0;
}

// The column has passed the right margin at character c.
void LineFormatter::WrapLine(uint8_t c) {
  uint32_t left = s_.effLeftMargin;
  if (s_.wrap == WrapMode::NoBreak) {
    // No line break is made; the character is kept and the line runs on.
    job_.format.column = left;
    AppendChar(c);
    return;
  }
  if (c == kBlank) {
    NewLine();  // the blank is not written
    job_.format.wrappedLine = true;
    job_.format.column = left;
    return;
  }
  // Search back over the open line for a break point: before a blank, or
  // just after one of ",.-_" or a character from 0x7B up. The line's first
  // character is never a break point. A word longer than the line finds
  // none and is broken hard at the margin.
  size_t len = lines_.size() - textStart_;
  size_t steps = s_.effRightMargin - left - 1;
  size_t lowest = std::max<size_t>(1, len > steps ? len - steps : 0);
  size_t cut = len;
  size_t resume = len;
  if (const size_t i = LastBreakByte(lines_.data() + textStart_, lowest, len); i != kNoBreak) {
    cut = lines_[textStart_ + i] == kBlank ? i : i + 1;
    resume = i + 1;
  }
  // The carried text waits aside while the line ends: a short one (a
  // word, the usual) in one fixed-size copy on the stack, a longer one in
  // moved_.
  const size_t carried = len - resume;
  std::array<uint8_t, kShortCarry> held;
  const uint8_t* kept = held.data();
  if (carried <= kShortCarry) {
    lines_.Room(kShortCarry);  // the copy reads whole, past the text's end
    std::memcpy(held.data(), lines_.data() + textStart_ + resume, kShortCarry);
  } else {
    moved_.Clear();
    moved_.Append(lines_.data() + textStart_ + resume, carried);
    kept = moved_.data();
  }
  lines_.Truncate(textStart_ + cut);
  NewLine();
  skipLeft_ = 0;  // the carried text starts the new line; it holds no blank
  uint8_t* out = lines_.Room(std::max(carried, kShortCarry) + 1);
  std::memcpy(out, kept, carried <= kShortCarry ? kShortCarry : carried);
  out[carried] = c;
  lines_.Added(carried + 1);
  job_.format.column = left + static_cast<uint32_t>(carried) + 1;
  job_.format.wrappedLine = true;
  // The carried text is formatted again on the new line.
  job_.format.lastChar = c;
  if (job_.format.pageEmpty &&
      (c > kBlank || std::any_of(kept, kept + carried, [](uint8_t b) { return b > kBlank; }))) {
    job_.format.pageEmpty = false;
  }
}

// Five places with leading blanks and one blank. Past 99,999 the count
// goes on and the field shows its last five digits, zeros kept.
void LineFormatter::PrintLineNumber(uint8_t* out) {
  uint32_t n = job_.format.lineNumber++;
  bool keepZeros = n >= 100000;
  n %= 100000;
  for (int i = 4; i >= 0; --i) {
    out[i] = static_cast<uint8_t>('0' + n % 10);
    n /= 10;
  }
  for (int i = 0; i < 4 && !keepZeros && out[i] == '0'; ++i) {
    out[i] = kBlank;
  }
  out[5] = kBlank;
}

}  // namespace corv
