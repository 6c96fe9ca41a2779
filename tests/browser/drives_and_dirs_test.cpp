// Drives and directories: the Dir pull-down with Enter on a directory, the
// root marker and typed paths; the X Drive pull-down with its scrolling list
// and refused drives; F5 and Alt-R, and that typed names stay on the drives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "browser_scenario.h"
#include "screen/pull_down.h"
#include "support/golden_screen.h"

namespace corv {
namespace {

using testing::BrowserScenario;

// What the main loop does with Enter: the information line, then the Dir
// pull-down for anything that is not a file.
MenuOutcome EnterFromTheList(BrowserScenario& s) {
  // Repeats the step that comes before the pull-down in the main loop. It has to run while the
  // cursor is still on the entry chosen in the list, because DirMenu takes no entry as an
  // argument.
  s.browser->scan().ShowInfoLine();
  BrowserContext& ctx = s.browser->context();
  // A guard on the test's own key strokes: on a file, DirMenu would ask for a typed path instead,
  // and the script holds no path for it.
  EXPECT_NE(KindUnderCursor(ctx), EntryKind::File);
  return s.browser->DirMenu();
}

// Three trips in one scenario: ".." from \A\B to \A, ".." from \A to the root, then the root
// marker from \A\B straight to the root. The directory is compared without drive letter or leading
// backslash, so the root reads as an empty string.
TEST(DirMenu, EnterOnDotDotGoesUpAndOnTheRootMarkerToTheRoot) {
  TempTree tree;
  tree.File("c/A/B/X.TXT");
  BrowserScenario s(tree, "\\A\\B");
  // ".." is under the root marker's slot; Enter twice: once on the list,
  // once on "[D] change Dir".
  s.host.Press("Down").Press("Enter");
  // The loop hands Enter back rather than acting on it. A script that ran dry would give an empty
  // optional here, and ASSERT stops the test before the menu is called with the wrong state.
  ASSERT_EQ(s.RunLoop(), keys::kEnter);
  s.host.Press("Enter");
  EXPECT_EQ(EnterFromTheList(s), MenuOutcome::Changed);
  EXPECT_EQ(s.CurrentDir(), "A");

  // DirMenu changed the directory but the list still shows the old one; the pass reads \A, so that
  // the next Down lands on its "..".
  s.browser->FullPass();
  s.host.Press("Down").Press("Enter");
  ASSERT_EQ(s.RunLoop(), keys::kEnter);
  // The item's letter instead of Enter on the bar: both ways of choosing must lead to the same
  // change.
  s.host.Press("d");
  EXPECT_EQ(EnterFromTheList(s), MenuOutcome::Changed);
  EXPECT_EQ(s.CurrentDir(), "");

  // Two levels down again, so the marker and ".." give different answers: ".." would end in "A",
  // the marker in the root. No Down is pressed this time, as the marker holds the first slot.
  ASSERT_TRUE(s.dos->ChangeDirectory("\\A\\B"));
  s.browser->FullPass();
  s.host.Press("Enter");
  ASSERT_EQ(s.RunLoop(), keys::kEnter);
  s.host.Press("Enter");
  EXPECT_EQ(EnterFromTheList(s), MenuOutcome::Changed);
  EXPECT_EQ(s.CurrentDir(), "");
  EXPECT_EQ(s.ErrorBeeps(), 0);
}

// A dot must not make a directory pass for a file name with an extension. X.D is the first entry
// in the root, so Enter needs no cursor move, and INNER gives it something inside.
TEST(DirMenu, EnterOnADirectoryWithADotInItsNameGoesIntoIt) {
  TempTree tree;
  tree.Dir("c/X.D/INNER");
  BrowserScenario s(tree);
  s.host.Press("Enter");
  ASSERT_EQ(s.RunLoop(), keys::kEnter);
  s.host.Press("Enter");
  EXPECT_EQ(EnterFromTheList(s), MenuOutcome::Changed);
  EXPECT_EQ(s.CurrentDir(), "X.D");
}

TEST(DirMenu, ItsBoxItemsAndNeighbours) {
  TempTree tree;
  tree.File("c/A.TXT");
  BrowserScenario s(tree);
  std::vector<std::string> rows;
  Attr bar = 0;
  // Keys and looks share one queue. RunLoop takes only the "d" and returns; the look then runs
  // inside DirMenu, with the box painted and before Esc closes it.
  s.host.Press("d").Look([&](const Pc& pc) {
    for (int row = 4; row <= 10; ++row) {
      rows.push_back(ScreenText(pc.screen, row, 45, 26));
    }
    // Row 6 is the third of the seven rows captured, the one with "[D] change Dir", and column 46
    // is the first cell inside the left border, so this is the bar's colour.
    bar = pc.screen.At(6, 46).attr;
  });
  s.host.Press("Esc");
  ASSERT_EQ(s.RunLoop(), CharKey('D'));
  // Taken after RunLoop has returned and before the menu opens, so the comparison covers just what
  // the menu paints and puts back.
  const std::string before = ScreenDump(s.pc->screen);
  EXPECT_EQ(s.browser->DirMenu(), MenuOutcome::Leave);
  EXPECT_EQ(ScreenDump(s.pc->screen), before);  // the screen under it is back
  EXPECT_EQ(rows, (std::vector<std::string>{
                      "╔══╝     ╚═══════════════╗",
                      "║                        ║",
                      "║  [D] change Dir        ║",
                      "║                        ║",
                      "║  [Esc] Abort           ║",
                      "║                        ║",
                      "╚════════════════════════╝",
                  }));
  EXPECT_EQ(bar, s.settings.HIGHLITE());

  // Left and Right close the menu and leave the neighbour's number in menuSelect; the return value
  // alone tells the direction, not which menu comes next.
  s.host.Press("Left");
  EXPECT_EQ(s.browser->DirMenu(), MenuOutcome::Left);
  EXPECT_EQ(s.tk->menuSelect, menu::kDrive);
  s.host.Press("Right");
  EXPECT_EQ(s.browser->DirMenu(), MenuOutcome::Right);
  EXPECT_EQ(s.tk->menuSelect, menu::kSet);
  s.host.Click(8, 50);  // "[Esc] Abort"
  EXPECT_EQ(s.browser->DirMenu(), MenuOutcome::Leave);
}

TEST(DirMenu, OnAFileItAsksForAPathFromTheRoot) {
  struct Case {
    const char* typed;
    const char* dir;  // where it ends
    int errorBeeps;
  };
  // Each case starts in \SUB, so "LETTERS" ending in LETTERS and not in SUB\LETTERS shows that a
  // path without a leading backslash is taken from the root. One trailing backslash is accepted.
  // The refused paths leave the directory at SUB with one beep.
  const Case cases[] = {
      {"LETTERS", "LETTERS", 0},
      {"\\", "", 0},
      {"\\LETTERS\\OLD\\", "LETTERS\\OLD", 0},
      {"C:\\LETTERS", "SUB", 1},  // a drive letter makes the change fail
      {"NOWHERE", "SUB", 1},
  };
  for (const Case& c : cases) {
    // A new tree and browser for each case, because the directory and the beep count would
    // otherwise carry over from the case before.
    TempTree tree;
    tree.Dir("c/LETTERS/OLD").File("c/SUB/A.TXT");
    BrowserScenario s(tree, "\\SUB");
    // The file comes after the root marker and "..", so End puts the cursor on A.TXT, which is
    // what makes the menu ask for a path.
    s.host.Press("End");
    s.host.Press("d");
    ASSERT_EQ(s.RunLoop(), CharKey('D'));
    std::string prompt;
    s.host.Press("d").Look([&](const Pc& pc) { prompt = ScreenText(pc.screen, 21, 1, 18); });
    s.host.Type(c.typed).Press("Enter");
    // Changed comes back for the refused paths too, so it does not tell whether the directory
    // moved; only the directory and the beeps do.
    EXPECT_EQ(s.browser->DirMenu(), MenuOutcome::Changed) << c.typed;
    EXPECT_EQ(prompt, "  Enter new path: ") << c.typed;
    EXPECT_EQ(s.CurrentDir(), c.dir) << c.typed;
    EXPECT_EQ(s.ErrorBeeps(), c.errorBeeps) << c.typed;
    // The prompt needs a visible text cursor, and it must be hidden again whether the path was
    // accepted or refused.
    EXPECT_FALSE(s.tk->pc().screen.CursorVisible());
  }
}

TEST(DriveMenu, ALetterBeyondTheMappedDrivesIsADriveError) {
  TempTree tree;
  tree.File("c/A.TXT").File("d/B.TXT");
  BrowserScenario s(tree.Config({{'C', "c"}, {'D', "d"}}), {}, true);
  s.host.Press("q");
  // A refused letter also returns Changed. The drive number tells the outcome, counted from 0 at
  // A: it stays 2 for C: here and becomes 3 for D: below.
  EXPECT_EQ(s.browser->DriveMenu(), MenuOutcome::Changed);
  EXPECT_EQ(s.Text(7, 15, 14), "  Drive Error ");
  EXPECT_EQ(s.dos->CurrentDrive(), 2);
  s.host.Press("d");
  EXPECT_EQ(s.browser->DriveMenu(), MenuOutcome::Changed);
  EXPECT_EQ(s.dos->CurrentDrive(), 3);
  // The bar and Enter: C: is the third row.
  s.host.Press("Down").Press("Down").Press("Enter");
  EXPECT_EQ(s.browser->DriveMenu(), MenuOutcome::Changed);
  EXPECT_EQ(s.dos->CurrentDrive(), 2);
  s.host.Press("Esc");
  EXPECT_EQ(s.browser->DriveMenu(), MenuOutcome::Leave);
  s.host.Press("Left");
  EXPECT_EQ(s.browser->DriveMenu(), MenuOutcome::Left);
  EXPECT_EQ(s.tk->menuSelect, menu::kFileDriveLink);
  s.host.Press("Right");
  EXPECT_EQ(s.browser->DriveMenu(), MenuOutcome::Right);
  EXPECT_EQ(s.tk->menuSelect, menu::kDir);
}

// The letters on the list rows and the bar's row, as the screen shows them.
struct DriveView {
  std::string letters;  // one per list row
  // Stays 0 when no list row has the bar's colour, a value no real row can have since the list
  // starts at row 7.
  int barRow = 0;
};

DriveView ViewOf(const Pc& pc, Attr highlite) {
  DriveView v;
  // Rows 7 to 23 are the seventeen the list can fill. A shorter list ends at the first row without
  // a colon in column 44: with five drives that is the box's bottom border on row 12.
  for (int row = 7; row <= 23; ++row) {
    const uint8_t ch = pc.screen.At(row, 43).ch;
    if (pc.screen.At(row, 44).ch != ':') {
      break;
    }
    v.letters += static_cast<char>(ch);
    if (pc.screen.At(row, 33).attr == highlite) {
      v.barRow = row;
    }
  }
  return v;
}

TEST(DriveMenu, TwentySixDrivesScrollInSeventeenRows) {
  // Mapping Z: is what stretches the list to all 26 letters; with nothing mapped beyond D: it
  // shows five.
  TempTree tree;
  tree.Dir("c").Dir("z");
  BrowserScenario s(tree.Config({{'C', "c"}, {'Z', "z"}}), {}, true);
  const Attr highlite = s.settings.HIGHLITE();
  std::vector<DriveView> views;
  const auto look = [&](const Pc& pc) { views.push_back(ViewOf(pc, highlite)); };
  s.host.Look(look);
  // Sixteen steps from A on row 7 reach Q on row 23, the last row that fits without scrolling.
  for (int i = 0; i < 16; ++i) {
    s.host.Press("Down");
  }
  s.host.Look(look).Press("Down").Look(look);
  // The bar is on R after the scroll, and eight more steps bring it to Z, leaving J to Z in the
  // seventeen rows.
  for (int i = 0; i < 8; ++i) {
    s.host.Press("Down");
  }
  // Down from Z wraps to A, Up wraps back to Z, and one more Up only moves the bar to row 22, as Y
  // is already in view.
  s.host.Look(look).Press("Down").Look(look).Press("Up").Look(look).Press("Up").Look(look);
  s.host.Press("Esc");
  EXPECT_EQ(s.browser->DriveMenu(), MenuOutcome::Leave);
  // ASSERT, because the lines below index the vector and must not run if a look was skipped.
  ASSERT_EQ(views.size(), 7u);
  EXPECT_EQ(views[0].letters, "ABCDEFGHIJKLMNOPQ");
  EXPECT_EQ(views[0].barRow, 7);
  EXPECT_EQ(views[1].letters, "ABCDEFGHIJKLMNOPQ");  // Q on the last row
  EXPECT_EQ(views[1].barRow, 23);
  EXPECT_EQ(views[2].letters, "BCDEFGHIJKLMNOPQR");  // scrolled up
  EXPECT_EQ(views[2].barRow, 23);
  EXPECT_EQ(views[3].letters, "JKLMNOPQRSTUVWXYZ");
  EXPECT_EQ(views[4].letters, "ABCDEFGHIJKLMNOPQ");  // past Z: A again
  EXPECT_EQ(views[4].barRow, 7);
  EXPECT_EQ(views[5].letters, "JKLMNOPQRSTUVWXYZ");  // before A: the end
  EXPECT_EQ(views[5].barRow, 23);
  EXPECT_EQ(views[6].barRow, 22);
}

TEST(DriveMenu, AShortListWrapsAndTheLegendIsClickable) {
  TempTree tree;
  tree.Dir("c").Dir("d");
  BrowserScenario s(tree.Config({{'C', "c"}, {'D', "d"}}), {}, true);
  const Attr highlite = s.settings.HIGHLITE();
  std::vector<DriveView> views;
  std::string legend;
  TextScreen opened;
  s.host.Look([&](const Pc& pc) {
    views.push_back(ViewOf(pc, highlite));
    legend = ScreenText(pc.screen, 6, 33, 20);
    // A copy, since the menu goes on changing the live screen before the box is compared.
    opened = pc.screen;
  });
  s.host.Press("Up").Look([&](const Pc& pc) { views.push_back(ViewOf(pc, highlite)); });
  s.host.Press("Down").Look([&](const Pc& pc) { views.push_back(ViewOf(pc, highlite)); });
  // Down twice and Up once by the legend, then Enter by it: drive B.
  s.host.Click(6, 35).Click(6, 34).Click(6, 40).Click(6, 50);
  EXPECT_EQ(s.browser->DriveMenu(), MenuOutcome::Changed);
  ASSERT_EQ(views.size(), 3u);
  EXPECT_EQ(views[0].letters, "ABCDE");  // at least five drives
  EXPECT_EQ(views[1].barRow, 11);       // Up from A: the last row
  EXPECT_EQ(views[2].barRow, 7);        // Down from the last: A again
  EXPECT_EQ(legend, "[~↓~] [~↑~]  [~Enter");
  // Five drives: the box ends a row below the last, opening into the bar.
  testing::ExpectBox(opened, Rect{4, 32, 12, 55}, R"(
╔═════╝         ╚══════╗
║Enter letter of Drive ║
║[~↓~] [~↑~]  [~Enter~]║
║          A:          ║
║          B:          ║
║          C:          ║
║          D:          ║
║          E:          ║
╚══════════════════════╝)");
  // B: is not mapped, so the drive stays.
  EXPECT_EQ(s.Text(8, 15, 14), "  Drive Error ");
  // The clicks move the bar A, B, C, B and then choose it. They land on different cells between
  // the brackets (34 and 35 both count as Down), so the whole mark is the target.
  EXPECT_EQ(s.dos->CurrentDrive(), 2);
  // Column 32 is the box's left border; a click there on the legend's row counts as the Left key.
  s.host.Click(6, 32);
  EXPECT_EQ(s.browser->DriveMenu(), MenuOutcome::Left);
}

TEST(MakeDirectory, TakesTwentyCharactersAndSaysWhenItCannot) {
  TempTree tree;
  tree.Dir("c/EXISTS");
  BrowserScenario s(tree);
  BrowserContext& ctx = s.browser->context();
  std::vector<std::string> seen;
  TextScreen asked, refused;
  s.host.Look([&](const Pc& pc) {
    seen.push_back(ScreenText(pc.screen, 8, 9, 45));
    seen.push_back(ScreenText(pc.screen, 9, 9, 3));
    asked = pc.screen;
  });
  // Twenty-one letters: the field keeps A to T and drops the U, which the two checks on the tree
  // tell apart.
  s.host.Type("ABCDEFGHIJKLMNOPQRSTU").Press("Enter");
  MakeDirectory(ctx);
  EXPECT_EQ(seen,
            (std::vector<std::string>{"Enter name of the new directory to reside in ", "C:\\"}));
  testing::ExpectBox(asked, Rect{7, 7, 14, 73}, R"(
╔═════════════════════════════════════════════════════════════════╗
║ Enter name of the new directory to reside in                    ║
║ C:\                                                             ║
║                                                                 ║
║                                                                 ║
║                                                                 ║
║                                                                 ║
╚═════════════════════════════════════════════════════════════════╝)");
  EXPECT_TRUE(tree.Exists("c/ABCDEFGHIJKLMNOPQRST"));
  EXPECT_FALSE(tree.Exists("c/ABCDEFGHIJKLMNOPQRSTU"));
  EXPECT_TRUE(s.run.rescanRequested);

  std::string message;
  s.host.Type("EXISTS").Press("Enter").Look(
      [&](const Pc& pc) {
        message = ScreenText(pc.screen, 12, 9, 35);
        refused = pc.screen;
      });
  // The refusal stays on screen until a key is pressed; without this one the script would run out
  // inside MakeDirectory.
  s.host.Press("x");
  MakeDirectory(ctx);
  EXPECT_EQ(message, " Can not make the directory: EXISTS");
  testing::ExpectBox(refused, Rect{7, 7, 14, 73}, R"(
╔═════════════════════════════════════════════════════════════════╗
║ Enter name of the new directory to reside in                    ║
║ C:\                                                             ║
║                                                                 ║
║ EXISTS                                                          ║
║  Can not make the directory: EXISTS                             ║
║                                                                 ║
╚═════════════════════════════════════════════════════════════════╝)");
  // The first call left the request set and no pass has run since, so this also shows that a
  // failed call clears it.
  EXPECT_FALSE(s.run.rescanRequested);
  EXPECT_EQ(s.ErrorBeeps(), 1);

  // Esc makes nothing.
  s.host.Type("NEW").Press("Esc");
  MakeDirectory(ctx);
  EXPECT_FALSE(tree.Exists("c/NEW"));
  EXPECT_EQ(s.ErrorBeeps(), 1);
}

TEST(RenameEntry, ADirectoryShowsItsTagTwiceAndATakenNameFails) {
  TempTree tree;
  tree.Dir("c/OLDDIR").Dir("c/TAKEN").File("c/A.TXT");
  BrowserScenario s(tree);
  BrowserContext& ctx = s.browser->context();
  std::vector<std::string> rows;
  TextScreen asked;
  s.host.Look([&](const Pc& pc) {
    asked = pc.screen;
    rows.push_back(ScreenText(pc.screen, 9, 2, 8));
    rows.push_back(ScreenText(pc.screen, 10, 2, 14));
    rows.push_back(ScreenText(pc.screen, 11, 2, 6));
  });
  // TAKEN already exists beside OLDDIR, so the rename must fail with a beep, keep the old name and
  // ask for no new pass.
  s.host.Type("TAKEN").Press("Enter");
  RenameEntry(ctx);  // the bar is on OLDDIR
  EXPECT_EQ(rows, (std::vector<std::string>{" RENAME ", "<DIR> OLDDIR> ", "<DIR> "}));
  testing::ExpectBox(asked, Rect{9, 0, 12, 77}, R"(
╔═ RENAME ═══════════════════════════════════════════════════════════════════╗
║ <DIR> OLDDIR>                                                              ║
║ <DIR>                                                                      ║
╚════════════════════════════════════════════════════════════════════════════╝)");
  EXPECT_EQ(s.ErrorBeeps(), 1);
  EXPECT_FALSE(s.run.rescanRequested);
  EXPECT_TRUE(tree.Exists("c/OLDDIR"));

  s.host.Type("NEWDIR").Press("Enter");
  RenameEntry(ctx);
  EXPECT_TRUE(s.run.rescanRequested);
  EXPECT_TRUE(tree.Exists("c/NEWDIR"));

  // A file, Esc and an empty entry; an empty slot asks nothing.
  s.browser->FullPass();
  s.browser->list().End();
  // One key for each of the two calls below: Esc ends the first, an empty Enter the second. Each
  // beeps, taking the count from 1 to 3.
  s.host.Press("Esc").Press("Enter");
  RenameEntry(ctx);
  RenameEntry(ctx);
  EXPECT_EQ(s.ErrorBeeps(), 3);
  EXPECT_TRUE(tree.Exists("c/A.TXT"));
  // Row 20 of the first column is list index 15, well past the few entries here.
  SetCursorSlot(*s.tk, SlotPos{20, 1});
  RenameEntry(ctx);
  EXPECT_EQ(s.ErrorBeeps(), 4);
  // Both keys were used up by the two calls before, so the call on the empty slot had none to read
  // and returned with just its beep.
  EXPECT_EQ(s.host.ScriptLeft(), 0u);
}

// Whatever the user types is a name or a path on the mapped drives: the
// parent of a drive's root is the root itself.
TEST(TypedNames, StayOnTheMappedDrives) {
  // The start is two levels below the drive's root, so four ".." ask for two more levels than the
  // drive has.
  TempTree tree;
  tree.File("c/A/B/X.TXT");
  BrowserScenario s(tree, "\\A\\B");
  BrowserContext& ctx = s.browser->context();
  s.host.Type("..\\..\\..\\..\\OUTSIDE").Press("Enter");
  MakeDirectory(ctx);
  EXPECT_FALSE(tree.Exists("OUTSIDE"));
  s.browser->FullPass();
  s.browser->list().End();
  s.host.Type("..\\..\\..\\..\\MOVED.TXT").Press("Enter");
  RenameEntry(ctx);
  EXPECT_FALSE(tree.Exists("MOVED.TXT"));
  // Followed literally on the host, four steps up from c/A/B pass A, c and the tree's root and end
  // in the folder above it, so that folder is checked as well.
  EXPECT_FALSE(std::filesystem::exists(tree.Root().parent_path() / "MOVED.TXT"));
  // Either outcome is accepted, the file moved to the drive's root or the rename refused; what
  // must not happen is that the file is in neither place.
  EXPECT_TRUE(tree.Exists("c/MOVED.TXT") || tree.Exists("c/A/B/X.TXT"));
}

}  // namespace
}  // namespace corv
