// The line formatter's quick way through plain lines. A plain line starts
// with nothing but tabs, holds only ordinary characters (0x20 to 0xFE)
// after them, ends with a line feed after a character that is not a blank,
// fits inside the margins and does not end the page: the character steps
// would expand its tabs whole, copy its text, trim nothing and end it with
// NewLine, so it is formatted in one step with the same bytes and leaves
// the same counters. Any other line goes by the character steps.
#include <bit>
#include <cstring>

#include "print/engine/line_formatter.h"

#include <algorithm>
#include "print/engine/special_byte_scan.h"
#include "print/text/text_controls.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace corv {
namespace {

using namespace text;
constexpr uint32_t kTabWidth = 8;
// At most this many leading tabs make a plain line (one sixteen-byte look).
constexpr size_t kMostTabs = 15;
constexpr size_t kBlankRoom = 128;  // kMostTabs tabs' blanks, in whole stores

// The tabs p starts with, at most 16 (readable: at least 16 bytes).
size_t LeadingTabs(const uint8_t* p) {
#if defined(__SSE2__)
  const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const auto tabs = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, _mm_set1_epi8(kTab))));
  return static_cast<size_t>(std::countr_one(tabs));
#else
  size_t n = 0;
  while (n < 16 && p[n] == kTab) {
    ++n;
  }
  return n;
#endif
}

// How much text one look takes in: most lines are shorter, and then the
// look has no branch that depends on their length.
constexpr size_t kLook = 128;

// Copies p[0, kLook) to dst (both with room for kLook bytes) and returns
// the offset of its first byte below 0x20 or of 0xFF, kLook when none.
size_t CopyLook(uint8_t* dst, const uint8_t* p) {
#if defined(__SSE2__)
  const __m128i controlTop = _mm_set1_epi8(0x1F);
  const __m128i allOnes = _mm_set1_epi8(static_cast<char>(0xFF));
  uint64_t halves[2];
  for (size_t h = 0; h < 2; ++h) {
    uint64_t marks = 0;
#pragma GCC unroll 4
    for (size_t i = 0; i < 4; ++i) {
      const size_t at = h * 64 + i * 16;
      const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + at), x);
      const __m128i special = _mm_or_si128(
          _mm_cmpeq_epi8(_mm_max_epu8(x, controlTop), controlTop), _mm_cmpeq_epi8(x, allOnes));
      marks |= uint64_t{static_cast<uint16_t>(_mm_movemask_epi8(special))} << (i * 16);
    }
    halves[h] = marks;
  }
  return halves[0] != 0   ? static_cast<size_t>(std::countr_zero(halves[0]))
         : halves[1] != 0 ? 64 + static_cast<size_t>(std::countr_zero(halves[1]))
                          : kLook;
#else
  return CopyOrdinaryBytes(dst, p, kLook, kLook);
#endif
}

// kBlankRoom blanks at out.
void StoreBlanks(uint8_t* out) {
#if defined(__SSE2__)
  const __m128i blanks = _mm_set1_epi8(kBlank);
  for (size_t i = 0; i < kBlankRoom; i += 16) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), blanks);
  }
#else
  std::memset(out, kBlank, kBlankRoom);
#endif
}

}  // namespace

// Plain lines from p for as long as they come, up to `last` (or past it
// by the end of a line) and while the output stays below what is written
// out at once: where the first line that is not plain starts.
const uint8_t* LineFormatter::FormatPlainLines(const uint8_t* p, const uint8_t* last,
                                               const uint8_t* end) {
  while (p < last && AtPlainLineStart()) {
    const uint8_t* next = *p == kLineFeed ? FormatEmptyLine(p) : FormatPlainLine(p, end);
    if (next == nullptr) {
      break;
    }
    p = next;
    if (lines_.size() >= kSpillBytes) {
      break;
    }
  }
  return p;
}

// Where a line starts: nothing of it formatted yet, at the margin's column,
// with no blanks to skip or kept back, and no joining of a wrapped line.
bool LineFormatter::AtPlainLineStart() const {
  return lines_.size() == textStart_ && job_.format.column == s_.effLeftMargin + 1 &&
         skipLeft_ == 0 && pendingBlanks_ == 0 && !(s_.smartMode && job_.format.wrappedLine);
}

// The plain line at p, formatted whole: where the next line starts; null
// (and nothing done) when the line at p is not a plain one.
const uint8_t* LineFormatter::FormatPlainLine(const uint8_t* p, const uint8_t* end) {
  const size_t readable = static_cast<size_t>(end - p);
  if (readable < 16) {
    return nullptr;
  }
  const size_t tabs = LeadingTabs(p);
  if (tabs > kMostTabs) {
    return nullptr;
  }
  const size_t blanks = tabs * kTabWidth;
  if (readable - tabs < kLook) {
    return nullptr;
  }
  size_t limit = kLook;
  if (s_.wrap != WrapMode::None) {
    // The text's room on the line, and one more to see what follows it.
    const size_t width = s_.effRightMargin - s_.effLeftMargin;
    if (blanks >= width) {
      return nullptr;
    }
    limit = std::min(limit, width - blanks + 1);
  }
  if (NewLineEndsPage()) {
    return nullptr;
  }
  const uint8_t* text = p + tabs;
  uint8_t* out = lines_.Room(kBlankRoom + kLook);
  StoreBlanks(out);
  const size_t n = CopyLook(out + blanks, text);
  if (n == 0 || n >= limit || text[n] != kLineFeed || text[n - 1] == kBlank) {
    return nullptr;
  }
  lines_.Added(blanks + n);
  NewLine();
  job_.format.column = s_.effLeftMargin + 1;
  job_.format.lastChar = text[n - 1];
  job_.format.blankRun = 1;
  job_.format.afterLineFeed = true;
  job_.format.pageEmpty = false;
  return text + n + 1;
}

// The line feed at p on an empty line, unless it ends the page or the
// line is numbered (a trim takes the blank after an empty line's number):
// the Pmode keeps the line or drops it, as the character steps do.
const uint8_t* LineFormatter::FormatEmptyLine(const uint8_t* p) {
  if (s_.lineNumbersOn || NewLineEndsPage()) {
    return nullptr;
  }
  job_.format.afterLineFeed = true;
  if ((s_.pmode == 2 && job_.format.blankRun > 1) || (s_.pmode == 3 && job_.format.blankRun > 0)) {
    return p + 1;
  }
  NewLine();
  ++job_.format.blankRun;
  ++job_.format.column;
  return p + 1;
}

}  // namespace corv
