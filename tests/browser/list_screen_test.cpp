// The file screen as drawn: the frame, the menu bar, the bottom bar, the
// entries with their marks and colours, the root marker, and the pages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "browser/byte_count_field.h"
#include "browser_scenario.h"
#include "support/numbered.h"

namespace corv {
namespace {

using testing::BrowserScenario;

// A row of frame characters drawn with readable stand-ins.
std::string Cp437(std::string_view picture) {
  std::string out;
  for (const char c : picture) {
    switch (c) {
      case '=': out += '\xCD'; break;
      case '^': out += '\xCB'; break;
      case '+': out += '\xCE'; break;
      case '<': out += '\xCC'; break;
      case '>': out += '\xB9'; break;
      case '|': out += '\xBA'; break;
      case '`': out += '\xC8'; break;
      case '\'': out += '\xBC'; break;
      case '_': out += '\xCA'; break;
      case '-': out += '\xC4'; break;
      case '!': out += '\xD2'; break;
      case '*': out += '\xC5'; break;
      default: out += c;
    }
  }
  return out;
}

TEST(FileScreen, MenuBarAndBottomBarStandWhereTheyBelong) {
  TempTree tree;
  tree.File("c/A.TXT");
  BrowserScenario s(tree);
  const SettingsRecord& set = s.settings;
  EXPECT_EQ(s.Bytes(2, 0, 80),
            Cp437("<==:Margins:===^=======^=======^======+=========^=====^======^======^==========>"));
  EXPECT_EQ(s.Bytes(3, 0, 80),
            Cp437("|L:    R:   80 | View  | Print | File | X Drive | Dir | Set  | Help | Quit P*  |"));
  EXPECT_EQ(s.Bytes(4, 0, 80),
            Cp437("`==============_=======_=======_======_=========_=====_======_======_=========='"));
  for (const int col : {17, 25, 33, 40, 50, 56, 63, 70}) {
    EXPECT_EQ(s.AttrAt(3, col), set.HIGHLITE()) << col;
    EXPECT_EQ(s.AttrAt(3, col + 1), set.NORMAL()) << col;
  }
  EXPECT_EQ(s.AttrAt(2, 3), set.TODAY());
  EXPECT_EQ(s.AttrAt(3, 12), set.NORMAL());  // the right margin, not compressed

  // Rows 0 and 1: the frame with the title written over its line blanks
  // and all, the directory, the divider and the free space.
  EXPECT_EQ(s.Text(0, 0, 25), "╔ CORVANTIS V6.91═════C:\\");
  EXPECT_EQ(s.AttrAt(0, 1), s.run.indicatorOff);
  EXPECT_EQ(s.AttrAt(0, 2), s.run.indicatorOff);
  EXPECT_EQ(s.AttrAt(0, 22), set.MARK());
  EXPECT_EQ(s.Text(0, 38, 1), "╦");
  EXPECT_EQ(s.Text(1, 69, 8), ByteCountField(*s.dos->FreeSpace(0), 8));
  EXPECT_EQ(s.AttrAt(1, 69), set.MARK());
  EXPECT_EQ(s.AttrAt(1, 66), set.HIGHLITE());

  EXPECT_EQ(s.Bytes(23, 0, 80),
            Cp437("---!---------!-------------!-------------!--------------------------!-----------"));
  EXPECT_EQ(s.Bytes(24, 0, 80),
            Cp437("INS| Pmode: 0| Header: OFF | All Tag Tog | IBM Box Graphics         | ") +
                "\x0F \x0E \x11 # \x15 ");
  // Only the sound is on with the built-in settings.
  for (const int col : {70, 74, 76, 78}) {
    EXPECT_EQ(s.AttrAt(24, col), s.run.indicatorOff) << col;
  }
  EXPECT_EQ(s.AttrAt(24, 72), s.run.indicatorOn);
  EXPECT_EQ(s.AttrAt(24, 0), s.run.indicatorOff);

  // Each turn of the list puts the divider of row 1 back.
  s.host.Press("v");
  ASSERT_TRUE(s.RunLoop());
  EXPECT_EQ(s.Text(1, 38, 1), "║");
  EXPECT_EQ(s.AttrAt(1, 38), set.NORMAL());
}

TEST(FileScreen, CompressModeShowsItsMarginsHighlighted) {
  TempTree tree;
  BrowserScenario s(tree, {}, false);
  s.settings.compressOn() = 1;
  s.settings.compressLeftMargin() = 5;
  s.settings.compressRightMargin() = 132;
  s.browser->FullPass();
  EXPECT_EQ(s.Text(3, 1, 14), "L: 5  R:  132 ");
  EXPECT_EQ(s.AttrAt(3, 4), s.settings.HIGHLITE());
}

TEST(FileScreen, EntriesShowTheirMarksAndColours) {
  TempTree tree;
  tree.Dir("c/ADIR").File("c/OLD.TXT").File("c/NEW.TXT").File("c/ABCDEFGH.TXT");
  tree.SetTime("c/OLD.TXT", 1990, 1, 1).SetTime("c/ABCDEFGH.TXT", 1994, 3, 4, 23, 59);
  tree.SetTime("c/NEW.TXT", 1994, 3, 5, 8, 30);  // the headless clock's day
  BrowserScenario s(tree);
  const SettingsRecord& set = s.settings;
  EXPECT_EQ(s.PageNames(), (std::vector<std::string>{"ADIR", "ABCDEFGH.TXT", "NEW.TXT", "OLD.TXT"}));
  // The bar is on the first slot; the root has no root marker.
  EXPECT_EQ(s.MarkOf(5, 1), 0xB4);
  EXPECT_EQ(s.AttrAt(5, 13), set.CURSOR());
  EXPECT_EQ(s.MarkOf(6, 1), 0xB3);
  EXPECT_EQ(s.AttrAt(6, 1), set.NORMAL());
  EXPECT_EQ(s.MarkOf(7, 1), 0xFD);
  EXPECT_EQ(s.AttrAt(7, 1), set.TODAY());
  EXPECT_EQ(s.AttrAt(7, 13), set.TODAY());
  EXPECT_EQ(s.MarkOf(8, 1), 0xB3);
  // The name cells hold NUL where the name has its NUL and blanks; an empty
  // slot holds blanks.
  EXPECT_EQ(s.CharAt(6, 12), 'T');
  EXPECT_EQ(s.CharAt(8, 8), 0x00);
  EXPECT_EQ(s.CharAt(8, 12), 0x00);
  EXPECT_EQ(s.CharAt(9, 1), ' ');

  // Off the bar the directory has its own colour again.
  s.host.Press("Down").Press("v");
  ASSERT_TRUE(s.RunLoop());
  EXPECT_EQ(s.AttrAt(5, 1), set.HIGHLITE());
  EXPECT_EQ(s.AttrAt(6, 1), set.CURSOR());
}

TEST(FileScreen, TheRootMarkerCoversTheFirstSlotOfASubdirectory) {
  TempTree tree;
  tree.File("c/SUB/A.TXT").File("c/SUB/B.TXT");
  BrowserScenario s(tree, "\\SUB");
  EXPECT_EQ(s.Text(5, 1, 11), ".  ROOT    ");
  EXPECT_EQ(s.AttrAt(5, 4), s.settings.HIGHLITE());
  EXPECT_EQ(s.SlotName(6, 1), "..");
  // Read back, the marker names ".".
  SetCursorSlot(*s.tk, SlotPos{5, 1});
  ReadSlotName(*s.tk, s.run);
  EXPECT_EQ(s.run.CurrentName(), ".");
  // Ctrl-R goes to the main loop, whose full pass draws it again.
  s.host.Press("Ctrl-R");
  EXPECT_EQ(s.RunLoop(), (Key{18, 0x13}));
  s.browser->FullPass();
  EXPECT_EQ(s.Text(5, 1, 11), ".  ROOT    ");
}

TEST(FileScreen, PagesOf200EntriesGoRoundWithPageDown) {
  TempTree tree;
  std::vector<std::string> names;
  for (int i = 0; i < 200; ++i) {
    const std::string name = testing::Numbered("F", 1000 + i);
    tree.File("c/" + name);
    names.push_back(name);
  }
  BrowserScenario s(tree);
  const std::vector<std::string> first(names.begin(), names.begin() + 108);
  EXPECT_EQ(s.PageNames(), first);
  EXPECT_EQ(s.Text(4, 1, 11), "[~Page Dn~]");
  EXPECT_EQ(s.AttrAt(4, 1), s.settings.MARK());

  s.host.Press("PageDown").Press("v");
  ASSERT_TRUE(s.RunLoop());
  EXPECT_EQ(s.PageNames(), std::vector<std::string>(names.begin() + 108, names.end()));
  EXPECT_EQ(s.Text(4, 1, 11), "[~Page Dn~]");
  EXPECT_EQ(s.Cursor(), (SlotPos{5, 1}));
  EXPECT_EQ(s.Text(0, 22, 3), "C:\\");
  EXPECT_EQ(s.Bytes(3, 15, 1), "\xBA");  // the frame came back

  s.host.Press("PageDown").Press("v");
  ASSERT_TRUE(s.RunLoop());
  EXPECT_EQ(s.PageNames(), first);
}

TEST(FileScreen, AFullPageOf108ShowsTheHintAndPageDownDrawsItAgain) {
  TempTree tree;
  for (int i = 0; i < 108; ++i) {
    tree.File("c/F" + std::to_string(1000 + i));
  }
  BrowserScenario s(tree);
  const std::vector<std::string> page = s.PageNames();
  ASSERT_EQ(page.size(), 108u);
  EXPECT_EQ(s.Text(4, 1, 11), "[~Page Dn~]");
  s.host.Press("Space").Press("PageDown").Press("v");
  ASSERT_TRUE(s.RunLoop());
  EXPECT_EQ(s.PageNames(), page);
  EXPECT_EQ(s.MarkOf(5, 1), 0xB3);  // a new page has no tags
}

TEST(FileScreen, FewerThan106EntriesMakePageDownDoNothing) {
  TempTree tree;
  for (int i = 0; i < 105; ++i) {
    tree.File("c/F" + std::to_string(1000 + i));
  }
  BrowserScenario s(tree);
  EXPECT_EQ(s.Bytes(4, 1, 11), Cp437("==========="));
  s.host.Press("Space").Press("PageDown").Press("v");
  ASSERT_TRUE(s.RunLoop());
  EXPECT_EQ(s.MarkOf(5, 1), 0x11);  // not redrawn: the tag is still there
}

TEST(StatusLine, ALongDirectoryKeepsItsEndInsideTheFrame) {
  TempTree tree;
  const std::string deep = "c/AAAAAAAA/BBBBBBBB/CCCCCCCC/DDDDDDDD/EEEEEEEE/FFFFFFFF/GGGGGGGG";
  tree.Dir(deep);
  BrowserScenario s(tree, "\\AAAAAAAA\\BBBBBBBB\\CCCCCCCC\\DDDDDDDD\\EEEEEEEE\\FFFFFFFF\\GGGGGGGG");
  EXPECT_EQ(s.Text(0, 22, 58), "C:\\...BBBBBB\\CCCCCCCC\\DDDDDDDD\\EEEEEEEE\\FFFFFFFF\\GGGGGGGG╗");
  EXPECT_EQ(s.Bytes(1, 0, 1), "\xBA");
}

}  // namespace
}  // namespace corv
