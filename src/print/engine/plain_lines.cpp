// The line formatter's quick way through plain lines. A plain line starts
// with nothing but tabs, holds only ordinary characters (0x20 to 0xFE)
// after them, ends with a line feed after a character that is not a blank,
// fits inside the margins and does not end the page: the character steps
// would expand its tabs whole, copy its text, trim nothing and end it with
// NewLine, so it is formatted in one step with the same bytes and leaves
// the same counters. Any other line goes by the character steps.
//
// The loop is built twice from one body: for the processor's wide vectors
// and for the baseline, the one for this processor chosen at its first use.
#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <limits>

#include "print/engine/line_feed_scan.h"
#include "print/engine/line_formatter.h"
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
// The longest line end (CR LF, the left margin, a line number) that the
// quick way makes; wider margins go by the character steps.
constexpr size_t kTailRoom = 256;
constexpr size_t kShortTail = 32;  // a line end of one whole store
// How much text one look takes in: most lines are shorter, and then the
// look has no branch that depends on their length.
constexpr size_t kLook = 128;
// The most text one call looks through: a run's characters, and the
// longest plain line that starts at its end.
constexpr size_t kMostScan = kCharactersPerPoll + kMostTabs + kLook;

// The compiler's vector types: of 32 bytes where the processor has the
// wide registers, of 16 elsewhere (the width its registers take whole).
struct Wide {
  static constexpr size_t kSize = 32;
  static constexpr bool kCountInstruction = true;
  using Bytes = uint8_t __attribute__((vector_size(32)));
  using Signed = int8_t __attribute__((vector_size(32)));
  using Lanes = uint64_t __attribute__((vector_size(32)));
};
struct Baseline {
  static constexpr size_t kSize = 16;
  static constexpr bool kCountInstruction = false;
  using Bytes = uint8_t __attribute__((vector_size(16)));
  using Signed = int8_t __attribute__((vector_size(16)));
  using Lanes = uint64_t __attribute__((vector_size(16)));
};

// The tabs p starts with, at most 16 (readable: at least 16 bytes).
[[gnu::always_inline]] inline size_t LeadingTabs(const uint8_t* p) {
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

// Copies p[0, kLook) to dst (both with room for kLook bytes) and returns
// whether p[0, n) holds only ordinary characters (none below 0x20, no
// 0xFF); n is below kLook.
template <class V>
[[gnu::always_inline]] inline bool CopyLook(uint8_t* dst, const uint8_t* p, size_t n) {
  using Signed = typename V::Signed;
  // A byte is below 0x20 or is 0xFF when, 0x81 added, it is below -95 as
  // a signed byte: one addition and one comparison. The bytes from n on
  // are masked off by their offsets.
  const Signed firstOrdinary = Signed{} - 95;
  const Signed length = Signed{} + static_cast<int8_t>(n);
  Signed offsets;
  for (size_t i = 0; i < V::kSize; ++i) {
    offsets[i] = static_cast<int8_t>(i);
  }
  Signed found = {};
  for (size_t at = 0; at < kLook; at += V::kSize) {
    typename V::Bytes x;
    std::memcpy(&x, p + at, V::kSize);
    std::memcpy(dst + at, &x, V::kSize);
    const auto shifted = reinterpret_cast<Signed>(x + static_cast<uint8_t>(0x81));
    found |= (shifted < firstOrdinary) & ((offsets + static_cast<int8_t>(at)) < length);
  }
  const auto lanes = reinterpret_cast<typename V::Lanes>(found);
  uint64_t any = 0;
  for (size_t i = 0; i < V::kSize / 8; ++i) {
    any |= lanes[i];
  }
  return any == 0;
}

// Blanks at out, at least `blanks` of them (at most kBlankRoom): the
// four tabs most lines start with at most in one or two stores.
template <class V>
[[gnu::always_inline]] inline void StoreBlanks(uint8_t* out, size_t blanks) {
  constexpr size_t kFew = 32;
  const typename V::Bytes filled = typename V::Bytes{} + kBlank;
  for (size_t i = 0; i < kFew; i += V::kSize) {
    std::memcpy(out + i, &filled, V::kSize);
  }
  if (blanks > kFew) {
    for (size_t i = kFew; i < kBlankRoom; i += V::kSize) {
      std::memcpy(out + i, &filled, V::kSize);
    }
  }
}

// The line end of `tailBytes` bytes from `tail` (kTailRoom of them) at out,
// which has room for kTailRoom.
[[gnu::always_inline]] inline void StoreTail(uint8_t* out, const uint8_t* tail, size_t tailBytes) {
  if (tailBytes <= kShortTail) {
    std::memcpy(out, tail, kShortTail);
  } else {
    std::memcpy(out, tail, tailBytes);
  }
}

}  // namespace

const uint8_t* LineFormatter::FormatPlainLines(const uint8_t* p, const uint8_t* last,
                                               const uint8_t* end) {
  // A line's look reads kLook bytes past its text's start, and the scan
  // reads whole blocks of 64: the stretch scanned leaves room for both.
  // (Asked here, before either loop sets up its registers: after a wrap,
  // in the middle of a line, the answer is most often no.)
  if (static_cast<size_t>(end - p) < kLook + 64 || !AtPlainLineStart()) {
    return p;
  }
  return wideVectors_ ? PlainLinesWide(p, last, end) : PlainLinesBaseline(p, last, end);
}

[[gnu::target(CORV_WIDE_TARGET)]] const uint8_t* LineFormatter::PlainLinesWide(const uint8_t* p,
                                                                     const uint8_t* last,
                                                                     const uint8_t* end) {
  return PlainLines<Wide>(p, last, end);
}

const uint8_t* LineFormatter::PlainLinesBaseline(const uint8_t* p, const uint8_t* last,
                                                 const uint8_t* end) {
  return PlainLines<Baseline>(p, last, end);
}

// Plain lines from p for as long as they come, up to `last` (or past it
// by the end of a line): where the first line that is not plain starts.
// The line feeds of the stretch are found first, all at once; then each
// line between two of them is checked and formatted. Nothing of a line
// waits on the line before it but where its output goes, so the lines
// overlap in the processor.
template <class V>
[[gnu::always_inline]] inline const uint8_t* LineFormatter::PlainLines(const uint8_t* p,
                                                                       const uint8_t* last,
                                                                       const uint8_t* end) {
  const size_t readable = static_cast<size_t>(end - p);
  const size_t stop = static_cast<size_t>(last - p);
  // The line end every line gets: CR LF, the left margin and the number's
  // place.
  const uint32_t left = s_.effLeftMargin;
  const size_t tailBytes = size_t{2} + left + (s_.lineNumbersOn ? kLineNumberColumns : 0);
  if (tailBytes > kTailRoom) {
    return p;
  }
  std::array<uint8_t, kTailRoom> tail;
  // (A store of a known size for the usual short line end.)
  std::memset(tail.data(), kBlank, tailBytes <= kShortTail ? kShortTail : tailBytes);
  tail[0] = kReturn;
  tail[1] = kLineFeed;
  // A line that starts before `last` ends within kMostTabs + kLook bytes
  // of it, or is not plain: the line feeds up to `last` are found first,
  // those past it a block at a time as the last lines need them.
  const size_t span = std::min({readable - kLook - 64, stop + kMostTabs + kLook, kMostScan});
  std::array<uint16_t, kMostScan + kLineFeedSlack> feeds;
  size_t scanned = std::min(span, (stop + 63) & ~size_t{63});
  size_t count = FindLineFeeds<V::kCountInstruction>(p, 0, scanned, feeds.data(), 0);

  // The longest text a line may have beside its tabs' blanks; at the
  // width or past it the line wraps.
  const size_t width = s_.wrap != WrapMode::None ? size_t{s_.effRightMargin - left}
                                                 : std::numeric_limits<size_t>::max();
  // How many more lines end before one ends the page.
  uint64_t linesLeft = std::numeric_limits<uint64_t>::max();
  if (s_.printLines != 0) {
    const uint64_t pageEndsAt = s_.pmode != 0 ? s_.printLines
                                              : std::max(s_.printLines, s_.pageLength);
    const uint64_t count1 = uint64_t{job_.format.pageLineCount} + 1;
    linesLeft = count1 >= pageEndsAt ? 0 : pageEndsAt - count1;
  }
  const uint64_t linesLeftAtStart = linesLeft;

  // Every line starts before `last` and takes at least its line feed.
  uint8_t* const outStart = lines_.Room((stop + 1) * (kBlankRoom + kLook + kTailRoom));
  uint8_t* out = outStart;
  // The counters the lines move, kept here until the last one.
  const bool numbers = s_.lineNumbersOn;
  const uint8_t pmode = s_.pmode;
  uint32_t blankRun = job_.format.blankRun;
  const uint8_t* lastText = nullptr;  // the last character of the last line with text
  size_t start = 0;  // the line's start in p
  for (size_t i = 0; start < stop && linesLeft != 0; ++i) {
    while (i == count && scanned != span) {
      const size_t more = std::min(span, scanned + 64);
      count = FindLineFeeds<V::kCountInstruction>(p, scanned, more, feeds.data(), count);
      scanned = more;
    }
    if (i == count) {
      break;
    }
    const size_t feed = feeds[i];
    if (feed == start) {
      // An empty line: the Pmode keeps it or drops it, as the character
      // steps do. Numbered, it goes by those steps (a trim takes the blank
      // after an empty line's number).
      if (numbers) {
        break;
      }
      start = feed + 1;
      if ((pmode == 2 && blankRun > 1) || (pmode == 3 && blankRun > 0)) {
        continue;
      }
      StoreTail(out, tail.data(), tailBytes);
      out += tailBytes;
      ++blankRun;
      --linesLeft;
      continue;
    }
    const uint8_t* const line = p + start;
    const size_t tabs = LeadingTabs(line);
    const size_t blanks = tabs * kTabWidth;
    const size_t n = feed - start - tabs;  // the text's length, tabs never reach the line feed
    if (tabs > kMostTabs || n == 0 || blanks + n > width || n >= kLook) {
      break;
    }
    const uint8_t* const text = line + tabs;
    StoreBlanks<V>(out, blanks);
    if (!CopyLook<V>(out + blanks, text, n) || text[n - 1] == kBlank) {
      break;
    }
    out += blanks + n;
    StoreTail(out, tail.data(), tailBytes);
    if (numbers) {
      PrintLineNumber(out + 2 + left);
    }
    out += tailBytes;
    lastText = text + n - 1;
    blankRun = 1;
    --linesLeft;
    start = feed + 1;
  }
  if (start == 0) {
    return p;
  }
  lines_.Added(static_cast<size_t>(out - outStart));
  textStart_ = lines_.size();
  if (s_.printLines != 0) {
    job_.format.pageLineCount += static_cast<uint32_t>(linesLeftAtStart - linesLeft);
  }
  if (lastText != nullptr) {
    job_.format.lastChar = *lastText;
    job_.format.pageEmpty = false;
  }
  job_.format.blankRun = blankRun;
  job_.format.afterLineFeed = true;
  return p + start;
}

// Where a line starts: nothing of it formatted yet, at the margin's column,
// with no blanks to skip or kept back, and no joining of a wrapped line.
bool LineFormatter::AtPlainLineStart() const {
  return lines_.size() == textStart_ && job_.format.column == s_.effLeftMargin + 1 &&
         skipLeft_ == 0 && pendingBlanks_ == 0 && !(s_.smartMode && job_.format.wrappedLine);
}

}  // namespace corv
