// The search's inner loop: where in one block of text the pattern matches.
// Two of the pattern's bytes (its rarest, each in either letter case) are
// tested 64 places at a time with vector compares (one compare a probe
// when its two values are one bit apart, as a letter's two cases are);
// only places where both agree are compared in full.
#pragma once

#include <cstddef>
#include <span>

#include "viewer/search_pattern.h"

namespace corv {

inline constexpr size_t kNoMatch = static_cast<size_t>(-1);

// The first place at or after `from` where the pattern matches whole inside
// `block`; kNoMatch when there is none.
size_t FindInBlock(const SearchPattern& pattern, std::span<const uint8_t> block, size_t from);
// The last place where the pattern matches whole inside `block`.
size_t FindLastInBlock(const SearchPattern& pattern, std::span<const uint8_t> block);

}  // namespace corv
