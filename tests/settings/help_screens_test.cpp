// The Help pull-down, the help screen, the key lists, the information
// screen from F9, and the file list's quick toggles.
#include <gtest/gtest.h>

#include "settings/help_screens.h"
#include "settings/info_screen.h"
#include "settings/quick_toggles.h"
#include "support/golden_screen.h"
#include "support/toolkit_rig.h"
#include "settings_scenario.h"

namespace corv {
namespace {

using testing::SettingsScenario;
using testing::Text;
using testing::ToolkitRig;

// The tests drive the help, key-list and information screens with scripted input and compare
// captured screens. Those using SettingsScenario queue their keys and captures first; QuitAndRun
// then plays the script through the whole program, so a TextScreen has its content only after that
// call and the checks must follow it. ScriptLeft() at 0 then shows that the queued steps were
// consumed. Other tests call InfoScreen or ToggleLineNumbers directly on a ToolkitRig, where the
// script must likewise be queued before the call that waits for a key.
TEST(HelpMenu, BarWrapsBothWaysAndEscLeaves) {
  SettingsScenario s;
  TextScreen opened, up, down;
  s.host.Press("H").Capture(opened).Press("Up").Capture(up).Press("Down").Capture(down)
      .Press("Esc");
  s.QuitAndRun();
  // The expected colours come from a default record, not from fixed numbers, so the checks follow
  // a change of the default palette.
  const Attr bar = SettingsRecord{}.HIGHLITE(), box = SettingsRecord{}.MARK();
  // The rectangle is top, left, bottom, right, both ends included: 13 rows of 26 cells. The top
  // edge is open between the corners at columns 61 and 68.
  testing::ExpectBox(opened, Rect{4, 54, 16, 79}, R"(
╔══════╝      ╚══════════╗
║                        ║
║     [H]elp screen      ║
║                        ║
║     [A]lt-keys         ║
║                        ║
║     [C]trl-keys        ║
║                        ║
║     [M]ouse help       ║
║                        ║
║     [Esc]  Abort       ║
║                        ║
╚════════════════════════╝)");
  EXPECT_EQ(Text(opened, 4, 54, 26), "╔══════╝      ╚══════════╗");
  // The first entry spells out std::pair so that the list's element type can be deduced; the
  // others may then be bare braces. Items stand on even rows, with an empty row between them.
  for (const auto& [row, text] : {std::pair{6, "[H]elp screen"}, {8, "[A]lt-keys"},
                                  {10, "[C]trl-keys"}, {12, "[M]ouse help"}, {14, "[Esc]  Abort"}}) {
    EXPECT_EQ(Text(opened, row, 60, testing::Cells(text)), text);
  }
  // Column 55 is the first cell inside the frame and the label starts only at column 60, so this
  // finds the bar in the padding and not just under the text.
  EXPECT_EQ(opened.At(6, 55).attr, bar);
  EXPECT_EQ(up.At(14, 55).attr, bar);  // Up on the first item: the last
  EXPECT_EQ(up.At(6, 55).attr, box);
  EXPECT_EQ(down.At(6, 55).attr, bar);  // Down on the last: the first
  EXPECT_EQ(s.host.ScriptLeft(), 0u);
}

// One H serves the whole script: each list is closed with x and the next letter is pressed at
// once, which works only if closing a list leads back to the pull-down.
TEST(HelpMenu, ItemsOpenTheirScreensAndComeBack) {
  SettingsScenario s;
  TextScreen alt, ctrl, mouse, help, back, fromF1;
  // "a" and "C" show that a letter counts in either case. Enter opens the help screen although m
  // was the last item chosen, so choosing by letter does not leave the bar on that item.
  s.host.Press("H").Press("a").Capture(alt).Press("x").Press("C").Capture(ctrl).Press("x")
      .Press("m").Capture(mouse).Press("x").Press("Enter").Capture(help).Press("x")
      .Capture(back).Press("F1").Capture(fromF1).Press("x").Press("q");
  s.QuitAndRun();
  EXPECT_EQ(Text(alt, 10, 12, 12), "╔═ALT-KEYS══");
  // The title starts at column 14, two cells in from the corner at 12, which puts the A of ALT at
  // 14 and the hyphen at 17.
  EXPECT_EQ(alt.At(10, 14).attr, SettingsRecord{}.HIGHLITE());
  EXPECT_EQ(alt.At(10, 17).attr, SettingsRecord{}.MARK());  // the hyphen is no letter
  EXPECT_EQ(Text(alt, 16, 14, 32), "[Alt-F]    Toggle Cursor Flash ☼");
  EXPECT_EQ(Text(alt, 23, 68, 1), "╝");
  EXPECT_EQ(Text(ctrl, 10, 14, 9), "CTRL-KEYS");
  EXPECT_EQ(Text(ctrl, 16, 14, 50), "           characters < 32  Except Tabs Lf CR.   §");
  EXPECT_EQ(Text(ctrl, 22, 14, 52), "[Ctrl-X]   Toggle Sorting > Alpha - Extension - None");
  EXPECT_EQ(Text(mouse, 10, 14, 27), "MOUSE-KEYS F10=This screen ");
  // Column 24 is the gap after the ten letters and hyphen of MOUSE-KEYS (14 + 10). It looks blank,
  // but the cell holds 0xFF and not 0x20, so the test reads the character itself.
  EXPECT_EQ(mouse.At(10, 24).ch, 0xFF);
  EXPECT_EQ(Text(mouse, 23, 79, 1), "╝");
  EXPECT_EQ(Text(mouse, 21, 14, 30), "selects and the RIGHT Escapes.");
  EXPECT_EQ(Text(help, 1, 2, 58), "Use the cursor keys to move to the file you want to print.");
  // The help screen covers the whole screen.
  testing::ExpectScreen(help, R"(
╔══════════════════════════════════════════════════════════════════════════════╗
║ Use the cursor keys to move to the file you want to print.     TODAY FILES   ║
║ [Home] = top-left       [End] = bottom-right                   in this color ║
║ The space bar will tag or untag the files.                                   ║
║                                                                Directories   ║
║ [ H]═════► Help menu                                           in this color ║
║ [ S]═════► Settings                                                          ║
║ [Ctrl-A]═► Shows Ctrl-keys functions                           Tagged files  ║
║ [Alt-A]══► Shows Alt-keys  functions                           in this color ║
║ [TAB]════► Tag All Toggle                                                    ║
║ [Page Dn]► Display more Files if any.                                        ║
║ [ 0]═════► Put you in Print·Mode0  normal                  F1  Help          ║
║ [ 1]═════► Put you in Print·Mode1                                            ║
║ [ 2]═════► Print·Mode2  skips extra blank lines past 1     F2  Select Margins║
║ [ 3]═════► Print·Mode3  skips most blank lines                               ║
║ [Alt-B]══► Toggle Ibm/User defined Box Graphics            F4  Pick Printer  ║
║ [Alt-C]══► Change Colors                                                     ║
║ [Alt-D]══► Delete File under cursor                        F5  Make Directory║
║ [Alt-F]══► Toggle Cursor Blink                                               ║
║ [Alt-I]══► Toggle on/off the Information Display.          F8  Inspect File  ║
║ [Alt-P]══► Preview # of pages printed for each P_mode                        ║
║ [Alt-R]══► Rename                                          F9  Info          ║
║ [Alt-S]══► Toggle Sound                                                      ║
║ [Esc]════► Quit.                                           F10 Mouse Help    ║
╚══════════════════════════════════════════════════════════════════════════════╝)");
  EXPECT_EQ(Text(back, 6, 60, 13), "[H]elp screen");  // the pull-down again, whole
  // The open top edge has to come back too, not only the items: a plain closed frame would show a
  // line here.
  EXPECT_EQ(Text(back, 4, 61, 8), "╝      ╚");
  // The pull-down is still up when F1 is pressed, so F1 leads to the help screen from there as
  // well. One line that only this screen has at this place is enough to recognise it.
  EXPECT_EQ(Text(fromF1, 5, 2, 20), "[ H]═════► Help menu");
  EXPECT_EQ(s.host.ScriptLeft(), 0u);
}

// The two x keys do different work. The first closes only the information screen, and the help
// screen is still there to take F10; the second ends the mouse list and the help screen together,
// which leaves the pull-down for Esc.
TEST(HelpScreen, LinesPanelAndKeys) {
  SettingsScenario s;
  TextScreen help, info, list, afterF10;
  s.host.Press("H").Press("h").Capture(help).Press("F1").Press("F8").Press("F9").Capture(info)
      .Press("x").Press("F10").Capture(list).Press("x").Capture(afterF10).Press("Esc");
  s.QuitAndRun();
  const SettingsRecord d;
  EXPECT_EQ(Text(help, 10, 2, 37), "[Page Dn]► Display more Files if any.");
  EXPECT_EQ(Text(help, 11, 2, 41), "[ 0]═════► Put you in Print·Mode0  normal");
  EXPECT_EQ(Text(help, 23, 2, 16), "[Esc]════► Quit.");
  EXPECT_EQ(Text(help, 7, 2, 36), "[Ctrl-A]═► Shows Ctrl-keys functions");
  // Row 12 lies between F1 on row 11 and F2 on row 13 and names no key itself, so the bar is seen
  // to run on through the rows without a label.
  EXPECT_EQ(help.At(12, 60).attr, d.HIGHLITE());  // the panel's bar
  EXPECT_EQ(help.At(12, 63).attr, d.HIGHLITE());
  EXPECT_EQ(Text(help, 1, 65, 13), "TODAY FILES  ");
  // Each legend entry is drawn in the colour it explains: TODAY for today's files on row 2,
  // HIGHLITE for directories on row 5 and MARK for tagged files on row 8.
  EXPECT_EQ(help.At(2, 65).attr, d.TODAY());
  EXPECT_EQ(help.At(5, 65).attr, d.HIGHLITE());
  EXPECT_EQ(help.At(8, 65).attr, d.MARK());
  EXPECT_EQ(Text(help, 23, 61, 14), "F10 Mouse Help");
  EXPECT_EQ(help.At(23, 61).attr, d.HIGHLITE());
  EXPECT_EQ(help.At(23, 65).attr, d.NORMAL());
  // F1 and F8 did nothing; F9 shows the information screen over it.
  EXPECT_EQ(Text(info, 8, 9, 7), "I N F O");
  // The information box starts at row 7, so row 1 still shows the help text if the box was laid
  // over the help screen and did not replace it.
  EXPECT_EQ(Text(info, 1, 2, 10), "Use the cu");
  // F10 shows the mouse list, then the help screen closes as well.
  EXPECT_EQ(Text(list, 10, 14, 10), "MOUSE-KEYS");
  EXPECT_EQ(Text(afterF10, 6, 60, 13), "[H]elp screen");
  EXPECT_EQ(s.host.ScriptLeft(), 0u);
}

TEST(KeyLists, FileListKeysOpenThem) {
  SettingsScenario s;
  TextScreen alt, ctrl, mouse;
  // These keys go straight to the file list, without the pull-down. The mouse list is closed by a
  // click instead of a key, and the empty script at the end shows that the click was taken.
  s.host.Press("Alt-A").Capture(alt).Press("x").Press("Ctrl-A").Capture(ctrl).Press("x")
      .Press("F10").Capture(mouse).Click(12, 20);
  s.QuitAndRun();
  EXPECT_EQ(Text(alt, 10, 14, 8), "ALT-KEYS");
  EXPECT_EQ(Text(ctrl, 10, 14, 9), "CTRL-KEYS");
  EXPECT_EQ(Text(mouse, 10, 14, 10), "MOUSE-KEYS");
  // Each list in its window (the mouse list's wider), the title on the
  // frame's top row.
  testing::ExpectBox(alt, Rect{10, 12, 23, 68}, R"(
╔═ALT-KEYS══════════════════════════════════════════════╗
║                                                       ║
║ [Alt-A]    This Alt-Key Screen                        ║
║ [Alt-B]    Toggle Ibm/User defined Box Graphics       ║
║ [Alt-C]    Change Colors                              ║
║ [Alt-D]    Delete File under cursor                   ║
║ [Alt-F]    Toggle Cursor Flash ☼                      ║
║ [Alt-I]    Toggle on/off Information Display.         ║
║ [Alt-M]    Toggle auto Tag advance  ◄                 ║
║ [Alt-P]    Preview # of pages printed in each P_mode  ║
║ [Alt-R]    Rename file under cursor                   ║
║ [Alt-S]    Toggle Sound   ♫                           ║
║                                                       ║
╚═══════════════════════════════════════════════════════╝)");
  // This list uses its window down to row 22, directly above the frame, while the Alt list leaves
  // that row empty. Another line here needs a taller window.
  testing::ExpectBox(ctrl, Rect{10, 12, 23, 68}, R"(
╔═CTRL-KEYS═════════════════════════════════════════════╗
║                                                       ║
║ [Ctrl-A]   This Ctrl-Key Screen                       ║
║ [Ctrl-B]   Toggle Mouse Left/Right buttons            ║
║                                                       ║
║ [Ctrl-F]   Toggle Filter on/off for removing          ║
║            characters < 32  Except Tabs Lf CR.   §    ║
║                                                       ║
║ [Ctrl-P]   Print file from page n to page n           ║
║ [Ctrl-R]   Refresh screen                             ║
║ [Ctrl-S]   Set Mouse Scroll Speed (view)              ║
║ [Ctrl-N]   Toggle Print line numbers                  ║
║ [Ctrl-X]   Toggle Sorting > Alpha - Extension - None  ║
╚═══════════════════════════════════════════════════════╝)");
  // The window reaches column 79 because the longest line has 65 cells, from column 14 to 78, and
  // touches the frame.
  testing::ExpectBox(mouse, Rect{10, 12, 23, 79}, R"(
╔═MOUSE-KEYS F10=This screen ══════════════════════════════════════╗
║                                                                  ║
║ [Ctrl-B]   Reverse Left/Right mouse buttons                      ║
║ [Ctrl-S]   Set Mouse Scroll Speed (view)                         ║
║                                                                  ║
║ In File display move the mouse pointer to the selected file.     ║
║ Pressing the LEFT button will select the file. Pressing the      ║
║ LEFT button again will View it. If it's a Dir you can go to      ║
║ that path. The RIGHT button will Tag the files.                  ║
║ Choose options on the bottom or top menu bar by pointing the     ║
║ mouse and clicking the left button. Inside a menu the LEFT button║
║ selects and the RIGHT Escapes.                                   ║
║ If you reverse the buttons then reverse Left/Right above.        ║
╚══════════════════════════════════════════════════════════════════╝)");
  EXPECT_EQ(s.host.ScriptLeft(), 0u);
}

TEST(InfoScreen, F9ShowsTheDefaultRecordsValues) {
  SettingsScenario s;
  TextScreen info;
  s.host.Press("F9").Capture(info).Press("x");
  s.QuitAndRun();
  EXPECT_EQ(Text(info, 17, 9, 28), "Corvantis ranned     1 times");
  EXPECT_EQ(Text(info, 17, 57, 14), "Printer ID:  1");
  EXPECT_EQ(Text(info, 10, 17, 3), "yes");
  EXPECT_EQ(Text(info, 11, 61, 5), "Color");
  // Both paths as the host spells them: the box has room for more than 8.3
  // names ("C:\\LOCAL~1\\SHARE\\TRASH\\FILES" says little).
  const std::string root = s.tree.Root().string();
  // The two extra cells are the added "/" and one blank, which shows that nothing follows the
  // path. size() counts bytes, so this matches cells only for a root in plain ASCII.
  EXPECT_EQ(Text(info, 15, 9, root.size() + 2), root + "/ ");
  const std::string can = root + "/.local/share/Trash/files";
  // The field runs from column 25 to 72, 48 cells, and one is kept for the blank checked next. The
  // fixed tail has 25 characters, so the root may have 22; with a longer one the test stops here
  // instead of comparing against a cut path.
  ASSERT_LE(can.size(), 47u);
  EXPECT_EQ(Text(info, 12, 25, can.size() + 1), can + " ");
  EXPECT_EQ(s.host.ScriptLeft(), 0u);
}

TEST(InfoScreen, LongConfigurationDirectoryIsCutToItsBox) {
  ToolkitRig rig;
  TempTree tree;
  Dos dos(tree.Config(), rig.host);
  RunState run;
  run.configPath = "C:\\" + std::string(30, 'A') + "\\" + std::string(30, 'B') + "\\" +
                   std::string(20, 'C') + "\\corv6.cfg";
  TextScreen shown;
  rig.host.Capture(shown).Press("x");
  InfoScreen(*rig.tk, run, dos, InfoWait::ForKey);
  // "corv6.cfg" has 9 characters; dropping them leaves 86, with the backslash at the end.
  const std::string dir = run.configPath.substr(0, run.configPath.size() - 9);  // no file name
  ASSERT_EQ(dir.back(), '\\');
  // The field is 64 cells wide: "C:\\..." takes 6 and the last 58 of the directory follow, which
  // are five A's, the 30 B's, the 20 C's and three backslashes.
  EXPECT_EQ(Text(shown, 15, 9, 64), "C:\\..." + dir.substr(dir.size() - 58));
  EXPECT_EQ(Text(shown, 15, 73, 1), "║");
  // The host's paths, as the run has them, are cut the same way: their
  // "/" and their ends stay.
  run.configHostPath = "/home/ann/" + std::string(50, 'a') + "/caf\xC3\xA9 config/corv6.cfg";
  run.trashcanHostPath = "/home/ann/" + std::string(40, 'b') + "/.local/share/Trash/files";
  rig.host.Capture(shown).Press("x");
  InfoScreen(*rig.tk, run, dos, InfoWait::ForKey);
  EXPECT_EQ(Text(shown, 15, 9, 64), "/..." + std::string(47, 'a') + "/caf\xC3\xA9 config/");
  EXPECT_EQ(Text(shown, 12, 25, 48), "/..." + std::string(19, 'b') + "/.local/share/Trash/files");
  EXPECT_EQ(Text(shown, 12, 73, 1), "║");
}

TEST(QuickToggles, LineNumbersShowTheIndicatorBeforeTheirBox) {
  ToolkitRig rig;
  // Both start with values the checks reject, so the test also fails if the callback is never
  // called.
  bool boxUpAtIndicator = true;
  size_t tonesAtIndicator = 99;
  ToggleLineNumbers(*rig.tk, [&] {
    boxUpAtIndicator = rig.Text(21, 43, 18) == "Line numbering on:";
    tonesAtIndicator = rig.host.Tones().size();
  });
  EXPECT_FALSE(boxUpAtIndicator);
  EXPECT_EQ(tonesAtIndicator, 0u);
  EXPECT_EQ(rig.settings.lineNumbersOn(), 1);
  EXPECT_EQ(rig.host.Tones().size(), 2u);  // the notice beep with the box
  // The notice holds the call for at least 0.9 seconds on the host's clock, which is why the
  // indicator has to change before the box and not after it.
  EXPECT_GE(rig.host.ElapsedHundredths(), 90);

  // In the program the indicator is on as soon as Ctrl-N is taken.
  SettingsScenario s;
  // The second press undoes the first, so the look at the indicator cell after both must find it
  // off again.
  s.host.Press("Ctrl-N").Press("Ctrl-N");
  Attr indicator = 0;
  s.host.Look([&](const Pc& pc) { indicator = pc.screen.At(24, 76).attr; });
  s.QuitAndRun();
  EXPECT_EQ(indicator, s.program->run().indicatorOff);
  EXPECT_EQ(s.Stored()[191], 0);
}

}  // namespace
}  // namespace corv
