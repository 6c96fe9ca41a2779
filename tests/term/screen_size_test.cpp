// The smallest terminal that shows the PC's screen.
#include "term/screen_size.h"

#include <gtest/gtest.h>

namespace corv {
namespace {

TEST(ScreenSize, AtLeastEightyByTwentyFive) {
  // Sizes are rows, then columns; both limits are inclusive, and one row or column less fails.
  EXPECT_TRUE(BigEnough({25, 80}));
  EXPECT_TRUE(BigEnough({50, 132}));
  EXPECT_FALSE(BigEnough({24, 80}));
  EXPECT_FALSE(BigEnough({25, 79}));
  EXPECT_FALSE(BigEnough({0, 0}));
}

TEST(ScreenSize, MessageNamesBothSizes) {
  // The message gives columns first, so {20, 60} reads as 60 x 20.
  EXPECT_EQ(TooSmallMessage({20, 60}),
            "Corvantis needs a terminal of at least 80 x 25 characters; this one is 60 x 20.");
}

TEST(ScreenSize, MessageWrapsAtBlanks) {
  // The first line takes 58 of the 60 columns; "this" would not fit, and the blank at the break is
  // dropped.
  EXPECT_EQ(WrapText(TooSmallMessage({20, 60}), 60),
            (std::vector<std::string>{"Corvantis needs a terminal of at least 80 x 25 characters;",
                                      "this one is 60 x 20."}));
  EXPECT_EQ(WrapText("abc def", 3), (std::vector<std::string>{"abc", "def"}));
  // A word wider than the line is cut at the width.
  EXPECT_EQ(WrapText("abcdefgh ij", 4), (std::vector<std::string>{"abcd", "efgh", "ij"}));
  EXPECT_EQ(WrapText("anything", 0), std::vector<std::string>{});
}

}  // namespace
}  // namespace corv
