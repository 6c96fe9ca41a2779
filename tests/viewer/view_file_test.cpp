// The viewer as the user meets it: its first screen, the single-screen
// rules, the moves by key, End, the characters of the paint, the mouse
// targets, an empty file and leaving.
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "viewer_rig.h"

namespace corv::testing {
namespace {

// The text area's rows, trailing blanks cut.
std::vector<std::string> Rows(const TextScreen& s) {
  std::vector<std::string> rows;
  for (int r = 0; r < 24; ++r) {
    rows.push_back(RowText(s, r));
  }
  return rows;
}

// Rows 0 to 23 holding lines `first` to `last`, the rest empty.
std::vector<std::string> Showing(int first, int last, std::string_view word = "line") {
  std::vector<std::string> rows(24);
  for (int n = first; n <= last; ++n) {
    rows[n - first] = std::string(word) + " " + std::to_string(n);
  }
  return rows;
}

// The key line of A.TXT: the name, then the legend from column 19.
constexpr std::string_view kKeyLineOfATxt =
    " A.TXT             [~Esc~~]  [~Page\xF9Up~] [\x18] [\x19] [~Page\xF9"
    "Dn~]    [~Home~] [~End~]";

TEST(ViewFile, FirstScreenAndKeyLine) {
  ViewerRig v;
  v.tree.File("A.TXT", Lines(40));
  TextScreen first;
  v.host().Capture(first).Press("Esc");
  v.View("A.TXT");
  EXPECT_EQ(Rows(first), Showing(1, 24));
  EXPECT_EQ(first.At(0, 0).attr, kNormal);
  EXPECT_EQ(ScreenBytes(first, 24, 0, 80), kKeyLineOfATxt);
  EXPECT_EQ(first.At(24, 1).attr, kMark);   // the name
  EXPECT_EQ(first.At(24, 19).attr, kHighlite);
  EXPECT_EQ(first.At(24, 27).attr, kMark);  // a blank of the legend
}

TEST(ViewFile, ASingleScreenFileTakesOnlyTheLineEndToggle) {
  // 23 lines ended by line feeds, and 24 whose last has none: each is all
  // on the first screen.
  struct Case {
    std::string text;
    int lines;
  };
  for (const Case& c : {Case{Lines(23), 23}, Case{Lines(24, false), 24}}) {
    ViewerRig v;
    v.tree.File("A.TXT", c.text);
    TextScreen first, moved, marked;
    v.host().Capture(first).Press("Down").Press("PageDown").Press("End").Press("Up").Capture(moved);
    v.host().Press("v").Capture(marked).Press("Esc");
    v.View("A.TXT");
    EXPECT_EQ(Rows(first), Showing(1, c.lines)) << c.lines;
    EXPECT_EQ(Rows(moved), Rows(first)) << c.lines;
    EXPECT_EQ(RowText(marked, 0), "line 1\x11") << c.lines;
    EXPECT_EQ(RowText(marked, c.lines - 1), "line " + std::to_string(c.lines) +
                                                 (c.lines == 23 ? "\x11" : ""))
        << c.lines;
  }
}

TEST(ViewFile, TwentyFourFullLinesAreNoSingleScreen) {
  ViewerRig v;
  v.tree.File("A.TXT", Lines(24));
  TextScreen first, down, refused;
  v.host().Capture(first).Press("Down").Capture(down).Press("PageDown").Capture(refused);
  v.host().Press("Esc");
  v.View("A.TXT");
  EXPECT_EQ(Rows(first), Showing(1, 24));
  EXPECT_EQ(Rows(down), Showing(2, 24));  // the bottom row empty
  EXPECT_EQ(Rows(refused), Showing(2, 24));
}

TEST(ViewFile, EndWithAndWithoutAFinalLineFeed) {
  for (const bool feed : {true, false}) {
    ViewerRig v;
    v.tree.File("A.TXT", Lines(100, feed));
    TextScreen end, up, home;
    v.host().Press("End").Capture(end).Press("Up").Capture(up).Press("Home").Capture(home);
    v.host().Press("Esc");
    v.View("A.TXT");
    // With the feed the last 23 lines and an empty bottom row; without it
    // the last line is on row 23.
    EXPECT_EQ(Rows(end), feed ? Showing(78, 100) : Showing(77, 100)) << feed;
    EXPECT_EQ(Rows(up), feed ? Showing(77, 100) : Showing(76, 99)) << feed;
    EXPECT_EQ(Rows(home), Showing(1, 24)) << feed;
  }
}

TEST(ViewFile, PagingNearTheEndEndsAtTheEnd) {
  // A page down that leaves a dozen rows or fewer on screen is taken on to
  // the end's view.
  ViewerRig v;
  v.tree.File("A.TXT", Lines(30));
  TextScreen paged, again;
  v.host().Press("PageDown").Capture(paged).Press("PageDown").Capture(again).Press("Esc");
  v.View("A.TXT");
  EXPECT_EQ(Rows(paged), Showing(8, 30));
  EXPECT_EQ(Rows(again), Showing(8, 30));  // refused at the end
}

TEST(ViewFile, UpOnTheFirstLineRepaintsTheFirstPage) {
  ViewerRig v;
  v.tree.File("A.TXT", Lines(50));
  TextScreen up, down;
  v.host().Press("Up").Capture(up).Press("Down").Capture(down).Press("Esc");
  v.View("A.TXT");
  EXPECT_EQ(Rows(up), Showing(1, 24));
  EXPECT_EQ(Rows(down), Showing(2, 25));
}

// Lines of 100 bytes: "row 0001" padded to 99 characters and a line feed.
std::string HundredByteLines(int n) {
  std::string text;
  for (int i = 1; i <= n; ++i) {
    std::string line = "row " + std::to_string(i);
    line.resize(99, '.');
    text += line + '\n';
  }
  return text;
}

TEST(ViewFile, BackAndForthAcrossTheWindowStepsShowsTheSameText) {
  ViewerRig v;
  v.tree.File("A.TXT", HundredByteLines(300));
  TextScreen at46, at118, back46, again118;
  for (int i = 0; i < 45; ++i) {
    v.host().Press("Down");
  }
  v.host().Capture(at46).Press("PageDown").Press("PageDown").Press("PageDown").Capture(at118);
  for (int i = 0; i < 72; ++i) {
    v.host().Press("Up");  // back over the steps at 9,216 and 4,608
  }
  v.host().Capture(back46);
  for (int i = 0; i < 72; ++i) {
    v.host().Press("Down");
  }
  v.host().Capture(again118).Press("Esc");
  v.View("A.TXT");
  EXPECT_EQ(RowText(at46, 0).substr(0, 7), "row 46.");
  EXPECT_EQ(RowText(at118, 0).substr(0, 8), "row 118.");
  EXPECT_EQ(ScreenDump(back46), ScreenDump(at46));
  EXPECT_EQ(ScreenDump(again118), ScreenDump(at118));
}

TEST(ViewFile, TheCharactersOfThePaint) {
  struct Case {
    const char* name;
    std::string line;
    bool filter;
    std::string shown;
  };
  const Case cases[] = {
      // A tab goes to the next multiple of 8 of the column counter, which a
      // backspace pulls back.
      {"tab", "ab\tc", false, "ab      c"},
      {"tab after backspace", "abcdefgh\b\tX", false, "abcdefg X"},
      {"backspace overwrites", "ab\bc", false, "ac"},
      {"CR and 0x1A", "a\rb\x1A" "c", false, "abc"},
      {"controls shown", "a\x01" "b\x07" "c", false, "a\x01" "b\x07" "c"},
      {"controls filtered", "a\x01" "b\x07" "c\x1B" "d", true, "abcd"},
      {"backspace at column 0", "\bxy", false, "y"},
  };
  for (const Case& c : cases) {
    ViewerRig v;
    v.rig.settings.filterOn() = c.filter ? 1 : 0;
    v.tree.File("A.TXT", c.line + "\nnext\n");
    TextScreen shown;
    v.host().Capture(shown).Press("Esc");
    v.View("A.TXT");
    EXPECT_EQ(RowText(shown, 0), c.shown) << c.name;
    EXPECT_EQ(RowText(shown, 1), "next") << c.name;
  }
}

TEST(ViewFile, ALongLineRunsOnAndTheNextLineOverwritesIt) {
  ViewerRig v;
  v.tree.File("A.TXT", std::string(100, 'a') + "\nbb\n" + std::string(5000, 'c'));
  TextScreen shown;
  v.host().Capture(shown).Press("Esc");
  v.View("A.TXT");
  EXPECT_EQ(RowText(shown, 0), std::string(80, 'a'));
  EXPECT_EQ(RowText(shown, 1), "bb" + std::string(18, 'a'));
  EXPECT_EQ(RowText(shown, 2), std::string(80, 'c'));
  EXPECT_EQ(RowText(shown, 23), std::string(80, 'c'));
  EXPECT_EQ(RowText(shown, 24).substr(0, 6), " A.TXT");  // drawn over the run-on text
}

TEST(ViewFile, TheKeyLineIsDrawnOverTextThatRunsOntoItsRow) {
  // A long line low on the screen runs on into row 24; every repaint that
  // puts it there draws the key line back over it, also when the paint
  // did not fill the screen (the data ended) and on a single screen,
  // which only V, F1 and F2 repaint.
  const std::string longLine(200, 'x');
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> keys;
  };
  const Case cases[] = {
      {"single screen, last line on row 23 without a feed", Lines(23) + longLine,
       {"v", "v", "F1", "F2"}},
      {"single screen, long line on row 22", Lines(22) + longLine + "\n", {"v", "F1", "F2"}},
      {"End, the last line without a feed", Lines(40) + longLine, {"End", "Up", "Down"}},
  };
  for (const Case& c : cases) {
    ViewerRig v;
    v.tree.File("A.TXT", c.text);
    std::vector<TextScreen> after(c.keys.size());
    for (size_t i = 0; i < c.keys.size(); ++i) {
      v.host().Press(c.keys[i]).Capture(after[i]);
    }
    v.host().Press("Esc");
    v.View("A.TXT");
    for (size_t i = 0; i < c.keys.size(); ++i) {
      EXPECT_EQ(ScreenBytes(after[i], 24, 0, 80), kKeyLineOfATxt)
          << c.name << ", after " << c.keys[i];
      EXPECT_EQ(after[i].At(24, 0).attr, kMark) << c.name << ", after " << c.keys[i];
      EXPECT_EQ(after[i].At(24, 19).attr, kHighlite) << c.name << ", after " << c.keys[i];
    }
    // The text under the key line is the long line's.
    EXPECT_EQ(RowText(after.front(), 23), std::string(80, 'x')) << c.name;
  }
}

TEST(ViewFile, WhatRunsPastTheScreensLastCellIsDroppedToTheLineFeed) {
  // Backspaces past the end do not bring the line back onto the screen.
  ViewerRig v;
  v.tree.File("A.TXT", std::string(2100, 'a') + std::string(300, '\b') + "Z");
  TextScreen shown;
  v.host().Capture(shown).Press("Esc");
  v.View("A.TXT");
  EXPECT_EQ(RowText(shown, 23), std::string(80, 'a'));
}

TEST(ViewFile, F2ShowsTheUserBoxCharactersAndF1TheRealOnes) {
  ViewerRig v;
  v.tree.File("A.TXT", "\xC9\xCD\xBB \xB3\xB0~\x7F\n");
  TextScreen boxed, plain;
  v.host().Press("F2").Capture(boxed).Press("F1").Capture(plain).Press("Esc");
  v.View("A.TXT");
  EXPECT_EQ(RowText(boxed, 0), "+-+ |#~#");
  EXPECT_EQ(RowText(plain, 0), "\xC9\xCD\xBB \xB3\xB0~\x7F");
}

TEST(ViewFile, TheLineEndMarks) {
  ViewerRig v;
  v.tree.File("A.TXT", Lines(40));
  TextScreen marked, unmarked;
  v.host().Press("Down").Press("v").Capture(marked).Press("v").Capture(unmarked).Press("Esc");
  v.View("A.TXT");
  // Page up stops at the first line, so the view ends a page below it.
  EXPECT_EQ(RowText(marked, 0), "line 25\x11");
  EXPECT_EQ(RowText(marked, 15), "line 40\x11");
  EXPECT_EQ(RowText(unmarked, 0), "line 25");
}

TEST(ViewFile, TheKeyLinesTargets) {
  ViewerRig v;
  v.tree.File("A.TXT", Lines(100));
  TextScreen pageDown, lineDown, lineUp, pageUp, end, home, blank;
  v.host().Click(24, 50).Capture(pageDown).Click(24, 46).Capture(lineDown);
  v.host().Click(24, 42).Capture(lineUp).Click(24, 30).Capture(pageUp);
  v.host().Click(24, 74).Capture(end).Click(24, 65).Capture(home).Click(24, 61).Capture(blank);
  v.host().Click(24, 20);  // the Esc box leaves
  v.View("A.TXT");
  EXPECT_EQ(RowText(pageDown, 0), "line 25");
  EXPECT_EQ(RowText(lineDown, 0), "line 26");
  EXPECT_EQ(RowText(lineUp, 0), "line 25");
  EXPECT_EQ(RowText(pageUp, 0), "line 1");
  EXPECT_EQ(Rows(end), Showing(78, 100));
  EXPECT_EQ(Rows(home), Showing(1, 24));
  EXPECT_EQ(Rows(blank), Showing(1, 24));
  EXPECT_EQ(v.host().ScriptLeft(), 0u);
}

TEST(ViewFile, AHeldButtonKeepsScrollingAtTheMousePace) {
  ViewerRig v;
  v.tree.File("A.TXT", Lines(100));
  TextScreen held, end;
  // The loop looks at the mouse again after every step: each further
  // report of the button down is one more pass with it held.
  v.host().MoveMouse(24, 46);
  for (int i = 0; i < 5; ++i) {
    v.host().PressButton();
  }
  v.host().ReleaseButton().Capture(held).Press("End");
  // At the end, holding the down arrow does nothing.
  v.host().MoveMouse(24, 46).PressButton().PressButton().ReleaseButton().Capture(end);
  v.host().Press("Esc");
  const int64_t before = v.host().ElapsedHundredths();
  v.View("A.TXT");
  EXPECT_EQ(RowText(held, 0), "line 6");
  // One pace (0.04 second at the default speed 80) after every step.
  EXPECT_GE(v.host().ElapsedHundredths() - before, 5 * 4);
  EXPECT_EQ(Rows(end), Showing(78, 100));
}

TEST(ViewFile, TheRightButtonLeaves) {
  ViewerRig v;
  v.tree.File("A.TXT", Lines(5));
  v.host().Click(24, 50, MouseButton::Right);
  v.View("A.TXT");
  EXPECT_EQ(v.host().ScriptLeft(), 0u);
}

TEST(ViewFile, LeavingRestoresTheScreenCursorAndMouse) {
  ViewerRig v;
  v.tree.File("A.TXT", Lines(5));
  v.rig.FillPattern();
  v.host().Press("Esc");
  // The list's cell as ViewerRig::View writes it, then the rest as it was.
  v.tk().textAttr = kNormal;
  v.tk().WriteAt(5, 1, "A.TXT       ");
  const std::string before = ScreenDump(v.Screen());
  v.tk().MoveTo(5, 1);
  ViewFile(v.tk(), *v.dos, "A.TXT");
  EXPECT_EQ(ScreenDump(v.Screen()), before);
  EXPECT_EQ(v.tk().cursorRow, 5);
  EXPECT_EQ(v.tk().cursorCol, 1);
  EXPECT_EQ(v.tk().mouseYMin, 3 * 8);  // the file-list area again
  EXPECT_EQ(v.tk().mouseXMax, 78 * 8);
  EXPECT_EQ(v.tk().windowStack().Depth(), 0u);
}

TEST(ViewFile, AnEmptyFileIsSaidSoAndAMissingOneIsLeftSilently) {
  ViewerRig v;
  v.tree.File("EMPTY.TXT", "");
  const int64_t before = v.host().ElapsedHundredths();
  v.View("EMPTY.TXT");
  EXPECT_GE(v.host().ElapsedHundredths() - before, 200);
  EXPECT_EQ(v.host().Tones().size(), 2u);  // the beep
  v.host().ClearTones();
  const int64_t again = v.host().ElapsedHundredths();
  v.View("GONE.TXT");
  EXPECT_LT(v.host().ElapsedHundredths() - again, 10);
  EXPECT_TRUE(v.host().Tones().empty());
  EXPECT_EQ(v.tk().windowStack().Depth(), 0u);
}

TEST(ViewFile, AFileOverFourGibibytesViewsToItsLastLine) {
  ViewerRig v;
  constexpr uint64_t kSize = (5ull << 30) + 12345;
  const std::string head = Lines(30, true, 1);
  std::string tail = Lines(30, true, 1);
  for (size_t at = 0; (at = tail.find("line", at)) != std::string::npos; ++at) {
    tail.replace(at, 4, "tail");
  }
  v.tree.File("BIG.TXT", head);
  {
    const int fd = ::open(v.tree.Path("BIG.TXT").c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::pwrite(fd, tail.data(), tail.size(), static_cast<off_t>(kSize - tail.size())),
              static_cast<ssize_t>(tail.size()));
    ::close(fd);
  }
  TextScreen end, up, home;
  v.host().Press("End").Capture(end).Press("Up").Capture(up).Press("Home").Capture(home);
  v.host().Press("Esc");
  v.View("BIG.TXT");
  EXPECT_EQ(Rows(end), Showing(8, 30, "tail"));
  EXPECT_EQ(Rows(up), Showing(7, 30, "tail"));
  EXPECT_EQ(Rows(home), Showing(1, 24));
}

}  // namespace
}  // namespace corv::testing
