// The viewer on a display larger than 80 x 25: every row but the last for
// text and every column, the key line on the last row, the moves by the
// page of that many rows, the mouse on that key line, a resize while
// viewing, and the 80 x 25 screen given back on leaving.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/pc/screen_text.h"
#include "viewer_rig.h"

namespace corv::testing {
namespace {

constexpr ScreenSize kLarge{40, 120};

// A row of the screen with its trailing blanks cut, at the screen's width.
std::string Row(const TextScreen& s, int row) {
  std::string t = ScreenBytes(s, row, 0, s.Cols());
  t.erase(t.find_last_not_of(' ') + 1);
  return t;
}

// The text rows of `s` (all but the last).
std::vector<std::string> TextRows(const TextScreen& s) {
  std::vector<std::string> rows;
  for (int r = 0; r < s.Rows() - 1; ++r) {
    rows.push_back(Row(s, r));
  }
  return rows;
}

// `count` text rows holding lines `first` to `last`, the rest empty.
std::vector<std::string> Showing(int count, int first, int last) {
  std::vector<std::string> rows(static_cast<size_t>(count));
  for (int n = first; n <= last; ++n) {
    rows[static_cast<size_t>(n - first)] = "line " + std::to_string(n);
  }
  return rows;
}

struct LargeRig : ViewerRig {
  explicit LargeRig(ScreenSize display = kLarge) { rig.pc->screen.SetDisplaySize(display); }
};

TEST(LargeView, EveryRowAndColumnAndTheKeyLineOnTheLast) {
  LargeRig v;
  v.tree.File("A.TXT", Lines(100));
  TextScreen first, paged, end;
  v.host().Capture(first).Press("PageDown").Capture(paged).Press("End").Capture(end);
  v.host().Press("Esc");
  v.View("A.TXT");
  ASSERT_EQ(first.Size(), kLarge);
  EXPECT_EQ(TextRows(first), Showing(39, 1, 39));
  EXPECT_EQ(Row(first, 39).substr(0, 6), " A.TXT");
  EXPECT_EQ(ScreenBytes(first, 39, 19, 8), "[~Esc~~]");
  EXPECT_EQ(first.At(39, 119).attr, kMark);  // the key line's colour to the last column
  EXPECT_EQ(first.At(38, 119).attr, kNormal);
  EXPECT_EQ(TextRows(paged), Showing(39, 40, 78));  // a page is 39 rows
  // The end: the last 38 lines and the bottom row empty, as at 80 x 25.
  EXPECT_EQ(TextRows(end), Showing(39, 63, 100));
}

TEST(LargeView, LongLinesRunOnAndAreCutAtTheLastColumn) {
  LargeRig v;
  const std::string wide(150, 'w');
  v.tree.File("A.TXT", wide + "\nnext\n" + wide + "\n" + Lines(60));
  TextScreen shown, chopped;
  v.host().Capture(shown).Press("S").Capture(chopped).Press("Esc");
  v.View("A.TXT");
  EXPECT_EQ(Row(shown, 0), std::string(120, 'w'));
  EXPECT_EQ(Row(shown, 1), "next" + std::string(26, 'w'));
  EXPECT_EQ(Row(chopped, 0), std::string(119, 'w') + "\xAF");
  EXPECT_EQ(Row(chopped, 1), "next");
  EXPECT_EQ(Row(chopped, 3), "line 1");
}

TEST(LargeView, TheMouseOnTheLastRowsKeyLine) {
  LargeRig v;
  v.tree.File("A.TXT", Lines(100));
  TextScreen pageDown, lineUp;
  v.host().Click(39, 50).Capture(pageDown).Click(39, 42).Capture(lineUp).Click(39, 20);
  v.View("A.TXT");
  EXPECT_EQ(Row(pageDown, 0), "line 40");
  EXPECT_EQ(Row(lineUp, 0), "line 39");
  EXPECT_EQ(v.host().ScriptLeft(), 0u);  // the Esc box left
}

TEST(LargeView, AResizeRepaintsAtTheNewSizeFromTheSameTopLine) {
  LargeRig v;
  v.tree.File("A.TXT", Lines(200));
  struct Step {
    ScreenSize display, screen;
  };
  const std::vector<Step> steps = {
      {{30, 100}, {30, 100}},
      {{25, 80}, {25, 80}},
      {{20, 60}, {25, 80}},  // too small: the screen stays 80 x 25
      {{50, 132}, {50, 132}},
  };
  std::vector<TextScreen> after(steps.size());
  TextScreen down;
  v.host().Press("Down").Capture(down);
  for (size_t i = 0; i < steps.size(); ++i) {
    v.host().ResizeDisplay(steps[i].display).Capture(after[i]);
  }
  v.host().Press("Esc");
  v.View("A.TXT");
  EXPECT_EQ(Row(down, 0), "line 2");
  for (size_t i = 0; i < steps.size(); ++i) {
    const ScreenSize s = steps[i].screen;
    ASSERT_EQ(after[i].Size(), s) << i;
    EXPECT_EQ(TextRows(after[i]), Showing(s.rows - 1, 2, s.rows)) << i;
    EXPECT_EQ(Row(after[i], s.rows - 1).substr(0, 6), " A.TXT") << i;
    // The key line's colour from the first column past the legend's (79).
    EXPECT_EQ(after[i].At(s.rows - 1, 0).attr, kMark) << i;
    EXPECT_EQ(after[i].At(s.rows - 1, s.cols - 1).attr, s.cols > 80 ? kMark : kHighlite) << i;
  }
}

TEST(LargeView, ASingleScreenIsDecidedAgainAtTheNewSize) {
  // 30 lines fit 39 rows; at 80 x 25 they do not, and the paging keys act.
  LargeRig v;
  v.tree.File("A.TXT", Lines(30));
  TextScreen single, refused, small, paged;
  v.host().Capture(single).Press("PageDown").Capture(refused);
  v.host().ResizeDisplay(kStandardScreen).Capture(small).Press("Down").Capture(paged);
  v.host().Press("Esc");
  v.View("A.TXT");
  EXPECT_EQ(TextRows(single), Showing(39, 1, 30));
  EXPECT_EQ(TextRows(refused), Showing(39, 1, 30));
  EXPECT_EQ(TextRows(small), Showing(24, 1, 24));
  EXPECT_EQ(TextRows(paged), Showing(24, 2, 25));
}

TEST(LargeView, LeavingGivesBackTheEightyByTwentyFiveScreen) {
  LargeRig v;
  v.tree.File("A.TXT", Lines(100));
  v.tk().textAttr = kNormal;
  v.tk().WriteAt(0, 0, "the file list's top row");
  const std::string before = ScreenDump(v.Screen());
  v.host().Press("End").Press("Esc");
  v.View("A.TXT");
  EXPECT_EQ(v.Screen().Size(), kStandardScreen);
  // The list's slot is written by View itself: compare everything else.
  EXPECT_EQ(Row(v.Screen(), 0), "the file list's top row");
  EXPECT_EQ(ScreenDump(v.Screen()).substr(0, 200), before.substr(0, 200));
}

TEST(LargeView, AtEightyByTwentyFiveTheScreenIsTheSame) {
  // A display of exactly 80 x 25 and one that is too small give the
  // screens the viewer always gave.
  for (const ScreenSize display : {kStandardScreen, ScreenSize{20, 60}, ScreenSize{24, 200}}) {
    LargeRig v(display);
    ViewerRig plain;
    for (ViewerRig* r : {static_cast<ViewerRig*>(&v), &plain}) {
      r->tree.File("A.TXT", Lines(100) + std::string(300, 'x') + "\n");
    }
    TextScreen a1, a2, b1, b2;
    v.host().Capture(a1).Press("End").Capture(a2).Press("Esc");
    plain.host().Capture(b1).Press("End").Capture(b2).Press("Esc");
    v.View("A.TXT");
    plain.View("A.TXT");
    EXPECT_EQ(a1.Size(), kStandardScreen);
    EXPECT_EQ(ScreenDump(a1), ScreenDump(b1));
    EXPECT_EQ(ScreenDump(a2), ScreenDump(b2));
  }
}

}  // namespace
}  // namespace corv::testing
