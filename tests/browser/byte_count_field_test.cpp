// The byte counts of row 1: eight places of free space, nine of file size,
// and the readable form of counts that do not fit.
#include <gtest/gtest.h>

#include "browser/byte_count_field.h"

namespace corv {
namespace {

TEST(ByteCountField, TwoGroupsOfDigitsOrUnitsInTheSameWidth) {
  struct Case {
    uint64_t count;
    int places;
    const char* shown;
  };
  const Case cases[] = {
      {1234567, 8, " 1234567"},
      {5120, 8, "    5120"},
      {512, 8, "    0512"},
      {0, 8, "    0000"},
      {10000, 8, "   10000"},
      {99999999, 8, "99999999"},
      {100000000, 8, "  95.4 M"},
      {465ull << 30, 8, " 465.0 G"},
      {2ull << 40, 8, "   2.0 T"},
      {~0ull, 8, "  16.0 E"},
      {0, 9, "     0000"},
      {123, 9, "     0123"},
      {12345, 9, "    12345"},
      {999999999, 9, "999999999"},
      {1000000000, 9, "  953.7 M"},
      {3ull << 30, 9, "    3.0 G"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ByteCountField(c.count, c.places), c.shown) << c.count;
  }
}

}  // namespace
}  // namespace corv
