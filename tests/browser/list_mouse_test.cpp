// The mouse on the file list: the menu bar, the page hint, the entries and
// the bottom bar.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "browser_scenario.h"

namespace corv {
namespace {

using testing::BrowserScenario;

TEST(ListMouse, ClicksOnTheMenuBarComeBackAsItsLetters) {
  struct Case {
    int col;
    Key key;
  };
  const Case cases[] = {
      {16, CharKey('V')}, {22, CharKey('V')}, {25, CharKey('P')}, {33, CharKey('F')},
      {38, CharKey('X')}, {50, CharKey('D')}, {60, CharKey('S')}, {61, CharKey('H')},
      {70, keys::kEsc},   {78, keys::kEsc},
  };
  TempTree tree;
  tree.File("c/A.TXT");
  BrowserScenario s(tree);
  for (const Case& c : cases) {
    s.host.Click(3, c.col);
    const std::optional<Key> got = s.RunLoop();
    ASSERT_TRUE(got) << c.col;
    EXPECT_EQ(got->ch, c.key.ch) << c.col;
  }
  // The margins' part opens the margins menu and the list goes on.
  s.host.Click(3, 5).Press("v");
  EXPECT_EQ(s.RunLoop(), CharKey('V'));
  EXPECT_EQ(s.actions.calls, std::vector<std::string>{"F2"});
}

TEST(ListMouse, AClickMovesTheBarAndASecondClickIsEnter) {
  TempTree tree;
  tree.File("c/A.TXT").File("c/B.TXT").File("c/C.TXT");
  BrowserScenario s(tree);
  // An empty slot and the row above the list leave the bar.
  s.host.Click(12, 40).Click(4, 60).Click(7, 9).Press("v");
  ASSERT_EQ(s.RunLoop(), CharKey('V'));
  EXPECT_EQ(s.Cursor(), (SlotPos{7, 1}));
  EXPECT_EQ(s.AttrAt(7, 1), s.settings.CURSOR());
  EXPECT_EQ(s.AttrAt(5, 1), s.settings.NORMAL());
  s.host.Click(7, 13);  // the mark cell belongs to the slot too
  EXPECT_EQ(s.RunLoop(), keys::kEnter);
}

TEST(ListMouse, TheRightButtonTagsTheEntryItIsOn) {
  TempTree tree;
  tree.File("c/A.TXT").File("c/B.TXT").File("c/C.TXT");
  BrowserScenario s(tree);
  s.host.Click(6, 3, MouseButton::Right).Press("v");
  ASSERT_TRUE(s.RunLoop());
  EXPECT_EQ(s.MarkOf(5, 1), 0xB3);
  EXPECT_EQ(s.MarkOf(6, 1), 0x11);
  EXPECT_EQ(s.Cursor(), (SlotPos{6, 1}));

  // With autoTagAdvance a held button tags on down the page, at the mouse
  // pace, and stops at the last entry.
  s.settings.autoTagAdvance() = 1;
  const int64_t before = s.host.ElapsedHundredths();
  s.host.Click(5, 3, MouseButton::Right).Press("v");
  ASSERT_TRUE(s.RunLoop());
  EXPECT_EQ(s.MarkOf(5, 1), 0x11);
  EXPECT_EQ(s.MarkOf(6, 1), 0xB3);
  EXPECT_EQ(s.MarkOf(7, 1), 0x11);
  EXPECT_EQ(s.Cursor(), (SlotPos{7, 1}));
  EXPECT_GE(s.host.ElapsedHundredths() - before, 3 * 4);  // three steps at speed 80
}

TEST(ListMouse, TheBottomBarsTargets) {
  struct Case {
    int col;
    const char* call;  // the key the field stands for, or the field that no key does
  };
  const Case cases[] = {
      {1, "F8"},     {8, "NextPmode"},  {20, "ToggleHeader"},
      {50, "Alt-B"}, {76, "Ctrl-N"},    {78, "Ctrl-F"},
  };
  TempTree tree;
  tree.File("c/A.TXT").File("c/B.TXT");
  BrowserScenario s(tree);
  for (const Case& c : cases) {
    s.actions.calls.clear();
    s.host.Click(24, c.col).Press("v");
    ASSERT_EQ(s.RunLoop(), CharKey('V')) << c.col;
    EXPECT_EQ(s.actions.calls, std::vector<std::string>{c.call}) << c.col;
  }
  SettingsRecord& set = s.settings;
  const Attr cursor = set.CURSOR();
  s.host.Click(24, 30).Click(24, 70).Click(24, 72).Click(24, 74).Press("v");
  ASSERT_TRUE(s.RunLoop());
  EXPECT_EQ(s.MarkOf(5, 1), 0x11);  // All Tag Tog
  EXPECT_EQ(s.MarkOf(6, 1), 0x11);
  EXPECT_EQ(set.CURSOR(), cursor ^ 0x80);
  EXPECT_EQ(set.soundOff(), 1);
  EXPECT_EQ(set.autoTagAdvance(), 1);
  EXPECT_EQ(s.AttrAt(24, 74), s.run.indicatorOn);
  // Between the targets nothing happens.
  s.actions.calls.clear();
  s.host.Click(24, 3).Click(24, 41).Click(24, 71).Press("v");
  ASSERT_TRUE(s.RunLoop());
  EXPECT_TRUE(s.actions.calls.empty());
}

TEST(ListMouse, ThePageHintTurnsThePage) {
  TempTree tree;
  for (int i = 0; i < 120; ++i) {
    tree.File("c/F" + std::to_string(1000 + i));
  }
  BrowserScenario s(tree);
  s.host.Click(4, 12).Press("v");  // beside the hint: nothing
  ASSERT_TRUE(s.RunLoop());
  EXPECT_EQ(s.SlotName(5, 1), "F1000");
  s.host.Click(4, 6).Press("v");
  ASSERT_TRUE(s.RunLoop());
  EXPECT_EQ(s.SlotName(5, 1), "F1108");
}

}  // namespace
}  // namespace corv
