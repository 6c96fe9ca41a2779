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

// The picture of Framed(), with `row1` for its top row, in `rows` rows.
std::string Picture(std::string_view row1, int rows = kScreenRows) {
  std::string out = "\n";  // the break after R"(
  for (int row = 0; row < rows; ++row) {
    out += row == 1 ? std::string(row1) : row == 2 ? "  ║Corv║" : row == 3 ? "  ╚════╝" : "";
    if (row + 1 < rows) {
      out += '\n';
    }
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
      {"a blank row after the last", Picture(frame) + "\n", "the picture has 26 rows"},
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

// The box form holds the framed word's rectangle alone.
TEST(GoldenScreen, ABoxMatchesOnlyItsRectangle) {
  const Rect box{1, 2, 3, 7};
  struct Case {
    const char* name;
    std::string picture;
    const char* says;  // empty: the picture matches
  };
  const Case cases[] = {
      {"the box", "\n╔════╗\n║Corv║\n╚════╝", ""},
      {"a cell differs", "\n╔════╗\n║Corp║\n╚════╝", "row 2:"},
      {"a row short", "\n╔════╗\n║Corv║", "the picture has 2 rows, not 3"},
      {"a row wider than the box", "\n╔════╗ \n║Corv║\n╚════╝", "wider than the box"},
  };
  const TextScreen screen = Framed();
  for (const Case& c : cases) {
    const std::string mismatch = BoxMismatch(screen, box, c.picture);
    if (*c.says == 0) {
      EXPECT_EQ(mismatch, "") << c.name;
    } else {
      EXPECT_NE(mismatch.find(c.says), std::string::npos) << c.name << ": " << mismatch;
    }
  }
  // One column to the left the frame is a blank and a corner short.
  EXPECT_NONFATAL_FAILURE(ExpectBox(screen, Rect{1, 1, 3, 6}, "\n╔════╗\n║Corv║\n╚════╝"),
                          "screen  [ ╔════]");
}

}  // namespace
}  // namespace corv::testing
