// The pager keys added beside the viewer's own: each moves as the key of
// the key line it stands for, q leaves as Esc, none of them changes what
// the viewer's own keys do, and S cuts long lines at the right edge.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/pc/screen_text.h"
#include "view_steps.h"

namespace corv::testing {
namespace {

// 200 numbered lines, some of them longer than the screen is wide.
std::string Text() {
  std::string text;
  for (int i = 1; i <= 200; ++i) {
    text += "line " + std::to_string(i);
    if (i % 7 == 0) {
      text += " " + std::string(130, static_cast<char>('a' + i % 26));
    }
    text += '\n';
  }
  return text;
}

// The screens of `steps` after the viewer was taken to line 60.
std::vector<TextScreen> FromLine60(std::vector<std::string> steps) {
  std::vector<std::string> all = GoTo("60");
  all.insert(all.end(), steps.begin(), steps.end());
  return ScreensOf(Text(), all);
}

TEST(PagerKeys, EachMovesAsTheKeyItStandsFor) {
  struct Case {
    std::string pager, own;
  };
  const Case cases[] = {
      {"Space", "PageDown"}, {"f", "PageDown"}, {"Ctrl-F", "PageDown"}, {"b", "PageUp"},
      {"Ctrl-B", "PageUp"},  {"j", "Down"},     {"k", "Up"},            {"G", "End"},
  };
  for (const Case& c : cases) {
    // Twice, so a second press from where the first left acts alike too.
    const std::vector<TextScreen> pager = FromLine60({c.pager, c.pager});
    const std::vector<TextScreen> own = FromLine60({c.own, c.own});
    ASSERT_EQ(pager.size(), own.size());
    for (size_t i = 0; i < pager.size(); ++i) {
      EXPECT_EQ(ScreenDump(pager[i]), ScreenDump(own[i])) << c.pager << " step " << i;
    }
    EXPECT_NE(ScreenDump(pager.back()), ScreenDump(pager[3])) << c.pager << " did not move";
  }
}

TEST(PagerKeys, TheViewersOwnKeysActAsBefore) {
  // Each of the viewer's keys after the pager keys that only toggle (S
  // twice) gives the screens it gives on its own.
  const std::vector<std::vector<std::string>> scripts = {
      {"PageDown"}, {"PageUp"},  {"Down"},   {"Up"},     {"Home"},      {"End"},
      {"v"},        {"F2"},      {"F1"},     {"Right"},  {"Left"},      {"=/line 99", "Enter"},
      {"=?line 3", "Enter"}, {"=/line 1", "Enter", "n", "N"}, {"=g", "=150", "Enter"}, {"="},
  };
  for (const std::vector<std::string>& script : scripts) {
    std::vector<std::string> toggled = {"S", "S"};
    toggled.insert(toggled.end(), script.begin(), script.end());
    const std::vector<TextScreen> plain = FromLine60(script);
    const std::vector<TextScreen> after = FromLine60(toggled);
    EXPECT_EQ(ScreenDump(after.back()), ScreenDump(plain.back())) << script.front();
  }
}

TEST(PagerKeys, QLeavesAsEscDoes) {
  for (const char* key : {"q", "Q"}) {
    ViewerRig v;
    v.tree.File("A.TXT", Text());
    v.host().Press("Down").Press(key).Press("Down").Press("Down");
    v.View("A.TXT");
    EXPECT_EQ(v.host().ScriptLeft(), 2u) << key;
  }
}

TEST(PagerKeys, OnASingleScreenTheMovesDoNothing) {
  const std::vector<TextScreen> s = ScreensOf(Lines(10), {"Space", "b", "j", "k", "G"});
  for (size_t i = 1; i < s.size(); ++i) {
    EXPECT_EQ(ScreenDump(s[i]), ScreenDump(s[0])) << i;
  }
}

TEST(PagerKeys, SCutsLongLinesAtTheEdgeWithAMark) {
  const std::string longLine = "long " + std::string(120, 'x') + "END";
  const std::string exact(80, 'e');
  const std::string text =
      longLine + "\nshort\n" + exact + "\r\n" + "tab\t" + std::string(90, 't') + "\n" + Lines(40);
  const std::vector<TextScreen> s = ScreensOf(text, {"S", "Right", "S", "Left"});
  // Run on as before: the long line's tail on the row below, under "short".
  EXPECT_EQ(RowText(s[0], 1), "short" + std::string(40, 'x') + "END");
  // Chopped: each line on its own row, the mark in column 79 where it goes on.
  EXPECT_EQ(RowText(s[1], 0), longLine.substr(0, 79) + "\xAF");
  EXPECT_EQ(RowText(s[1], 1), "short");
  EXPECT_EQ(RowText(s[1], 2), exact);  // exactly as wide: no mark (the CR ends it)
  EXPECT_EQ(RowText(s[1], 3), "tab     " + std::string(71, 't') + "\xAF");
  EXPECT_EQ(RowText(s[1], 4), "line 1");
  // Right reads on: the tail from column 8, still marked where it goes on.
  EXPECT_EQ(RowText(s[2], 0), longLine.substr(8, 79) + "\xAF");
  // S again: shifted as before, the line cut without a mark.
  EXPECT_EQ(RowText(s[3], 0), longLine.substr(8, 80));
  // Back at column 0: the run-on screen as it was opened.
  EXPECT_EQ(ScreenDump(s[4]), ScreenDump(s[0]));
}

TEST(PagerKeys, ChoppedLinesOfASingleScreenAndAMoveDown) {
  const std::string text = std::string(100, 'a') + "\nb\n";
  const std::vector<TextScreen> s = ScreensOf(text, {"S"});
  EXPECT_EQ(RowText(s[1], 0), std::string(79, 'a') + "\xAF");
  EXPECT_EQ(RowText(s[1], 1), "b");
  const std::vector<TextScreen> d = ScreensOf(Lines(5) + text + Lines(40), {"S", "j"});
  EXPECT_EQ(RowText(d[2], 4), std::string(79, 'a') + "\xAF");
  EXPECT_EQ(RowText(d[2], 5), "b");
}

}  // namespace
}  // namespace corv::testing
