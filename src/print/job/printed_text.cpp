// Reading the printer byte stream back as text.
#include "print/job/printed_text.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "print/text/text_controls.h"

namespace corv {
namespace {
constexpr uint8_t kLineFeedByte[] = {text::kLineFeed};

#if defined(__SSE2__)
// A bit for each control byte (below a blank, or DEL) of p[0, 16).
unsigned ControlMask16(const uint8_t* p) {
  const __m128i kControlTop = _mm_set1_epi8(0x1F);
  const __m128i kDel = _mm_set1_epi8(0x7F);
  const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const __m128i control = _mm_cmpeq_epi8(_mm_max_epu8(x, kControlTop), kControlTop);
  return static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(control, _mm_cmpeq_epi8(x, kDel))));
}

// How many bits of a 16-bit mask are set, in a few plain operations (the
// machine's own count is not in its base instruction set, and the library
// call for it costs more than the scan).
unsigned BitsSet16(unsigned m) {
  m = m - ((m >> 1) & 0x5555U);
  m = (m & 0x3333U) + ((m >> 2) & 0x3333U);
  m = (m + (m >> 4)) & 0x0F0FU;
  return (m + (m >> 8)) & 0x1FU;
}
#endif

// The offset of the first control byte in p[0, n); n when there is none.
// Sixteen bytes at a time where the machine has it.
size_t FindControl(const uint8_t* p, size_t n) {
  size_t i = 0;
#if defined(__SSE2__)
  for (; i + 16 <= n; i += 16) {
    if (const unsigned m = ControlMask16(p + i)) {
      return i + static_cast<size_t>(std::countr_zero(m));
    }
  }
#endif
  for (; i < n; ++i) {
    if (IsPrinterControl(p[i])) {
      return i;
    }
  }
  return n;
}
}  // namespace

PrintedText::PrintedText(const SettingsRecord& settings, PrintedTextOut& out, bool keepReplaced)
    : codes_(settings), out_(out), keepReplaced_(keepReplaced) {
  stops_[text::kFormFeed] = true;
  for (size_t b = 0; b < stops_.size(); ++b) {
    stops_[b] = stops_[b] || codes_.MayBegin(static_cast<uint8_t>(b));
  }
}

size_t PrintedText::CountStretch(std::span<const uint8_t> bytes, size_t i,
                                 uint64_t& counted) const {
  const uint8_t* p = bytes.data();
  const size_t n = bytes.size();
#if defined(__SSE2__)
  // Line feeds count as text; carriage returns (the other control byte of
  // every line) print nothing. In a block of sixteen bytes with no other
  // control byte, the bytes that print nothing are tallied lane by lane
  // (each lane's tally summed before it can overflow); a block with others
  // has them looked at one by one.
  const __m128i kNone = _mm_setzero_si128();
  // Where a code string begins with one of them, a blank stands in for it
  // here: a blank is no control byte, so it changes nothing below.
  const __m128i feeds =
      _mm_set1_epi8(static_cast<char>(stops_[text::kLineFeed] ? text::kBlank : text::kLineFeed));
  const __m128i returns =
      _mm_set1_epi8(static_cast<char>(stops_[text::kReturn] ? text::kBlank : text::kReturn));
  const __m128i kControlTop = _mm_set1_epi8(0x1F);
  const __m128i kDel = _mm_set1_epi8(0x7F);
  const size_t start = i;
  uint64_t dropped = 0;  // bytes from `start` to `i` that print nothing
  __m128i tally = kNone;
  unsigned tallied = 0;
  const auto sumTally = [&] {
    const __m128i sums = _mm_sad_epu8(tally, kNone);
    dropped += static_cast<uint64_t>(_mm_cvtsi128_si64(sums)) +
               static_cast<uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(sums, sums)));
    tally = kNone;
    tallied = 0;
  };
  for (; i + 16 <= n; i += 16) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
    const __m128i control = _mm_or_si128(
        _mm_cmpeq_epi8(_mm_max_epu8(x, kControlTop), kControlTop), _mm_cmpeq_epi8(x, kDel));
    const __m128i notText = _mm_andnot_si128(_mm_cmpeq_epi8(x, feeds), control);
    const __m128i others = _mm_andnot_si128(_mm_cmpeq_epi8(x, returns), notText);
    if (_mm_movemask_epi8(others) == 0) {
      tally = _mm_sub_epi8(tally, notText);  // each byte that prints nothing adds one
      if (++tallied == 255) {
        sumTally();
      }
      continue;
    }
    sumTally();
    const auto m = static_cast<unsigned>(_mm_movemask_epi8(notText));
    for (unsigned rest = m; rest != 0; rest &= rest - 1) {
      const unsigned at = static_cast<unsigned>(std::countr_zero(rest));
      if (stops_[p[i + at]]) {
        counted += (i + at - start) - dropped - BitsSet16(m & ((1U << at) - 1));
        return i + at;
      }
    }
    dropped += BitsSet16(m);
  }
  sumTally();
  counted += (i - start) - dropped;
#endif
  for (; i < n; ++i) {
    const uint8_t b = p[i];
    if (!IsPrinterControl(b)) {
      ++counted;
    } else if (stops_[b]) {
      return i;
    } else if (b == text::kLineFeed) {
      ++counted;
    }
  }
  return i;
}

template <typename Emit>
size_t PrintedText::PlainStretch(std::span<const uint8_t> bytes, size_t i, Emit&& emit) const {
  const uint8_t* p = bytes.data();
  const size_t n = bytes.size();
  size_t run = i;  // where the text not yet given out starts
  // A control byte found at `at`: false when it stops the stretch.
  const auto control = [&](size_t at) {
    const uint8_t b = p[at];
    if (stops_[b]) {
      return false;
    }
    if (b != text::kLineFeed) {
      if (at > run) {
        emit(bytes.subspan(run, at - run));
      }
      run = at + 1;  // a byte that prints nothing
    }
    return true;
  };
#if defined(__SSE2__)
  for (; i + 16 <= n; i += 16) {
    for (unsigned m = ControlMask16(p + i); m != 0; m &= m - 1) {
      const size_t at = i + static_cast<size_t>(std::countr_zero(m));
      if (!control(at)) {
        if (at > run) {
          emit(bytes.subspan(run, at - run));
        }
        return at;
      }
    }
  }
#endif
  for (; i < n; ++i) {
    if (IsPrinterControl(p[i]) && !control(i)) {
      break;
    }
  }
  if (i > run) {
    emit(bytes.subspan(run, i - run));
  }
  return i;
}

DosResult<size_t> PrintedText::Feed(std::span<const uint8_t> bytes, bool fileText) {
  if (state_.pendingBytes == 0) {
    Process(bytes, false, fileText);
    return bytes.size();
  }
  // A code string was cut off at the end of the last write: it goes on here.
  std::vector<uint8_t> joined(state_.pending.begin(), state_.pending.begin() + state_.pendingBytes);
  joined.insert(joined.end(), bytes.begin(), bytes.end());
  state_.pendingBytes = 0;
  Process(joined, false, fileText);
  return bytes.size();
}

std::span<const char32_t> PrintedText::TakeReplaced(std::span<const uint8_t> text, bool fileText) {
  if (!keepReplaced_ || !fileText || replaced_.Kept() == 0 ||
      std::memchr(text.data(), kReplacementCp437, text.size()) == nullptr) {
    return {};
  }
  taken_.clear();
  for (const uint8_t b : text) {
    if (b == kReplacementCp437) {
      const char32_t c = replaced_.Take();
      taken_.push_back(c == kReplacementChar ? 0 : c);
    }
  }
  return taken_;
}

void PrintedText::Finish() {
  if (state_.pendingBytes != 0) {
    const std::vector<uint8_t> rest(state_.pending.begin(),
                                    state_.pending.begin() + state_.pendingBytes);
    state_.pendingBytes = 0;
    Process(rest, true, false);
  }
}

void PrintedText::PageBreak() {
  out_.Text(kLineFeedByte, {});  // the line under the head ends the page
  out_.PageRule();
  out_.Text(kLineFeedByte, {});
  state_.afterBreak = true;
}

void PrintedText::Process(std::span<const uint8_t> bytes, bool last, bool fileText) {
  // A consumer that only counts is told how many bytes came, once for each
  // stretch between page breaks, not for every line.
  const bool counting = out_.CountOnly();
  uint64_t counted = 0;
  const auto text = [&](std::span<const uint8_t> run) {
    if (counting) {
      counted += run.size();
      PassReplaced(run, fileText);
    } else {
      out_.Text(run, TakeReplaced(run, fileText));
    }
  };
  const auto flush = [&] {
    if (counted != 0) {
      out_.Skip(counted);
      counted = 0;
    }
  };
  size_t i = 0;
  while (i < bytes.size()) {
    // Lines as they come (printed characters and line feeds, the bytes
    // that print nothing left out), up to what needs a closer look: a form
    // feed or the start of a code string. Right after a page break the
    // next line feed is the rule's, so that takes the way below.
    if (!state_.afterBreak) {
      if (counting) {
        const size_t from = i;
        i = CountStretch(bytes, i, counted);
        // Every replacement byte of the stretch is text (none is a control byte).
        PassReplaced(bytes.subspan(from, i - from), fileText);
      } else {
        i = PlainStretch(bytes, i, text);
      }
      if (i == bytes.size()) {
        break;
      }
    }
    // A run of printed characters.
    const size_t end = i + FindControl(bytes.data() + i, bytes.size() - i);
    if (end > i) {
      state_.afterBreak = false;
      text(bytes.subspan(i, end - i));
      i = end;
      continue;
    }
    const uint8_t b = bytes[i];
    if (codes_.MayBegin(b)) {
      const std::span<const uint8_t> rest = bytes.subspan(i);
      const PrinterCodes::Match m = codes_.MatchAt(rest);
      if (m.partial && !last && rest.size() <= state_.pending.size()) {
        std::copy(rest.begin(), rest.end(), state_.pending.begin());
        state_.pendingBytes = rest.size();  // perhaps a code: wait for what follows
        flush();
        return;
      }
      if (m.length > 0) {
        if (m.formFeed) {
          flush();
          PageBreak();
        }
        i += m.length;
        continue;
      }
    }
    ++i;
    switch (b) {
      case text::kLineFeed:
        if (state_.afterBreak) {
          state_.afterBreak = false;  // onto the new page's first line
        } else {
          text(kLineFeedByte);
        }
        break;
      case text::kFormFeed:
        flush();
        PageBreak();
        break;
      default:
        break;  // a carriage return, DEL, or a code byte that prints nothing
    }
  }
  flush();
}

}  // namespace corv
