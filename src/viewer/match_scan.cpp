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

// 32 places at a time with the compiler's vector types: one body, built
// for the processor's wide vectors and for the baseline, the one for this
// processor chosen at the first scan from what the C library found of it
// at its start (asking the processor again at every start costs a print
// from a script more than its scan).
using Bytes32 = uint8_t __attribute__((vector_size(32)));
using Lanes4 = uint64_t __attribute__((vector_size(32)));
constexpr size_t kVectorBytes = 32;

template <int>
[[gnu::always_inline]] inline size_t ScanBody(const SearchPattern& p, const uint8_t* text, size_t start,
                                              size_t starts) {
  const Probes q = ProbesOf(p);
  const Bytes32 a1 = Bytes32{} + q.a1, b1 = Bytes32{} + q.b1;
  const Bytes32 a2 = Bytes32{} + q.a2, b2 = Bytes32{} + q.b2;
  size_t i = start;
  for (; i + kVectorBytes <= starts; i += kVectorBytes) {
    Bytes32 x, y;
    std::memcpy(&x, text + i + q.first, kVectorBytes);
    std::memcpy(&y, text + i + q.second, kVectorBytes);
    const auto hit = Lanes4(((x == a1) | (x == b1)) & ((y == a2) | (y == b2)));
    if ((hit[0] | hit[1] | hit[2] | hit[3]) == 0) {
      continue;
    }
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
  }
  return ScanOneByOne(p, q, text, i, starts);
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
