// The vector scan for the pattern's two probe bytes.
#include "viewer/match_scan.h"

#include <algorithm>
#include <cstdint>

#include <cstring>

#include "platform/pc/wide_vectors.h"

namespace corv {
namespace {

// The scan's view of the pattern: where its probes are and what they hold.
struct Probes {
  size_t first, second;
  uint8_t a1, b1, a2, b2;
};

Probes ProbesOf(const SearchPattern& p) {
  return Probes{p.First().offset, p.Second().offset, p.First().values[0], p.First().values[1],
                p.Second().values[0], p.Second().values[1]};
}

bool ProbesAgree(const Probes& q, const uint8_t* at) {
  const uint8_t x = at[q.first], y = at[q.second];
  return (x == q.a1 || x == q.b1) && (y == q.a2 || y == q.b2);
}

// Places `start` to `starts` - 1 one at a time.
size_t ScanOneByOne(const SearchPattern& p, const Probes& q, const uint8_t* text, size_t start,
                    size_t starts) {
  for (size_t i = start; i < starts; ++i) {
    if (ProbesAgree(q, text + i) && p.MatchesAt(text + i)) {
      return i;
    }
  }
  return kNoMatch;
}

// 64 and 32 places at a time with the compiler's vector types: one body, built
// for the processor's wide vectors and for the baseline, the one for this
// processor chosen at the first scan from what the C library found of it
// at its start (asking the processor again at every start costs a print
// from a script more than its scan).
using Bytes32 = uint8_t __attribute__((vector_size(32)));
using Lanes4 = uint64_t __attribute__((vector_size(32)));
constexpr size_t kVectorBytes = 32;

// The first place of the 32 from `i` whose lane bytes in `hit` are set
// (all ones where the probes agree) and where the pattern matches, or
// kNoMatch.
[[gnu::always_inline]] inline size_t FirstMatchAmong(const SearchPattern& p, const uint8_t* text,
                                                     size_t i, const uint64_t (&hit)[4]) {
  for (size_t lane = 0; lane < 4; ++lane) {
    for (uint64_t bits = hit[lane]; bits != 0;) {
      const auto byte = static_cast<size_t>(__builtin_ctzll(bits)) / 8;
      const size_t at = i + lane * 8 + byte;
      if (p.MatchesAt(text + at)) {
        return at;
      }
      bits &= ~(uint64_t{0xFF} << (byte * 8));
    }
  }
  return kNoMatch;
}

// Whether a probe's two values differ in one bit at most: a byte is then
// either of them exactly when it equals their union once that bit is set
// in it, one compare where two would be made ('a' and 'A' differ in 0x20).
constexpr bool OneBitApart(uint8_t a, uint8_t b) {
  const auto apart = static_cast<uint8_t>(a ^ b);
  return (apart & (apart - 1)) == 0;
}

// 64 places a step while they last, so the test for a hit is made once for
// two vectors, and the fewer than 64 left one at a time. `Folded`: both
// probes' values are one bit apart, and each probe is one compare.
template <bool Folded>
[[gnu::always_inline]] inline size_t ScanLoop(const SearchPattern& p, const Probes& q,
                                              const uint8_t* text, size_t start, size_t starts) {
  const Bytes32 a1 = Bytes32{} + q.a1, b1 = Bytes32{} + q.b1;
  const Bytes32 a2 = Bytes32{} + q.a2, b2 = Bytes32{} + q.b2;
  const Bytes32 bit1 = a1 ^ b1, bit2 = a2 ^ b2, both1 = a1 | b1, both2 = a2 | b2;
  size_t i = start;
  for (; i + 2 * kVectorBytes <= starts; i += 2 * kVectorBytes) {
    Bytes32 x, y, u, v;
    std::memcpy(&x, text + i + q.first, kVectorBytes);
    std::memcpy(&y, text + i + q.second, kVectorBytes);
    std::memcpy(&u, text + i + kVectorBytes + q.first, kVectorBytes);
    std::memcpy(&v, text + i + kVectorBytes + q.second, kVectorBytes);
    Lanes4 low, high;
    if constexpr (Folded) {
      low = Lanes4(((x | bit1) == both1) & ((y | bit2) == both2));
      high = Lanes4(((u | bit1) == both1) & ((v | bit2) == both2));
    } else {
      low = Lanes4(((x == a1) | (x == b1)) & ((y == a2) | (y == b2)));
      high = Lanes4(((u == a1) | (u == b1)) & ((v == a2) | (v == b2)));
    }
    const Lanes4 any = low | high;
    if ((any[0] | any[1] | any[2] | any[3]) == 0) {
      continue;
    }
    const uint64_t lowHit[4] = {low[0], low[1], low[2], low[3]};
    if (const size_t at = FirstMatchAmong(p, text, i, lowHit); at != kNoMatch) {
      return at;
    }
    const uint64_t highHit[4] = {high[0], high[1], high[2], high[3]};
    if (const size_t at = FirstMatchAmong(p, text, i + kVectorBytes, highHit); at != kNoMatch) {
      return at;
    }
  }
  return ScanOneByOne(p, q, text, i, starts);
}

template <int>
[[gnu::always_inline]] inline size_t ScanBody(const SearchPattern& p, const uint8_t* text, size_t start,
                                              size_t starts) {
  const Probes q = ProbesOf(p);
  return OneBitApart(q.a1, q.b1) && OneBitApart(q.a2, q.b2)
             ? ScanLoop<true>(p, q, text, start, starts)
             : ScanLoop<false>(p, q, text, start, starts);
}

[[gnu::target("avx2")]] size_t ScanWide(const SearchPattern& p, const uint8_t* text, size_t start,
                                        size_t starts) {
  return ScanBody<1>(p, text, start, starts);
}

size_t ScanBaseline(const SearchPattern& p, const uint8_t* text, size_t start, size_t starts) {
  return ScanBody<0>(p, text, start, starts);
}

size_t Scan(const SearchPattern& p, const uint8_t* text, size_t start, size_t starts) {
  static const bool wide = HasWideVectors();
  return wide ? ScanWide(p, text, start, starts) : ScanBaseline(p, text, start, starts);
}

// Backward scans look at the block's end first, a piece at a time.
constexpr size_t kBackPieceBytes = 64 * 1024;

}  // namespace

size_t FindInBlock(const SearchPattern& pattern, std::span<const uint8_t> block, size_t from) {
  if (pattern.Empty() || !pattern.Findable() || block.size() < pattern.Length()) {
    return kNoMatch;
  }
  const size_t starts = block.size() - pattern.Length() + 1;
  if (from >= starts) {
    return kNoMatch;
  }
  return Scan(pattern, block.data(), from, starts);
}

size_t FindLastInBlock(const SearchPattern& pattern, std::span<const uint8_t> block) {
  if (pattern.Empty() || !pattern.Findable() || block.size() < pattern.Length()) {
    return kNoMatch;
  }
  const size_t starts = block.size() - pattern.Length() + 1;
  for (size_t pieceEnd = starts; pieceEnd > 0;) {
    const size_t pieceStart = pieceEnd > kBackPieceBytes ? pieceEnd - kBackPieceBytes : 0;
    size_t last = kNoMatch;
    for (size_t at = Scan(pattern, block.data(), pieceStart, pieceEnd); at != kNoMatch;
         at = Scan(pattern, block.data(), at + 1, pieceEnd)) {
      last = at;
    }
    if (last != kNoMatch) {
      return last;
    }
    pieceEnd = pieceStart;
  }
  return kNoMatch;
}

}  // namespace corv
