// The byte counts of row 1: the free space of the drive (eight places) and
// the size of the entry under the cursor (nine places), as fixed fields.
#pragma once

#include <cstdint>
#include <string>

namespace corv {

// The count in `places` places: the count divided by 10,000 in all but the
// last four places with leading blanks (all blank when it is 0), then the
// count modulo 10,000 in four places with leading zeros, so 512 shows as
// blanks and "0512". A count that needs more places than the field has is
// shown in binary units instead, in the same width: one decimal in all but
// two places, a blank and the unit letter ("   465.7 G", "  1.5 T").
std::string ByteCountField(uint64_t count, int places);

inline constexpr int kFreeSpacePlaces = 8;
inline constexpr int kFileSizePlaces = 9;

}  // namespace corv
