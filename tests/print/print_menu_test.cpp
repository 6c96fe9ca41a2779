// The Print pull-down: its box and labels, the keys and clicks that switch
// the modes and Pmode, the choices and the neighbours it asks for.
#include "print/screens/print_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/pull_down.h"
#include "support/golden_screen.h"
#include "support/temp_tree.h"
#include "support/toolkit_rig.h"

namespace corv {
namespace {

using testing::kHighlite;
using testing::kMark;
using testing::kNormal;

// Appends one string per callback, so a test can compare the order and the number of calls in a
// single vector check. The two notifications are recorded as "status" and "margins", the
// operations under their method names.
struct RecordingHooks : PrintMenuHooks {
  std::vector<std::string> calls;
  void StatusChanged() override { calls.push_back("status"); }
  void MarginsChanged() override { calls.push_back("margins"); }
  void MarginsMenu() override { calls.push_back("MarginsMenu"); }
  void PagePreview() override { calls.push_back("PagePreview"); }
  void FormFeed() override { calls.push_back("FormFeed"); }
  void ToggleLandscape() override { calls.push_back("ToggleLandscape"); }
};

// One menu with its scripted input and recorded calls. `tree` has to stay declared before `dos`,
// because members are built in declaration order and `dos` is built from `tree.Config()`. The
// constructor sets the menu colour to MARK, which is why rows away from the bar are expected in
// kMark. Input is queued on `host` before `Run`, and each script has to end with something that
// closes the menu.
struct MenuRig : testing::ToolkitRig {
  MenuRig() { tk->menuColour = settings.MARK(); }
  PrintChoice Run() { return PrintMenu(*tk, dos, job, hooks); }
  TempTree tree;
  Dos dos{tree.Config(), host};
  PrintJobState job;
  RecordingHooks hooks;
};

TEST(PrintMenu, DrawsItsBoxLabelsAndStatesAndRestoresTheScreen) {
  MenuRig rig;
  rig.FillPattern();
  rig.settings.nlqOn() = 1;
  rig.settings.headerOff() = 0;
  rig.settings.pmode() = 2;
  rig.settings.filterOn() = 1;
  // Starts from a failed status so that the kPrinterOk check at the end shows the menu run
  // replaced it, not that it was fine all along.
  rig.job.printerStatus = kDeviceFailed;
  const std::string before = ScreenDump(rig.pc->screen);
  TextScreen open;
  // The capture is queued ahead of Esc, so `open` holds the screen while the menu is still up. By
  // the time `Run` returns, the screen is expected to match `before` again.
  rig.host.Capture(open).Press("Esc");
  EXPECT_EQ(rig.Run(), PrintChoice::Nothing);
  // The box over the screen, opening into the bar above it.
  testing::ExpectBox(open, Rect{4, 23, 23, 64}, R"(
║ Lpt1  ╚════════════════════════════════╗
║ picA       Nlq   Compress  Special     ║
║   [R]edirect to file                   ║
║                                        ║
║   [P]rint                              ║
║                                        ║
║   [H]eader toggle             ON       ║
║                                        ║
║   [ 0] [ 1] [ 2] [ 3]    Changes Pmode ║
║                                        ║
║   [Alt-P] Preview # of Printed Pages   ║
║                                        ║
║   [F]ormfeed                           ║
║                                        ║
║   [B]ox  IBM Box Graphics              ║
║                                        ║
║   [M]argins                            ║
║                                        ║
║   [Esc]     Abort                      ║
╚═════════════════════════════Filter ON ═╝)");
  auto text = [&](int row, int col, int n) { return ScreenText(open, row, col, n); };
  EXPECT_EQ(text(4, 23, 10), "║ Lpt1  ╚═");  // the opening into the bar, the device
  EXPECT_EQ(text(5, 24, 40), " picA       Nlq   Compress  Special     ");
  EXPECT_EQ(text(6, 25, 20), "  [R]edirect to file");
  EXPECT_EQ(text(8, 25, 10), "  [P]rint ");
  EXPECT_EQ(text(10, 25, 34), "  [H]eader toggle             ON  ");
  EXPECT_EQ(text(12, 25, 38), "  [ 0] [ 1] [ 2] [ 3]    Changes Pmode");
  EXPECT_EQ(text(14, 25, 36), "  [Alt-P] Preview # of Printed Pages");
  EXPECT_EQ(text(16, 25, 13), "  [F]ormfeed ");
  EXPECT_EQ(text(18, 25, 34), "  [B]ox  IBM Box Graphics         ");
  EXPECT_EQ(text(20, 25, 11), "  [M]argins");
  EXPECT_EQ(text(22, 25, 17), "  [Esc]     Abort");
  EXPECT_EQ(text(23, 53, 10), "Filter ON ");
  // The modes: NLQ on in HIGHLITE, pica off in NORMAL with its hot key.
  EXPECT_EQ(open.At(5, 36).attr, kHighlite);
  // The row's text starts at column 24 with a blank, so "picA" covers columns 25 to 28. Pica is
  // off, so its p is in NORMAL while the A, its hot key, stays in HIGHLITE.
  EXPECT_EQ(open.At(5, 25).attr, kNormal);
  EXPECT_EQ(open.At(5, 28).attr, kHighlite);  // A
  // The bar starts on Print; the current Pmode's digit in NORMAL.
  EXPECT_EQ(open.At(8, 24).attr, kHighlite);
  // Column 64 is the right edge of the Rect above, so the bar is expected to cover the border cell
  // as well as the item's text.
  EXPECT_EQ(open.At(8, 64).attr, kHighlite);
  EXPECT_EQ(open.At(6, 40).attr, kMark);
  // The digits stand at column 29 + 5 * Pmode: Pmode 2 is at 39 and Pmode 1 at 34. Only the
  // current one is in NORMAL here.
  EXPECT_EQ(open.At(12, 39).attr, kNormal);
  EXPECT_EQ(open.At(12, 34).attr, kMark);
  EXPECT_EQ(ScreenDump(rig.pc->screen), before);
  EXPECT_EQ(rig.job.printerStatus, kPrinterOk);
  EXPECT_EQ(rig.settings.deviceSelect(), 0);  // three turns of the device cycle
}

TEST(PrintMenu, TheDigitsLightUpUnderTheBarAndLandShowsOnlyForTheLaserPrinter) {
  MenuRig rig;
  rig.settings.landscapeAvailable() = 1;
  rig.settings.landscapeOn() = 1;
  TextScreen onPmode;
  // The bar starts on Print, so the first Down reaches the header row and the second the Pmode
  // row, where the screen is captured.
  rig.host.Press("Down").Press("Down").Capture(onPmode).Press("Esc");
  rig.Run();
  EXPECT_EQ(onPmode.At(12, 29).attr, kNormal);  // Pmode 0, the current one
  EXPECT_EQ(onPmode.At(12, 34).attr, kHighlite);
  EXPECT_EQ(ScreenText(onPmode, 5, 60, 4), "Land");
  EXPECT_EQ(onPmode.At(5, 61).attr, kHighlite);

  MenuRig plain;
  TextScreen open;
  plain.host.Capture(open).Press("l").Click(5, 61).Press("Esc");
  plain.Run();
  EXPECT_EQ(ScreenText(open, 5, 60, 4), "    ");
  EXPECT_TRUE(plain.hooks.calls.empty());  // L and a click there do nothing
}

TEST(PrintMenu, ALongTypedDeviceNameShowsAsSpec) {
  // The two lengths sit on either side of the switch: at 34 the row shows the name's first five
  // characters, "C:\DD", and at 35 it shows "Spec ". The three characters of "C:\" are subtracted
  // below so that the whole name has exactly `length` characters.
  for (const size_t length : {34u, 35u}) {
    MenuRig rig;
    const std::string name = "C:\\" + std::string(length - 3, 'D');
    rig.settings.deviceSelect() = 2;
    auto field = rig.settings.deviceName();
    std::fill(field.begin(), field.end(), 0);
    std::copy(name.begin(), name.end(), field.begin());
    rig.settings.deviceNameLen() = static_cast<uint8_t>(length);
    TextScreen open;
    rig.host.Capture(open).Press("Esc");
    rig.Run();
    EXPECT_EQ(ScreenText(open, 4, 25, 5), length >= 35 ? "Spec " : name.substr(0, 5)) << length;
  }
}

// Keys to press, the expected result, and the menu expected to be selected in the toolkit
// afterwards.
struct KeyCase {
  std::vector<std::string> keys;
  PrintChoice choice;
  uint8_t menuSelect;
};

// Left and Right also move `menuSelect` to the neighbouring menu. The choices made inside the
// pull-down, Esc included, leave it on Print.
TEST(PrintMenu, ChoicesAndNeighbours) {
  const KeyCase cases[] = {
      {{"Enter"}, PrintChoice::Print, menu::kPrint},  // the bar starts on Print
      {{"p"}, PrintChoice::Print, menu::kPrint},
      {{"r"}, PrintChoice::Redirect, menu::kPrint},
      {{"Up", "Enter"}, PrintChoice::Redirect, menu::kPrint},
      {{"Up", "Up", "Enter"}, PrintChoice::Nothing, menu::kPrint},  // wraps to Abort
      {{"Esc"}, PrintChoice::Nothing, menu::kPrint},
      {{"Left"}, PrintChoice::Left, menu::kView},
      {{"Right"}, PrintChoice::Right, menu::kFile},
      {{"x", "Q", "F5", "Esc"}, PrintChoice::Nothing, menu::kPrint},
  };
  for (const KeyCase& c : cases) {
    MenuRig rig;
    for (const std::string& k : c.keys) {
      rig.host.Press(k);
    }
    EXPECT_EQ(rig.Run(), c.choice) << c.keys.front();
    EXPECT_EQ(rig.tk->menuSelect, c.menuSelect) << c.keys.front();
    // An empty script shows the menu did not close early. In the x, Q, F5 case the choice alone
    // could not tell, since leaving on any of those keys with Nothing would look the same as
    // leaving on Esc.
    EXPECT_EQ(rig.host.ScriptLeft(), 0u) << c.keys.front();
  }
}

struct ClickCase {
  int row, col;
  PrintChoice choice;
};

TEST(PrintMenu, ClicksOnTheEdgesAndTheItems) {
  const ClickCase cases[] = {
      {10, 23, PrintChoice::Left},   {10, 64, PrintChoice::Right},
      {6, 40, PrintChoice::Redirect}, {8, 30, PrintChoice::Print},
      {22, 26, PrintChoice::Nothing},  // the Abort item
  };
  // Columns 23 and 64 are the box's own borders, which act like the Left and Right keys. The other
  // cases click inside item rows.
  for (const ClickCase& c : cases) {
    MenuRig rig;
    rig.host.Click(c.row, c.col);
    EXPECT_EQ(rig.Run(), c.choice) << c.row << "," << c.col;
  }
  MenuRig rig;  // the right button leaves; a click between the rows does nothing
  // Row 7 lies between Redirect on 6 and Print on 8. If that first click closed the menu, the
  // right click would be left over in the script.
  rig.host.Click(7, 40).Click(15, 40, MouseButton::Right);
  EXPECT_EQ(rig.Run(), PrintChoice::Nothing);
  EXPECT_EQ(rig.host.ScriptLeft(), 0u);
}

TEST(PrintMenu, PicaNlqAndCompressExcludeEachOther) {
  MenuRig rig;
  rig.settings.compressOn() = 1;
  rig.settings.nlqOn() = 1;  // a record with two of them on
  rig.host.Press("a").Press("Esc");
  rig.Run();
  EXPECT_EQ(rig.settings.picaOn(), 1);
  EXPECT_EQ(rig.settings.nlqOn(), 0);
  EXPECT_EQ(rig.settings.compressOn(), 0);

  // Compress is switched on with NLQ already on, and by a capital C where the first case used a
  // small letter.
  MenuRig rig2;
  rig2.settings.nlqOn() = 1;
  rig2.host.Press("C").Press("Esc");
  rig2.Run();
  EXPECT_EQ(rig2.settings.compressOn(), 1);
  EXPECT_EQ(rig2.settings.nlqOn(), 0);
  EXPECT_EQ(rig2.hooks.calls, std::vector<std::string>{"margins"});  // compress margins shown

  MenuRig rig3;  // switching one off leaves the others alone; special is on its own
  rig3.settings.picaOn() = 1;
  rig3.settings.specialOn() = 1;
  rig3.host.Press("a").Press("s").Press("Esc");
  rig3.Run();
  EXPECT_EQ(rig3.settings.picaOn(), 0);
  EXPECT_EQ(rig3.settings.nlqOn(), 0);
  EXPECT_EQ(rig3.settings.compressOn(), 0);
  EXPECT_EQ(rig3.settings.specialOn(), 0);
}

TEST(PrintMenu, ModeLabelClicksSwitchTheirModesAndTheRowIsRedrawn) {
  MenuRig rig;
  rig.settings.landscapeAvailable() = 1;
  TextScreen after;
  // The last click, at column 33, falls in the gap between "picA", which ends at 28, and "Nlq",
  // which starts at 36. It must change nothing, so the states below are those left by the five
  // label clicks before it.
  rig.host.Click(5, 28).Click(5, 37).Click(5, 48).Click(5, 52).Click(5, 63).Click(5, 33)
      .Capture(after).Press("Esc");
  rig.Run();
  // Pica, then NLQ (pica off), then compress (NLQ off); special on.
  EXPECT_EQ(rig.settings.picaOn(), 0);
  EXPECT_EQ(rig.settings.nlqOn(), 0);
  EXPECT_EQ(rig.settings.compressOn(), 1);
  EXPECT_EQ(rig.settings.specialOn(), 1);
  // Only two of the clicks report anything: compress gives "margins" and Land gives its toggle.
  // Pica, NLQ and special change their settings without a call.
  EXPECT_EQ(rig.hooks.calls, (std::vector<std::string>{"margins", "ToggleLandscape"}));
  EXPECT_EQ(after.At(5, 43).attr, kHighlite);  // Compress on
  EXPECT_EQ(after.At(5, 37).attr, kNormal);    // Nlq off
  EXPECT_EQ(after.At(5, 53).attr, kHighlite);  // Special on
}

TEST(PrintMenu, PmodeHeaderAndBoxSwitches) {
  MenuRig rig;
  rig.settings.pmode() = 0;
  rig.settings.headerOff() = 1;
  TextScreen after;
  // Enter on the Pmode row cycles 0, 1, 2, 3, 0; a digit sets it.
  rig.host.Press("Down").Press("Down");
  for (int i = 0; i < 4; ++i) {
    rig.host.Press("Enter");
  }
  rig.host.Press("2").Press("h").Press("b").Capture(after).Press("Esc");
  EXPECT_EQ(rig.Run(), PrintChoice::Nothing);
  EXPECT_EQ(rig.settings.pmode(), 2);
  // The setting is stored inverted: `headerOff` of 0 is what the menu shows as ON.
  EXPECT_EQ(rig.settings.headerOff(), 0);
  EXPECT_EQ(rig.settings.boxTranslate(), 1);
  // Seven changes, seven calls: four Enters on the Pmode row, then the digit, H and B. The two
  // Downs move the bar without a call.
  EXPECT_EQ(rig.hooks.calls, std::vector<std::string>(7, "status"));
  EXPECT_EQ(ScreenText(after, 10, 54, 5), " ON  ");
  EXPECT_EQ(ScreenText(after, 18, 34, 25), "User Defined Box Graphics");
  EXPECT_EQ(after.At(12, 39).attr, kNormal);

  // In the run above, the digit 2 overwrites the Pmode the Enters arrived at, so the final setting
  // says nothing about the wrap. This run starts at 3 and stops right after the step to 0.
  MenuRig wrap;
  wrap.settings.pmode() = 3;
  wrap.host.Press("Down").Press("Down").Press("Enter").Press("Esc");
  wrap.Run();
  EXPECT_EQ(wrap.settings.pmode(), 0);
}

TEST(PrintMenu, TheOtherItemsCallTheirOperationsAndTheMenuStaysOpen) {
  MenuRig rig;
  rig.host.Press("f").Press("m").Press("F2").Press("Alt-P");
  rig.host.Click(14, 30).Click(16, 30).Click(20, 30).Press("Esc");
  EXPECT_EQ(rig.Run(), PrintChoice::Nothing);
  // Ten calls from seven inputs, because opening the margins menu is followed by "margins" each
  // time. M, F2 and the click on row 20 give two calls each, while F, Alt-P and the clicks on rows
  // 14 and 16 give one each.
  EXPECT_EQ(rig.hooks.calls,
            (std::vector<std::string>{"FormFeed", "MarginsMenu", "margins", "MarginsMenu",
                                      "margins", "PagePreview", "PagePreview", "FormFeed",
                                      "MarginsMenu", "margins"}));
}

}  // namespace
}  // namespace corv
