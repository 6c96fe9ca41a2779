// The Set pull-down and the settings screen: texts and places, keys,
// clicks, the new-copy-date caution, and what reaches the settings file.
#include <gtest/gtest.h>

#include "settings/set_menu.h"
#include "settings/settings_screen.h"
#include "settings_scenario.h"
#include "support/golden_screen.h"

namespace corv {
namespace {

using testing::SettingsScenario;
using testing::Text;

// Captures the pull-down and the settings screen on a default record, then compares them as whole
// boxes and place by place. The two Esc before the quit leave the screen and the pull-down.
TEST(SettingsScreen, DefaultRecordShowsEveryLabelAndValueInItsPlace) {
  SettingsScenario s;
  TextScreen menu, screen;
  s.host.Press("S").Capture(menu).Press("s").Capture(screen).Press("Esc").Press("Esc");
  s.QuitAndRun();
  testing::ExpectBox(menu, Rect{4, 50, 10, 70}, R"(
╔═══╝      ╚════════╗
║                   ║
║    [S]ettings     ║
║                   ║
║    [Esc] Abort    ║
║                   ║
╚═══════════════════╝)");
  EXPECT_EQ(Text(menu, 4, 50, 21), "╔═══╝      ╚════════╗");
  EXPECT_EQ(Text(menu, 6, 55, 12), "[S]ettings  ");
  EXPECT_EQ(Text(menu, 8, 55, 11), "[Esc] Abort");
  EXPECT_EQ(menu.At(6, 51).attr, SettingsRecord{}.HIGHLITE());  // the bar on the first item

  struct Place {
    int row, col;
    const char* text;
  };
  // The blanks at the end of a text belong to the check, since a shorter value has to cover a
  // longer one. "IBM Box Graphics" is padded to the 21 cells that "User Defined Graphics" needs.
  const Place places[] = {
      {7, 3, "DEFAULT SETTINGS  ::: [Esc] to leave"},
      {9, 3, "Box Characters : IBM Box Graphics     "},
      {9, 44, "┌─┬─┐"},
      {9, 54, "Pmode"},
      {9, 65, "PM0"},
      {10, 44, "│ │ │"},
      {11, 3, "Edit user defined characters"},
      {11, 44, "├─┼─┤"},
      {11, 54, "Header"},
      {11, 64, " OFF "},
      {13, 3, "Change colors"},
      {13, 30, "moUse ptr"},
      {13, 44, "└─┴─┘"},
      {13, 54, "T-printer"},
      {13, 64, "Lpt1   "},
      {15, 3, "Printer Setup"},
      {15, 30, "snOw  OFF "},
      {15, 54, "New copy date OFF "},
      {17, 3, "single sheet Feed OFF "},
      {17, 30, "R-control codes OFF "},
      {17, 54, "Margins"},
  };
  testing::ExpectBox(screen, Rect{7, 1, 18, 72}, R"(
╔═DEFAULT SETTINGS  ::: [Esc] to leave═════════════════════════════════╗
║                                                                      ║
║ Box Characters : IBM Box Graphics        ┌─┬─┐     Pmode      PM0    ║
║                                          │ │ │                       ║
║ Edit user defined characters             ├─┼─┤     Header     OFF    ║
║                                          │ │ │                       ║
║ Change colors              moUse ptr     └─┴─┘     T-printer Lpt1    ║
║                                                                      ║
║ Printer Setup              snOw  OFF               New copy date OFF ║
║                                                    L: printers       ║
║ single sheet Feed OFF      R-control codes OFF     Margins           ║
╚══════════════════════════════════════════════════════════════════════╝)");
  for (const Place& p : places) {
    // The length is counted in cells, not bytes: "┌─┬─┐" is 15 bytes of UTF-8 but 5 cells on the
    // screen.
    EXPECT_EQ(Text(screen, p.row, p.col, testing::Cells(p.text)), p.text)
        << p.row << "," << p.col;
  }
  // Hot keys in HIGHLITE, the rest in MARK; the frame in HIGHLITE.
  const SettingsRecord d;
  // The hot key is not always the first letter of its label. "Printer Setup" starts at column 3
  // and answers to its S at column 11, and "single sheet Feed" answers to its F at column 16.
  for (const auto& [row, col] : {std::pair{9, 3}, {9, 54}, {11, 3}, {11, 54}, {13, 3}, {13, 32},
                                {13, 54}, {15, 11}, {15, 32}, {15, 54}, {17, 16}, {17, 30},
                                {17, 54}}) {
    EXPECT_EQ(screen.At(row, col).attr, d.HIGHLITE()) << row << "," << col;
    // The cell to the right has to be back in MARK, so just the one letter stands out.
    EXPECT_EQ(screen.At(row, col + 1).attr, d.MARK()) << row << "," << col;
  }
  EXPECT_EQ(screen.At(13, 30).attr, d.MARK());  // "mo" is no hot key
  EXPECT_EQ(screen.At(18, 1).attr, d.HIGHLITE());
  EXPECT_EQ(screen.At(9, 65).attr, d.MARK());
  // Opening the screens and leaving them again changes nothing but the run count.
  EXPECT_EQ(s.Stored(), SettingsScenario::Unchanged());
}

// Presses the hot keys of the switches one after another and compares the screen, then the whole
// stored record. "x" and Ctrl-A are no hot keys here and must leave no trace in either.
TEST(SettingsScreen, KeysChangeTheRecordAndTheScreenShowsIt) {
  SettingsScenario s;
  TextScreen pm3, pm0, changed;
  s.OpenSettings();
  s.host.Press("p").Press("P").Press("p").Capture(pm3).Press("p").Capture(pm0)
      .Press("b").Press("h").Press("o").Press("f").Press("r").Press("x").Press("Ctrl-A")
      .Capture(changed).Press("Esc").Press("Esc");
  s.QuitAndRun();
  // Three presses in mixed case go from PM0 to PM3, and the fourth wraps to PM0. The mode
  // therefore ends where it began, and offset 6 needs no entry in the expected bytes below.
  EXPECT_EQ(Text(pm3, 9, 65, 3), "PM3");
  EXPECT_EQ(Text(pm0, 9, 65, 3), "PM0");  // from 3 back to 0
  EXPECT_EQ(Text(changed, 9, 20, 21), "User Defined Graphics");
  EXPECT_EQ(Text(changed, 9, 44, 5), "+-+-+");  // the user-defined sample
  EXPECT_EQ(Text(changed, 10, 44, 5), "| | |");
  // A row of the user-defined sample below its box; in the default screen the same cells are
  // blank.
  EXPECT_EQ(Text(changed, 15, 44, 5), "#####");
  EXPECT_EQ(Text(changed, 11, 64, 5), " ON  ");
  EXPECT_EQ(Text(changed, 15, 35, 5), " ON  ");
  EXPECT_EQ(Text(changed, 17, 20, 5), " ON  ");
  EXPECT_EQ(Text(changed, 17, 45, 5), " ON  ");
  // The file screen's bottom row follows B at once.
  EXPECT_EQ(Text(changed, 24, 43, 26), "User Defined Box Graphics║");
  EXPECT_EQ(Text(changed, 24, 22, 5), " ON  ");

  auto expected = SettingsScenario::Unchanged();
  expected[93] = 1;   // boxTranslate
  // Stored the other way round from what the screen shows: 0 here stands for Header ON. The same
  // goes for plainRedirect, which is 0 when R-control codes shows ON.
  expected[5] = 0;    // headerOff
  expected[314] = 1;  // snowCheck
  expected[313] = 1;  // singleSheet
  expected[312] = 0;  // plainRedirect
  EXPECT_EQ(s.Stored(), expected);
}

// T goes from Lpt1 to Lpt2 to the named device and back to Lpt1. The place for it is seven cells
// wide, so "prn" is shown as it is, while the twelve characters of "LONGNAME.PRN" give way to
// "Spec".
TEST(SettingsScreen, OutputDeviceCyclesAndALongNameShowsAsSpec) {
  SettingsRecord start;
  SettingsRecord longName;
  const std::string name = "LONGNAME.PRN";
  std::copy(name.begin(), name.end(), longName.deviceName().begin());
  for (const auto& [record, shown] : {std::pair{start, "prn    "}, std::pair{longName, "Spec   "}}) {
    SettingsScenario s(record);
    TextScreen lpt2, named, again;
    s.OpenSettings();
    s.host.Press("t").Capture(lpt2).Press("T").Capture(named).Press("t").Capture(again)
        .Press("t").Press("Esc").Press("Esc");
    s.QuitAndRun();
    EXPECT_EQ(Text(lpt2, 13, 64, 7), "Lpt2   ");
    EXPECT_EQ(Text(named, 13, 64, 7), shown);
    EXPECT_EQ(Text(again, 13, 64, 7), "Lpt1   ");
    // The fourth press has moved on from Lpt1 to Lpt2, which is stored as 1. The record keeps the
    // choice, not the text shown.
    EXPECT_EQ(s.Stored()[311], 1);
  }
}

// Each case switches the new copy date on and answers the caution in a different way; the capture
// behind the answer and the stored byte must agree. Only N and the right button take the change
// back.
TEST(SettingsScreen, NewCopyDateCautionTakesNBackAndKeepsAnyOtherAnswer) {
  struct Case {
    const char* name;
    // Adds the answer to the script at the point where the caution stands open, between the two
    // captures.
    std::function<void(HeadlessHost&)> answer;
    uint8_t stored;
  };
  const Case cases[] = {
      {"N", [](HeadlessHost& h) { h.Press("n"); }, 0},
      {"other key", [](HeadlessHost& h) { h.Press("x"); }, 1},
      {"right button", [](HeadlessHost& h) { h.Click(21, 30, MouseButton::Right); }, 0},
      {"left button", [](HeadlessHost& h) { h.Click(21, 30); }, 1},
  };
  for (const Case& c : cases) {
    SettingsScenario s;
    TextScreen caution, after;
    s.OpenSettings();
    s.host.Press("N").Capture(caution);
    c.answer(s.host);
    s.host.Capture(after).Press("Esc").Press("Esc");
    s.QuitAndRun();
    testing::ExpectBox(caution, Rect{20, 20, 22, 67}, R"(
╔══════════════════════════════════════════════╗
║ CAUTION: unconventional setup. Press a key.  ║
╚══════════════════════════════════════════════╝)");
    EXPECT_EQ(Text(caution, 21, 22, 43), "CAUTION: unconventional setup. Press a key.") << c.name;
    EXPECT_EQ(caution.At(21, 22).attr, SettingsRecord{}.CURSOR()) << c.name;
    // The switch is already on while the question stands, so a refusal has to set it back and
    // redraw it.
    EXPECT_EQ(Text(caution, 15, 67, 5), " ON  ") << c.name;  // shown on while it asks
    // Row 21 lies below the settings screen, whose frame ends at row 18. Blanks here mean that the
    // caution has closed and given back what was under it.
    EXPECT_EQ(Text(after, 21, 22, 8), std::string(8, ' ')) << c.name;
    EXPECT_EQ(Text(after, 15, 67, 5), c.stored == 1 ? " ON  " : " OFF ") << c.name;
    EXPECT_EQ(s.Stored()[193], c.stored) << c.name;
  }
  // Switching it off never asks.
  SettingsRecord on;
  // Starting with the switch on makes a single N turn it off. The capture follows that key
  // directly, so a caution opened by mistake would still be on the screen.
  on.newCopyDate() = 1;
  SettingsScenario s(on);
  TextScreen off;
  s.OpenSettings();
  s.host.Press("n").Capture(off).Press("Esc").Press("Esc");
  s.QuitAndRun();
  EXPECT_EQ(Text(off, 21, 22, 8), std::string(8, ' '));
  EXPECT_EQ(Text(off, 15, 67, 5), " OFF ");
  EXPECT_EQ(s.Stored()[193], 0);
}

// The mode must move by a single step, from PM0 to PM1, however many mouse events arrive while the
// button is held. A second step would show in the capture and at offset 6.
TEST(SettingsScreen, AHeldClickOnAHotKeyActsOnceAndOtherLettersDoNothing) {
  SettingsScenario s;
  TextScreen held;
  s.OpenSettings();
  // The left button goes down on the P of "Pmode" and stays down while the
  // mouse moves about; then a click on the "m" of "Pmode", then "Esc".
  s.host.MoveMouse(9, 54).PressButton().MoveMouse(9, 54).MoveMouse(9, 54).Capture(held)
      .ReleaseButton().Click(9, 55).Click(13, 30).Click(7, 27);
  s.host.Press("Esc");
  s.QuitAndRun();
  EXPECT_EQ(Text(held, 9, 65, 3), "PM1");
  EXPECT_EQ(s.Stored()[6], 1);
  // Nothing may be left over: each step of the script has found a screen that read it.
  EXPECT_EQ(s.host.ScriptLeft(), 0u);
}

// Leaves the settings screen twice, first with the right button and then with a click on the
// title's "[Esc]". Both times the pull-down is open again, which is why "s" can reopen the screen
// and a single Esc is enough before the quit.
TEST(SettingsScreen, RightButtonAndEscClickLeaveAndThePointerPlaceIsKept) {
  SettingsScenario s;
  TextScreen menuAgain, reopened;
  s.OpenSettings();
  s.host.MoveMouse(15, 20).Click(15, 20, MouseButton::Right).Capture(menuAgain)
      .Press("s").Capture(reopened).Click(7, 26).Press("Esc");
  s.QuitAndRun();
  // Back in the Set pull-down with the bar on its first item.
  EXPECT_EQ(Text(menuAgain, 6, 55, 10), "[S]ettings");
  // "Printer Setup" stood in these 13 cells, so blanks show that the settings screen is gone.
  EXPECT_EQ(Text(menuAgain, 15, 3, 13), std::string(13, ' '));
  EXPECT_EQ(menuAgain.At(6, 51).attr, SettingsRecord{}.HIGHLITE());
  EXPECT_EQ(Text(reopened, 7, 3, 16), "DEFAULT SETTINGS");
  EXPECT_EQ(s.host.ScriptLeft(), 0u);
}

// New margins set in the margins menu opened from the settings screen
// stand on the file screen's menu bar once both are closed, and a full
// redraw keeps them.
TEST(SettingsScreen, MarginsChangedThroughItsMenuShowOnTheFileScreen) {
  SettingsScenario s;
  TextScreen open, closed, refreshed;
  s.OpenSettings();
  // The first M opens the margins menu and the second its margins prompt, which asks for the left
  // and then the right margin.
  s.host.Press("m").Press("m").Type("5").Press("Enter").Type("95").Press("Enter");
  s.host.Press("Esc").Capture(open);
  // The margins menu is already closed, so these two Esc leave the settings screen and the
  // pull-down.
  s.host.Press("Esc").Press("Esc").Capture(closed);
  s.host.Press(Key{0x12, 0x13}).Capture(refreshed);  // Ctrl-R
  s.QuitAndRun();
  for (const TextScreen* shown : {&closed, &refreshed}) {
    EXPECT_EQ(Text(*shown, 3, 1, 14), "L: 5  R:   95 ");
  }
  // Shown at once, while the settings screen and the pull-down stand.
  EXPECT_EQ(Text(open, 3, 1, 14), "L: 5  R:   95 ");
  // 0xBC is the "╝" in the top edge of the pull-down, which starts at column 50. It has to survive
  // when the row above it is drawn anew with the margins.
  EXPECT_EQ(open.At(4, 54).ch, 0xBC);
}

// Left and Right walk from Set to Dir, back to Set, on to Help and back again. Then Down moves the
// bar to "[Esc] Abort" and Enter takes it, which closes the pull-down without opening the settings
// screen.
TEST(SetMenu, ArrowsAndEdgesAskForTheNeighbours) {
  SettingsScenario s;
  TextScreen dir, help, fromHelp;
  s.host.Press("S").Press("Left").Capture(dir).Press("Right").Press("Right").Capture(help)
      .Press("Left").Capture(fromHelp).Press("Down").Press("Enter");
  s.QuitAndRun();
  EXPECT_EQ(Text(dir, 6, 48, 14), "[D] change Dir");
  EXPECT_EQ(Text(help, 6, 60, 13), "[H]elp screen");
  EXPECT_EQ(Text(fromHelp, 6, 55, 10), "[S]ettings");
  EXPECT_EQ(s.host.ScriptLeft(), 0u);
}

TEST(SetMenu, ColourEditorClosesThePullDownAndTheScreenIsRedrawn) {
  SettingsScenario s;
  TextScreen list;
  // C on the settings screen, NORMAL set to the grid's cell at row 2,
  // column 67, back out: the pull-down has closed and the list is redrawn.
  s.OpenSettings();
  // The grid starts at 0x00. Down adds 0x10 and each Right adds 1, so one Down and seven Rights
  // reach 0x17.
  s.host.Press("c").Press("Down");
  for (int i = 0; i < 7; ++i) {
    s.host.Press("Right");
  }
  // The first Esc leaves the colour editor and the second the settings screen. No third one is
  // needed, because the pull-down does not come back after the editor.
  s.host.Press("Enter").Press("Esc").Press("Esc").Capture(list);
  s.QuitAndRun();
  EXPECT_EQ(list.At(10, 20).attr, 0x17);
  EXPECT_EQ(Text(list, 6, 55, 10), std::string(10, ' '));
  EXPECT_EQ(s.Stored()[0], 0x17);
}

}  // namespace
}  // namespace corv

namespace corv {
namespace {

// Makes one change in each of several screens during a single run, then builds the expected record
// by hand through the named fields. A change that ended up at a wrong offset would show twice,
// where it is missing and where it landed.
TEST(SettingsFile, EveryChangeOfTheScreensReachesTheFileByteForByte) {
  SettingsScenario s;
  TextScreen named;
  s.OpenSettings();
  s.host
      .Press("e").Type("a").Press("Enter").Press("Esc")  // box slot 1
      .Press("u").Click(12, 4).Click(2, 60).Click(11, 52).Click(2, 51)  // 'B' in 0x10, Normal
      .Press("s").Press("i").Type("27").Press("Enter").Press("Enter").Press("Esc")  // Initialize 27
      .Press("t").Press("t")  // the named device
      .Press("Alt-S").Type("out.prn").Press("Enter").Capture(named)
      .Press("c").Press("h").Press("Right").Press("Enter").Press("Esc")  // HIGHLITE 0x01
      .Press("Esc");
  // The settings screen and its pull-down are closed by now, so these keys go to the file list.
  // The changes they make have to reach the same record.
  s.host.Press("Ctrl-B").Press("Ctrl-F").Press("Ctrl-N").Press("Alt-B");
  s.QuitAndRun();
  EXPECT_EQ(Text(named, 13, 64, 7), "out.prn");

  SettingsRecord r;
  r.Bytes() = SettingsScenario::Unchanged();
  r.boxChars()[0] = 'a';
  r.mousePointerChar() = 'B';
  r.mousePointerAttr() = 0x10;
  r.mousePointerMode() = 0;
  r.codeInit()[0] = 27;
  // The blank entry after 27 writes the end mark into the second byte.
  r.codeInit()[1] = 0xFF;
  r.deviceSelect() = 2;
  const std::string name = "out.prn";
  // The field is cleared first, since the bytes behind the new name are expected to be 0. The
  // length byte is 7, the number of characters in "out.prn".
  std::fill(r.deviceName().begin(), r.deviceName().end(), uint8_t{0});
  std::copy(name.begin(), name.end(), r.deviceName().begin());
  r.deviceNameMax() = 40;
  r.deviceNameLen() = 7;
  r.HIGHLITE() = 0x01;
  r.mouseReversed() = 1;
  r.filterOn() = 1;
  r.lineNumbersOn() = 1;
  r.boxTranslate() = 1;
  const auto stored = s.Stored();
  // Compares byte by byte so that a failure names the offset at which the records part.
  for (size_t i = 0; i < stored.size(); ++i) {
    EXPECT_EQ(stored[i], r.Bytes()[i]) << "offset " << i;
  }
}

}  // namespace
}  // namespace corv
