// How much of a directory's names a listing holds (see Listing).
#pragma once

#include <cstddef>
#include <cstdint>

namespace corv {

// How much of a large directory a listing holds.
struct ListingLimits {
  // More names than this and the directory is held in part.
  size_t held = 98'304;
  // The fewest names a window keeps when a re-read could keep fewer: what
  // a file list shows of a directory and one more, to see that there are
  // more. Between this and `held` is room for names deleted from the
  // window, whose aliases a re-read keeps.
  size_t listed = 65'536;
  // A directory of any size held whole.
  static ListingLimits Whole() { return {SIZE_MAX / 4, SIZE_MAX / 4}; }
};

}  // namespace corv
