// The whole-screen picture that tests hold a screen against.
#include "support/golden_screen.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>

namespace corv::testing {
namespace {

// A blank screen with a framed word on rows 1 to 3.
TextScreen Framed() {
  TextScreen screen;
  for (int row = 0; row < kScreenRows; ++row) {
    for (int col = 0; col < kScreenCols; ++col) {
      screen.PutChar(row, col, ' ');
    }
  }
  const char* rows[] = {"\xC9\xCD\xCD\xCD\xCD\xBB", "\xBA" "Corv\xBA", "\xC8\xCD\xCD\xCD\xCD\xBC"};
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; rows[r][c] != 0; ++c) {
      screen.PutChar(1 + r, 2 + c, static_cast<uint8_t>(rows[r][c]));
    }
  }
  return screen;
}

std::string Picture(std::string_view row1, int rows = kScreenRows) {
  std::string out = "\n\n";
  out += row1;
  out += "\n  ║Corv║\n  ╚════╝\n";
  for (int row = 4; row < rows; ++row) {
    out += '\n';
  }
  return out;
}

TEST(GoldenScreen, APictureMatchesOnlyItsScreen) {
  const std::string frame = "  ╔════╗";
  struct Case {
    const char* name;
    std::string picture;
    const char* says;  // empty: the picture matches
  };
  const Case cases[] = {
      {"the same, blanks at row ends left out", Picture(frame), ""},
      {"the same, every blank written",
       Picture(frame + std::string(kScreenCols - 8, ' ')), ""},
      {"without the line break after R\"(", Picture(frame).substr(1), "rows, not 25"},
      {"one cell differs", Picture("  ╔═══=╗"), "row 1:"},
      {"a cell drawn where the screen is blank", Picture(frame + "x"), "row 1:"},
      {"a row short", Picture(frame, kScreenRows - 1), "the picture has 24 rows"},
      {"a row too wide", Picture(frame + std::string(kScreenCols, ' ')), "wider than the screen"},
  };
  const TextScreen screen = Framed();
  for (const Case& c : cases) {
    const std::string mismatch = ScreenMismatch(screen, c.picture);
    if (*c.says == 0) {
      EXPECT_EQ(mismatch, "") << c.name;
    } else {
      EXPECT_NE(mismatch.find(c.says), std::string::npos) << c.name << ": " << mismatch;
    }
  }
}

TEST(GoldenScreen, AMismatchFailsTheTestAndShowsBothRows) {
  static const TextScreen screen = Framed();
  EXPECT_NONFATAL_FAILURE(ExpectScreen(screen, Picture("  ╔═══=╗")),
                          "picture [  ╔═══=╗");
  ExpectScreen(screen, Picture("  ╔════╗"));
}

}  // namespace
}  // namespace corv::testing
