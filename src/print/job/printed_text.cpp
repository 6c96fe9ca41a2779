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

// The offset of the first control byte (below a blank, or DEL) in p[0, n);
// n when there is none. Sixteen bytes at a time where the machine has it.
size_t FindControl(const uint8_t* p, size_t n) {
  size_t i = 0;
#if defined(__SSE2__)
  const __m128i kControlTop = _mm_set1_epi8(0x1F);
  const __m128i kDel = _mm_set1_epi8(0x7F);
  for (; i + 16 <= n; i += 16) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
    const __m128i control = _mm_cmpeq_epi8(_mm_max_epu8(x, kControlTop), kControlTop);
    if (const int m = _mm_movemask_epi8(_mm_or_si128(control, _mm_cmpeq_epi8(x, kDel)))) {
      return i + static_cast<size_t>(std::countr_zero(static_cast<unsigned>(m)));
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

PrintedText::PrintedText(const SettingsRecord& settings, PrintedTextOut& out)
    : codes_(settings), out_(out) {}

DosResult<size_t> PrintedText::Write(std::span<const uint8_t> bytes) {
  if (state_.pendingBytes == 0) {
    Process(bytes, false);
    return bytes.size();
  }
  // A code string was cut off at the end of the last write: it goes on here.
  std::vector<uint8_t> joined(state_.pending.begin(), state_.pending.begin() + state_.pendingBytes);
  joined.insert(joined.end(), bytes.begin(), bytes.end());
  state_.pendingBytes = 0;
  Process(joined, false);
  return bytes.size();
}

void PrintedText::Finish() {
  if (state_.pendingBytes != 0) {
    const std::vector<uint8_t> rest(state_.pending.begin(),
                                    state_.pending.begin() + state_.pendingBytes);
    state_.pendingBytes = 0;
    Process(rest, true);
  }
}

void PrintedText::PageBreak() {
  out_.Text(kLineFeedByte);  // the line under the head ends the page
  out_.PageRule();
  out_.Text(kLineFeedByte);
  state_.afterBreak = true;
}

void PrintedText::Process(std::span<const uint8_t> bytes, bool last) {
  // A consumer that only counts is told how many bytes came, once for each
  // stretch between page breaks, not for every line.
  const bool counting = out_.CountOnly();
  uint64_t counted = 0;
  const auto text = [&](std::span<const uint8_t> run) {
    if (counting) {
      counted += run.size();
    } else {
      out_.Text(run);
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
