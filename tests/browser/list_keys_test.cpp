// The file list's keys: the cursor at every edge of the page, tags, copy
// counts, the toggles, and what goes to the main loop or to the other
// subsystems.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "browser_scenario.h"

namespace corv {
namespace {

using testing::BrowserScenario;
using testing::SlotOfIndex;

void Files(TempTree& tree, int count) {
  for (int i = 0; i < count; ++i) {
    tree.File("c/F" + std::to_string(1000 + i));
  }
}

struct MoveCase {
  int entries;
  SlotPos from;
  const char* key;
  SlotPos to;
};

TEST(CursorMoves, StayOnTheEntriesAtEveryEdgeOfThePage) {
  const MoveCase cases[] = {
      // 20 entries: column 1 full, two in column 14.
      {20, {5, 1}, "Up", {5, 1}},      // first column, first row: stays
      {20, {5, 14}, "Up", {22, 1}},    // up from row 5 into the previous column
      {20, {22, 1}, "Down", {5, 14}},  // down from row 22 into the next column
      {20, {6, 14}, "Down", {6, 14}},  // the last entry: stays
      {20, {5, 1}, "Left", {5, 1}},    // the first slot: stays
      {20, {6, 1}, "Left", {5, 14}},   // to the last entry of the row above
      {20, {5, 14}, "Right", {6, 1}},  // nothing more on the row: the next row
      {20, {7, 1}, "Right", {8, 1}},
      {20, {22, 1}, "Right", {5, 1}},  // row 22 with nothing after it wraps
      {20, {6, 14}, "Home", {5, 1}},
      {20, {5, 1}, "End", {6, 14}},
      {3, {7, 1}, "Right", {7, 1}},  // the last entry of a short page
      // A full page.
      {108, {22, 66}, "Right", {5, 1}},
      {108, {22, 66}, "Down", {22, 66}},
      {108, {5, 66}, "Left", {5, 53}},
      {108, {5, 66}, "Right", {6, 1}},
      {108, {5, 1}, "End", {22, 66}},
      {108, {22, 66}, "Up", {21, 66}},
      // An empty page keeps the cursor on its first slot.
      {0, {5, 1}, "Down", {5, 1}},
      {0, {5, 1}, "Right", {5, 1}},
      {0, {5, 1}, "End", {5, 1}},
  };
  for (const MoveCase& c : cases) {
    TempTree tree;
    tree.Dir("c");
    Files(tree, c.entries);
    BrowserScenario s(tree);
    s.browser->list().MoveBarTo(c.from);
    s.host.Press(c.key).Press("v");
    ASSERT_TRUE(s.RunLoop());
    const SlotPos at = s.Cursor();
    EXPECT_EQ(at, c.to) << c.entries << " entries, " << c.key << " from " << c.from.row << ","
                        << c.from.col << ": at " << at.row << "," << at.col;
    // The bar is where the cursor is, and only there.
    EXPECT_EQ(s.AttrAt(at.row, at.col), s.settings.CURSOR());
    if (!(c.from == at) && c.entries > 0) {
      EXPECT_NE(s.AttrAt(c.from.row, c.from.col), s.settings.CURSOR());
    }
  }
}

TEST(Tagging, SpaceTagsFilesAndShowsTodaysOwnMarks) {
  TempTree tree;
  tree.Dir("c/ADIR").File("c/OLD.TXT").File("c/TODAY.TXT");
  tree.SetTime("c/OLD.TXT", 1990, 1, 1).SetTime("c/TODAY.TXT", 1994, 3, 5, 9);
  BrowserScenario s(tree);
  const SettingsRecord& set = s.settings;
  // The directory does not take a tag and the bar stays.
  s.host.Press("Space").Press("Down").Press("Space").Press("Down").Press("Space").Press("v");
  ASSERT_TRUE(s.RunLoop());
  EXPECT_EQ(s.MarkOf(5, 1), 0xB4);
  EXPECT_EQ(s.MarkOf(6, 1), 0x11);
  EXPECT_EQ(s.MarkOf(7, 1), 0x1B);
  EXPECT_EQ(s.AttrAt(6, 1), set.MARK());
  s.host.Press("Space").Press("Up").Press("Space").Press("v");
  ASSERT_TRUE(s.RunLoop());
  EXPECT_EQ(s.MarkOf(6, 1), 0xB3);
  EXPECT_EQ(s.MarkOf(7, 1), 0xFD);
  EXPECT_EQ(s.AttrAt(7, 1), set.TODAY());

  // With autoTagAdvance the bar moves on after each toggle.
  s.settings.autoTagAdvance() = 1;
  s.host.Press("Home").Press("Down").Press("Space").Press("v");
  ASSERT_TRUE(s.RunLoop());
  EXPECT_EQ(s.MarkOf(6, 1), 0x11);
  EXPECT_EQ(s.Cursor(), (SlotPos{7, 1}));
}

TEST(Tagging, ADeletedEntryKeepsItsColourAndTakesNoTag) {
  TempTree tree;
  tree.File("c/A.TXT").File("c/B.TXT");
  BrowserScenario s(tree);
  // Alt-D's mark, as the delete writes it.
  SetMark(*s.tk, SlotPos{5, 1}, 0xB1);
  s.host.Press("Space").Press("Tab").Press("Down").Press("v");
  ASSERT_TRUE(s.RunLoop());
  EXPECT_EQ(s.MarkOf(5, 1), 0xB1);
  EXPECT_EQ(s.AttrAt(5, 1), 0x4E);
  EXPECT_EQ(s.MarkOf(6, 1), 0x11);
}

TEST(Tagging, TabInvertsEveryFileOfThePageAndLeavesDirectories) {
  TempTree tree;
  tree.Dir("c/D1").Dir("c/D2");
  Files(tree, 30);
  BrowserScenario s(tree);
  // Tag the first two files, then Tab from somewhere in the middle.
  s.host.Press("Down").Press("Down").Press("Space").Press("Down").Press("Space");
  s.host.Press("Down").Press("Down").Press("Tab").Press("v");
  ASSERT_TRUE(s.RunLoop());
  EXPECT_EQ(s.MarkOf(5, 1), 0xB4);
  EXPECT_EQ(s.MarkOf(6, 1), 0xB4);
  EXPECT_EQ(s.MarkOf(7, 1), 0xB3);
  EXPECT_EQ(s.MarkOf(8, 1), 0xB3);
  for (int i = 4; i < 32; ++i) {
    const SlotPos slot = SlotOfIndex(i);
    EXPECT_EQ(s.MarkOf(slot.row, slot.col), 0x11) << i;
  }
  // The bar is back where Tab was pressed.
  EXPECT_EQ(s.Cursor(), (SlotPos{10, 1}));
  EXPECT_EQ(s.AttrAt(10, 1), s.settings.CURSOR());
  EXPECT_EQ(s.AttrAt(11, 1), s.settings.MARK());
}

TEST(Tagging, NextTaggedWalksDownThePageFromTheCursor) {
  TempTree tree;
  Files(tree, 25);
  BrowserScenario s(tree);
  FileList& list = s.browser->list();
  for (const int i : {2, 19, 24}) {
    SetCursorSlot(*s.tk, SlotOfIndex(i));
    list.ToggleTag();
  }
  SetCursorSlot(*s.tk, SlotOfIndex(3));
  s.settings.appendNameToDest() = 1;
  DestinationPath dest{"C:\\OUT\\", 7};
  ASSERT_TRUE(list.NextTagged(&dest));
  EXPECT_EQ(s.run.CurrentName(), "F1019");
  EXPECT_EQ(dest.text, "C:\\OUT\\F1019");
  EXPECT_EQ(s.Cursor(), SlotOfIndex(19));
  list.ToggleTag();
  ASSERT_TRUE(list.NextTagged(&dest));
  EXPECT_EQ(dest.text, "C:\\OUT\\F1024");
  list.ToggleTag();
  // The entry tagged before the search started is not found.
  EXPECT_FALSE(list.NextTagged(&dest));
  EXPECT_TRUE(list.endReached);
}

TEST(Copies, HashAsksForACountOfATaggedEntryAndRowZeroShowsIt) {
  TempTree tree;
  tree.File("c/A.TXT").File("c/B.TXT");
  BrowserScenario s(tree);
  FileList& list = s.browser->list();
  // On an untagged entry "#" asks nothing: the digits that follow are Pmodes.
  s.host.Press("#").Type("2").Press("v");
  ASSERT_TRUE(s.RunLoop());
  EXPECT_EQ(s.settings.pmode(), 2);
  EXPECT_EQ(s.Text(24, 12, 1), "2");

  std::string prompt;
  s.host.Press("Space").Press("#").Look(
      [&](const Pc& pc) { prompt = ScreenText(pc.screen, 2, 6, 16); });
  s.host.Type("250").Press("Enter").Press("v");
  ASSERT_TRUE(s.RunLoop());
  EXPECT_EQ(prompt, "How many copies?");
  EXPECT_EQ(list.CopiesAt(SlotPos{5, 1}), 99);
  EXPECT_EQ(s.Text(0, 0, 12), " Copies:  99");
  EXPECT_EQ(s.AttrAt(0, 0), s.settings.MARK());
  EXPECT_EQ(s.Text(2, 3, 9), ":Margins:");  // the prompt's window is gone

  // Esc and an entry that is no number leave the count.
  s.host.Press("#").Type("7").Press("Esc").Press("#").Type("x").Press("Enter").Press("v");
  ASSERT_TRUE(s.RunLoop());
  EXPECT_EQ(list.CopiesAt(SlotPos{5, 1}), 99);
  EXPECT_EQ(s.ErrorBeeps(), 1);

  // Off the tagged entry row 0 has the title again, blanks and all, over
  // the count's cells cleared in MARK; untagging resets the count.
  s.host.Press("Down").Press("v");
  ASSERT_TRUE(s.RunLoop());
  EXPECT_EQ(s.Text(0, 0, 17), "  CORVANTIS V6.91");
  EXPECT_EQ(s.AttrAt(0, 0), s.settings.MARK());
  EXPECT_EQ(s.AttrAt(0, 1), s.run.indicatorOff);
  EXPECT_EQ(s.AttrAt(0, 16), s.run.indicatorOff);
  s.host.Press("Up").Press("Space").Press("v");
  ASSERT_TRUE(s.RunLoop());
  EXPECT_EQ(list.CopiesAt(SlotPos{5, 1}), 1);
}

TEST(ListKeys, MenuKeysEnterEscAndTheRequestsGoToTheMainLoop) {
  struct Case {
    const char* key;
    Key returned;
  };
  const Case cases[] = {
      {"v", CharKey('V')}, {"P", CharKey('P')}, {"f", CharKey('F')}, {"x", CharKey('X')},
      {"d", CharKey('D')}, {"s", CharKey('S')}, {"h", CharKey('H')}, {"r", CharKey('R')},
      {"F1", CharKey('H')}, {"Enter", keys::kEnter}, {"Esc", keys::kEsc}, {"q", keys::kEsc},
      {"Ctrl-P", CtrlKey('P')}, {"Ctrl-R", CtrlKey('R')},
  };
  TempTree tree;
  tree.File("c/A.TXT");
  BrowserScenario s(tree);
  for (const Case& c : cases) {
    s.host.Press(c.key);
    const std::optional<Key> got = s.RunLoop();
    ASSERT_TRUE(got) << c.key;
    EXPECT_EQ(got->ch, c.returned.ch) << c.key;
  }
}

TEST(ListKeys, OtherSubsystemsKeysReachTheProgram) {
  // Each is carried out by the program around the list, not by the list
  // and not by the main loop.
  struct Case {
    const char* key;
  };
  const Case cases[] = {
      {"F2"},     {"F4"},     {"F8"},     {"F9"},     {"F10"},    {"Ctrl-A"}, {"Alt-A"},
      {"Ctrl-B"}, {"Ctrl-F"}, {"Ctrl-N"}, {"Ctrl-S"}, {"Alt-B"},  {"Alt-C"},  {"Alt-D"},
      {"Alt-P"},
  };
  TempTree tree;
  tree.File("c/A.TXT");
  BrowserScenario s(tree);
  for (const Case& c : cases) {
    s.actions.calls.clear();
    s.host.Press(c.key).Press("v");
    ASSERT_EQ(s.RunLoop(), CharKey('V')) << c.key;
    EXPECT_EQ(s.actions.calls, std::vector<std::string>{c.key}) << c.key;
  }
}

TEST(ListKeys, TheListsOwnTogglesFlipTheirSettingAndIndicator) {
  TempTree tree;
  tree.File("c/A.TXT");
  BrowserScenario s(tree);
  SettingsRecord& set = s.settings;
  const Attr cursor = set.CURSOR();
  s.host.Press("Alt-F").Press("Alt-S").Press("Alt-M").Press("3").Press("v");
  ASSERT_TRUE(s.RunLoop());
  EXPECT_EQ(set.CURSOR(), cursor ^ 0x80);
  EXPECT_EQ(s.AttrAt(5, 1), set.CURSOR());  // the bar blinks now
  EXPECT_EQ(s.AttrAt(24, 70), s.run.indicatorOn);
  EXPECT_EQ(set.soundOff(), 1);
  EXPECT_EQ(s.AttrAt(24, 72), s.run.indicatorOff);
  EXPECT_EQ(set.autoTagAdvance(), 1);
  EXPECT_EQ(s.AttrAt(24, 74), s.run.indicatorOn);
  EXPECT_EQ(set.pmode(), 3);
  EXPECT_EQ(s.Text(24, 12, 1), "3");

  // Ctrl-X: the next sort mode and a full pass.
  s.host.Press("Ctrl-X");
  EXPECT_EQ(s.RunLoop(), CtrlKey('X'));
  EXPECT_EQ(set.sortMode(), 1);
  EXPECT_TRUE(s.run.rescanRequested);
}

TEST(ListKeys, RIsRefusedOnADirectoryAndOnAnEmptySlot) {
  TempTree tree;
  tree.Dir("c/ADIR").File("c/A.TXT");
  BrowserScenario s(tree);
  BrowserContext& ctx = s.browser->context();
  const std::string before = ScreenDump(s.pc->screen);
  EXPECT_EQ(KindUnderCursor(ctx), EntryKind::Directory);
  EXPECT_TRUE(RedirectRefused(ctx));
  EXPECT_EQ(s.ErrorBeeps(), 1);
  EXPECT_GE(s.host.ElapsedHundredths(), 90);
  EXPECT_EQ(ScreenDump(s.pc->screen), before);  // the refusal's window is gone
  SetCursorSlot(*s.tk, SlotPos{6, 1});
  EXPECT_EQ(KindUnderCursor(ctx), EntryKind::File);
  EXPECT_FALSE(RedirectRefused(ctx));
  EXPECT_EQ(s.run.CurrentName(), "A.TXT");
  SetCursorSlot(*s.tk, SlotPos{7, 1});
  EXPECT_EQ(KindUnderCursor(ctx), EntryKind::Unreadable);
  EXPECT_TRUE(RedirectRefused(ctx));
  EXPECT_EQ(s.ErrorBeeps(), 2);
}

TEST(ListKeys, EachTurnSwitchesNumLockOff) {
  TempTree tree;
  BrowserScenario s(tree);
  s.pc->keyboard.SetShiftFlags(Keyboard::kNumLock | Keyboard::kCapsLock);
  s.host.Press("v");
  ASSERT_TRUE(s.RunLoop());
  EXPECT_EQ(s.pc->keyboard.ShiftFlags(), Keyboard::kCapsLock);
}

TEST(InfoLine, AltIShowsTheEntryUnderTheCursorEveryTurn) {
  TempTree tree;
  tree.Dir("c/ADIR").File("c/EMPTY.TXT").File("c/SMALL.TXT", "123456789012345");
  tree.Sparse("c/HUGE.BIN", 3ull << 30);
  tree.SetTime("c/SMALL.TXT", 2045, 10, 12, 13, 30);
  BrowserScenario s(tree);
  struct Seen {
    std::string text;
    Attr attr;
  };
  std::vector<Seen> lines;
  const auto look = [&](const Pc& pc) {
    lines.push_back({ScreenText(pc.screen, 1, 1, 65), pc.screen.At(1, 5).attr});
  };
  s.host.Press("Alt-I").Look(look).Press("Down").Look(look).Press("Down").Look(look);
  s.host.Press("Down").Look(look).Press("v");
  ASSERT_TRUE(s.RunLoop());
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].text.substr(0, 14), " DIRECTORY ║");
  EXPECT_EQ(lines[0].attr, 0x70);
  // The size field is nine places wide; a size of a gigabyte or more is
  // shown in binary units.
  EXPECT_EQ(lines[1].text.substr(0, 36), "EMPTY.TXT         FILE SIZE     0000");
  EXPECT_EQ(lines[1].attr, s.settings.HIGHLITE());
  EXPECT_EQ(lines[2].text.substr(0, 36), "HUGE.BIN          FILE SIZE    3.0 G");
  EXPECT_EQ(lines[3].text, "SMALL.TXT         FILE SIZE     0015 ║  Oct. 12 2045   1:30 PM   ");

  // An empty slot, and a name DOS does not know, are no text files.
  SetCursorSlot(*s.tk, SlotPos{9, 1});
  s.browser->scan().ShowInfoLine();
  EXPECT_EQ(s.Text(1, 1, 23), " Not a Valid Text File!");
  EXPECT_EQ(s.AttrAt(1, 1), s.settings.CURSOR());
  EXPECT_EQ(s.Cursor(), (SlotPos{9, 1}));  // the list's cursor stays

  // Alt-I again clears row 1, the free space with it.
  SetCursorSlot(*s.tk, SlotPos{5, 1});
  s.host.Press("Alt-I").Press("v");
  ASSERT_TRUE(s.RunLoop());
  EXPECT_EQ(s.Text(1, 1, 78), std::string(37, ' ') + "║" + std::string(40, ' '));
  EXPECT_EQ(s.AttrAt(1, 70), s.settings.NORMAL());
}

}  // namespace
}  // namespace corv
