// Sideways by 8 columns (Left, Right), the position on the key line (=),
// the characters CP437 lacks drawn as themselves, and the reading box over
// a paint that a very long first line holds up.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/pc/screen_text.h"
#include "view_steps.h"

namespace corv::testing {
namespace {

TEST(ViewSideways, RowsFromTheShiftedColumnCutAtTheEdge) {
  // A tab still counts from the line's start; a 124-column line shows its
  // tail; a line shorter than the shift shows nothing.
  std::string text = "tabs\there\tand\tthere\n";
  std::string longLine;
  for (int i = 0; i < 124; ++i) {
    longLine += static_cast<char>('a' + i % 26);
  }
  text += longLine + "\nshort\n" + Lines(40);
  const std::vector<TextScreen> s =
      ScreensOf(text, {"Right", "Right", "Right", "Right", "Right", "Right", "Down", "Left",
                       "Left", "Left", "Left", "Left", "Left", "Left"});
  EXPECT_EQ(RowText(s[1], 0), "here    and     there");
  EXPECT_EQ(RowText(s[1], 1), longLine.substr(8, 80));
  EXPECT_EQ(RowText(s[1], 2), "");
  EXPECT_EQ(RowText(s[2], 0), "and     there");
  EXPECT_EQ(RowText(s[6], 1), longLine.substr(48));  // the tail, 76 columns
  EXPECT_EQ(RowText(s[6], 2), "");
  EXPECT_EQ(RowText(s[7], 0), longLine.substr(48));  // a line down keeps the shift
  // Back to 0, and once more Left (nothing to do): the screen as it was
  // opened, a long line running on into the row below.
  EXPECT_EQ(ScreenDump(s[13]), ScreenDump(ScreensOf(text, {"Down"})[1]));
  EXPECT_EQ(ScreenDump(s[14]), ScreenDump(s[13]));
  EXPECT_EQ(RowText(ScreensOf(text, {})[0], 2), "short" + longLine.substr(85));
}

TEST(ViewSideways, ASingleScreenShiftsToo) {
  const std::vector<TextScreen> s = ScreensOf("0123456789abcdef\nx\n", {"Right", "Left"});
  EXPECT_EQ(RowText(s[1], 0), "89abcdef");
  EXPECT_EQ(RowText(s[1], 1), "");
  EXPECT_EQ(ScreenDump(s[2]), ScreenDump(s[0]));
}

TEST(ViewPosition, NameLineOffsetSizeAndPercentOfAFileOver4GiB) {
  ViewerRig v;
  const uint64_t size = (uint64_t{5} << 30) + 100;
  v.tree.Sparse("big file.txt", size);
  {
    std::FILE* f = std::fopen(v.tree.Path("big file.txt").c_str(), "r+b");
    const std::string head = Lines(50);
    std::fwrite(head.data(), 1, head.size(), f);
    const std::string tail = "\n" + Lines(30);
    std::fseek(f, static_cast<long>(size - tail.size()), SEEK_SET);
    std::fwrite(tail.data(), 1, tail.size(), f);
    std::fclose(f);
  }
  TextScreen top, down, end, next;
  v.host().Press("Down").Press("Down").Press("=").Capture(down).Press("End").Press("=").Capture(end);
  v.host().Press("Up").Capture(next).Press("Home").Press("=").Capture(top).Press("Esc");
  v.View("BIGFIL~1.TXT");
  EXPECT_EQ(RowText(down, 24), " big file.txt  line 3  byte 14 of 5368709220  0%");
  // After End the line's number is not known; the offset is.
  const uint64_t last23 = size - (Lines(30).size() - Lines(7).size());
  EXPECT_EQ(RowText(end, 24), " big file.txt  byte " + std::to_string(last23) +
                                  " of 5368709220  99%");
  EXPECT_EQ(RowText(next, 24).substr(0, 8), " BIGFIL~");  // the next key brings the key line back
  EXPECT_EQ(RowText(top, 24), " big file.txt  line 1  byte 0 of 5368709220  0%");
}

TEST(ViewCharacters, WhatCp437LacksIsShownAsItselfWhereItTakesOneCell) {
  // é and ═ are CP437's; —, € and ✓ are drawn as themselves; 日 takes two
  // cells and 0x85 is no character: both stay the replacement.
  const std::string text =
      "Caf\xC3\xA9 \xE2\x95\x90 \xE2\x80\x94 \xE2\x82\xAC \xE2\x9C\x93 \xE6\x97\xA5 \xC2\x85|\n" +
      Lines(3);
  const std::vector<TextScreen> s = ScreensOf(text, {"F2", "F1"});
  EXPECT_EQ(ShownText(s[0], 0, 0, 17), "Caf\xC3\xA9 \xE2\x95\x90 \xE2\x80\x94 \xE2\x82\xAC \xE2\x9C\x93 \xC2\xBF \xC2\xBF|");
  EXPECT_EQ(ScreenBytes(s[0], 0, 0, 17), "Caf\x82 \xCD \xA8 \xA8 \xA8 \xA8 \xA8|");
  EXPECT_EQ(s[0].ShownChar(0, 7), U'\u2014');
  EXPECT_EQ(s[0].ShownChar(0, 11), U'\u2713');
  EXPECT_EQ(s[0].ShownChar(0, 13), 0u);
  EXPECT_EQ(s[0].ShownChar(0, 15), 0u);
  // Through the user's box characters they are those; back, themselves.
  EXPECT_EQ(s[1].ShownChar(0, 7), 0u);
  EXPECT_EQ(s[2].ShownChar(0, 9), U'\u20ac');
  // A scroll moves them with their row; anything written over drops them.
  TextScreen screen;
  screen.PutShown(3, 4, Cell{0xA8, 0x07}, U'\u20ac');
  screen.ScrollUp(Rect{0, 0, 23, 79}, 1, 0x07);
  EXPECT_EQ(screen.ShownChar(2, 4), U'\u20ac');
  EXPECT_EQ(screen.ShownChar(3, 4), 0u);
  screen.SetAttr(2, 4, 0x30);
  EXPECT_EQ(screen.ShownChar(2, 4), U'\u20ac');
  screen.Put(2, 4, Cell{'x', 0x07});
  EXPECT_EQ(screen.ShownChar(2, 4), 0u);
}

TEST(ViewLongPaint, TheReadingBoxOverAVeryLongFirstLineAndEscLeaves) {
  ViewerRig v;
  // 64 MiB of one line: the first paint skips it to find its end.
  v.tree.Sparse("LONG.TXT", uint64_t{64} << 20);
  {
    std::FILE* f = std::fopen(v.tree.Path("LONG.TXT").c_str(), "r+b");
    std::fputs("the start of a long line", f);
    std::fclose(f);
  }
  v.host().SetBusyCheckHundredths(1);
  TextScreen during;
  v.host().WhileBusy(60).Capture(during).Press("Esc");
  v.View("LONG.TXT");
  EXPECT_EQ(ScreenText(during, 8, 32, 16), "Reading file ...");
  EXPECT_EQ(RowText(during, 0).substr(0, 24), "the start of a long line");
  // Left at once, the list's screen back: nothing but the name in its cell.
  EXPECT_EQ(RowText(v.Screen(), 0), "");
  EXPECT_EQ(RowText(v.Screen(), ViewerRig::kListRow), " LONG.TXT");
  EXPECT_EQ(v.host().ScriptLeft(), 0u);
}

}  // namespace
}  // namespace corv::testing
