// Finding every line feed of a stretch of text at once, sixty-four bytes a
// step, so the lines between them can be taken one after the other
// without each line's start waiting on the search for the last one's end.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "print/text/text_controls.h"

namespace corv {

// Line feeds one step can add past the count it reports (its stores are
// whole): room to leave at the end of the offsets.
inline constexpr size_t kLineFeedSlack = 4;

// How many bits of x are set, in a few steps of plain arithmetic, for
// processors that may lack an instruction for it.
inline size_t SetBits(uint64_t x) {
  x -= (x >> 1) & 0x5555555555555555ULL;
  x = (x & 0x3333333333333333ULL) + ((x >> 2) & 0x3333333333333333ULL);
  x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
  return static_cast<size_t>((x * 0x0101010101010101ULL) >> 56);
}

// The bits of p[0, 64) that are line feeds, bit i for p[i].
inline uint64_t LineFeedBits(const uint8_t* p) {
#if defined(__SSE2__)
  const __m128i lineFeed = _mm_set1_epi8(static_cast<char>(text::kLineFeed));
  uint64_t bits = 0;
  for (size_t i = 0; i < 4; ++i) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i * 16));
    bits |= uint64_t{static_cast<uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, lineFeed)))}
            << (i * 16);
  }
  return bits;
#else
  uint64_t bits = 0;
  for (size_t i = 0; i < 64; ++i) {
    bits |= uint64_t{p[i] == text::kLineFeed} << i;
  }
  return bits;
#endif
}

// The offsets of the line feeds in p[from, to), in order, after the
// `count` already in `at`, which has room for kLineFeedSlack more than
// there are line feeds; returns the new count. Reads p[from, to) rounded
// up to a whole 64 bytes.
// kCountInstruction: the caller is built for processors that count bits
// in one instruction.
template <bool kCountInstruction>
[[gnu::always_inline]] inline size_t FindLineFeeds(const uint8_t* p, size_t from, size_t to,
                                                   uint16_t* at, size_t count) {
  for (size_t base = from; base < to; base += 64) {
    uint64_t bits = LineFeedBits(p + base);
    if (to - base < 64) {
      bits &= (uint64_t{1} << (to - base)) - 1;
    }
    const size_t found =
        kCountInstruction ? static_cast<size_t>(std::popcount(bits)) : SetBits(bits);
    // Four offsets are stored whatever the count (most steps hold fewer),
    // so the usual step has no branch on how many there are.
    for (size_t k = 0; k < kLineFeedSlack; ++k) {
      at[count + k] = static_cast<uint16_t>(base + static_cast<size_t>(std::countr_zero(bits)));
      bits &= bits - 1;
    }
    for (size_t k = kLineFeedSlack; bits != 0; ++k) {
      at[count + k] = static_cast<uint16_t>(base + static_cast<size_t>(std::countr_zero(bits)));
      bits &= bits - 1;
    }
    count += found;
  }
  return count;
}

}  // namespace corv
