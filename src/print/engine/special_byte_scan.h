// Finding the bytes the line formatter must look at one by one (control
// characters and 0xFF) eight bytes at a time, so runs of ordinary text are
// copied whole.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace corv {

// The offset of the first byte in p[0, n) that is below 0x20 or is 0xFF;
// n when there is none.
inline size_t FindSpecialByte(const uint8_t* p, size_t n) {
  static_assert(std::endian::native == std::endian::little, "the scan reads words little-endian");
  constexpr uint64_t kOnes = 0x0101010101010101ULL;
  constexpr uint64_t kHighs = 0x8080808080808080ULL;
  size_t i = 0;
#if defined(__SSE2__)
  // Sixteen bytes at a time: a byte is below 0x20 when the larger of it
  // and 0x1F is 0x1F.
  const __m128i kControlTop = _mm_set1_epi8(0x1F);
  const __m128i kAllOnes = _mm_set1_epi8(static_cast<char>(0xFF));
  for (; i + 16 <= n; i += 16) {
    __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
    __m128i control = _mm_cmpeq_epi8(_mm_max_epu8(x, kControlTop), kControlTop);
    __m128i dropped = _mm_cmpeq_epi8(x, kAllOnes);
    if (int m = _mm_movemask_epi8(_mm_or_si128(control, dropped))) {
      return i + static_cast<size_t>(std::countr_zero(static_cast<unsigned>(m)));
    }
  }
#endif
  for (; i + 8 <= n; i += 8) {
    uint64_t x;
    std::memcpy(&x, p + i, 8);
    // A byte below 0x20 borrows out of its own high bit; so does a byte of
    // 0xFF once inverted to zero. Borrows only run upward, so the lowest
    // flagged byte is a real one.
    uint64_t below = (x - 0x20 * kOnes) & ~x & kHighs;
    uint64_t allOnes = (~x - kOnes) & x & kHighs;
    if (uint64_t m = below | allOnes) {
      return i + static_cast<size_t>(std::countr_zero(m) >> 3);
    }
  }
  for (; i < n; ++i) {
    if (p[i] < 0x20 || p[i] == 0xFF) {
      return i;
    }
  }
  return n;
}

// Copies the bytes of p up to the first one that FindSpecialByte would
// find, at most `limit` of them, to dst; returns how many. `readable` bytes
// of p may be read (at least `limit`), and dst must have room for limit +
// 16 bytes: whole blocks of sixteen are stored, past the count too.
inline size_t CopyOrdinaryBytes(uint8_t* dst, const uint8_t* p, size_t limit, size_t readable) {
  size_t i = 0;
#if defined(__SSE2__)
  const __m128i kControlTop = _mm_set1_epi8(0x1F);
  const __m128i kAllOnes = _mm_set1_epi8(static_cast<char>(0xFF));
  for (; i < limit && i + 16 <= readable; i += 16) {
    __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), x);
    __m128i control = _mm_cmpeq_epi8(_mm_max_epu8(x, kControlTop), kControlTop);
    __m128i dropped = _mm_cmpeq_epi8(x, kAllOnes);
    if (int m = _mm_movemask_epi8(_mm_or_si128(control, dropped))) {
      i += static_cast<size_t>(std::countr_zero(static_cast<unsigned>(m)));
      return i < limit ? i : limit;
    }
  }
  if (i >= limit) {
    return limit;
  }
#endif
  size_t n = i + FindSpecialByte(p + i, limit - i);
  std::memcpy(dst + i, p + i, n - i);
  return n;
}

}  // namespace corv
