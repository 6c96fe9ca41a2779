// The margins and page layout menu: its layout, the switches, Reset with
// and without the laser printer, its prompts, keys and mouse rows.
#include "settings/margins_menu.h"

#include <gtest/gtest.h>

#include <string>

#include "support/golden_screen.h"
#include "support/toolkit_rig.h"

namespace corv {
namespace {

using testing::kHighlite;
using testing::kMark;
using testing::kNormal;
using testing::ToolkitRig;

TEST(MarginsMenu, DrawsItsValuesAndRestoresTheScreenAndMouse) {
  ToolkitRig rig;
  rig.FillPattern();
  SettingsRecord& s = rig.settings;
  s.compressLeftMargin() = 5;
  s.compressRightMargin() = 132;
  s.leftMargin() = 0;  // shows as blanks
  s.rightMargin() = 80;
  s.pageLength() = 66;
  s.skipLines() = 8;
  s.smartMode() = 1;
  s.linefeedStrip() = 0;
  s.trimLeading() = 1;
  s.deleteLeftMargin() = 0;
  rig.tk->SetMouseArea(Rect{3, 1, 24, 78});
  rig.tk->MovePointerTo(9, 9);
  const int xMin = rig.tk->mouseXMin, yMax = rig.tk->mouseYMax;
  const std::string before = ScreenDump(rig.pc->screen);
  TextScreen open;
  rig.host.Capture(open).Press("Esc");
  MarginsMenu(*rig.tk);
  // The outer window and the inner one framed inside it, over the screen.
  testing::ExpectBox(open, Rect{7, 14, 24, 52}, R"(
╔═════════════════════════════════════╗
║╔═════════ [R]eset  (■) ════════════╗║
║║                                   ║║
║║ [C]ompress Marg.L:  5 R:  132     ║║
║║                                   ║║
║║ [M]argins       L:    R:   80     ║║
║║                                   ║║
║║ [P]age     length: 66 Skip:  8    ║║
║║                                   ║║
║║ [S]mart mode             ON       ║║
║║                                   ║║
║║ [L]inefeed strip         OFF      ║║
║║                                   ║║
║║ [T]rim leading spaces    ON       ║║
║║                                   ║║
║║ [D]elete left margin     OFF      ║║
║╚═══════════════════════════════════╝║
╚═════════════════════════════════════╝)");
  auto text = [&](int row, int col, int n) { return ScreenText(open, row, col, n); };
  EXPECT_EQ(text(7, 14, 3), "╔══");
  EXPECT_EQ(text(8, 15, 22), "╔═════════ [R]eset  (■");
  EXPECT_EQ(text(10, 17, 29), "[C]ompress Marg.L:  5 R:  132");
  EXPECT_EQ(text(12, 17, 29), "[M]argins       L:    R:   80");
  EXPECT_EQ(text(14, 17, 30), "[P]age     length: 66 Skip:  8");
  EXPECT_EQ(text(16, 17, 29), "[S]mart mode             ON  ");
  EXPECT_EQ(text(18, 17, 29), "[L]inefeed strip         OFF ");
  EXPECT_EQ(text(20, 17, 29), "[T]rim leading spaces    ON  ");
  EXPECT_EQ(text(22, 17, 29), "[D]elete left margin     OFF ");
  EXPECT_EQ(open.At(7, 14).attr, kMark);       // the outer frame
  EXPECT_EQ(open.At(9, 16).attr, kHighlite);   // inside the inner window
  EXPECT_EQ(open.At(8, 26).attr, kMark);       // Reset
  EXPECT_EQ(open.At(10, 37).attr, kHighlite);  // a number
  EXPECT_EQ(open.At(16, 42).attr, kNormal);    // a switch
  EXPECT_EQ(ScreenDump(rig.pc->screen), before);
  EXPECT_EQ(rig.tk->mouseXMin, xMin);
  EXPECT_EQ(rig.tk->mouseYMax, yMax);
  rig.tk->ReadMouse();
  EXPECT_EQ(rig.tk->MouseRow(), 9);
  EXPECT_EQ(rig.tk->MouseCol(), 9);
}

TEST(MarginsMenu, TrimmingAndDeletingTheMarginExcludeEachOther) {
  struct Case {
    std::string keys;
    uint8_t trim, del;
  };
  const Case cases[] = {
      {"t", 1, 0},   // trim on while delete is on: delete goes off
      {"d", 0, 0},   // delete off leaves trim alone (off)
      {"td", 0, 1},  // delete on turns trim off
      {"tt", 0, 0},  // trim off leaves delete alone (already off)
  };
  for (const Case& c : cases) {
    ToolkitRig rig;
    rig.settings.trimLeading() = 0;
    rig.settings.deleteLeftMargin() = 1;
    TextScreen after;
    rig.host.Type(c.keys).Capture(after).Press("Esc");
    MarginsMenu(*rig.tk);
    EXPECT_EQ(rig.settings.trimLeading(), c.trim) << c.keys;
    EXPECT_EQ(rig.settings.deleteLeftMargin(), c.del) << c.keys;
    EXPECT_EQ(ScreenText(after, 20, 41, 5), c.trim ? " ON  " : " OFF ") << c.keys;
    EXPECT_EQ(ScreenText(after, 22, 41, 5), c.del ? " ON  " : " OFF ") << c.keys;
  }
  ToolkitRig rig;
  rig.settings.trimLeading() = 1;
  rig.settings.deleteLeftMargin() = 0;
  rig.host.Press("D").Press("Esc");  // upper case too
  MarginsMenu(*rig.tk);
  EXPECT_EQ(rig.settings.trimLeading(), 0);
  EXPECT_EQ(rig.settings.deleteLeftMargin(), 1);
}

TEST(MarginsMenu, ResetWithAndWithoutTheLaserPrinter) {
  for (const uint8_t laser : {0, 1}) {
    ToolkitRig rig;
    SettingsRecord& s = rig.settings;
    s.landscapeAvailable() = laser;
    s.leftMargin() = 9;
    s.compressLeftMargin() = 9;
    s.rightMargin() = 50;
    s.compressRightMargin() = 50;
    s.smartMode() = 0;
    s.linefeedStrip() = 1;
    s.trimLeading() = 1;
    s.pageLength() = 90;
    s.skipLines() = 3;
    s.printLines() = 87;
    TextScreen after;
    rig.host.Press("r").Capture(after).Press("Esc");
    MarginsMenu(*rig.tk);
    EXPECT_EQ(s.leftMargin(), 0);
    EXPECT_EQ(s.compressLeftMargin(), 0);
    EXPECT_EQ(s.rightMargin(), 80);
    EXPECT_EQ(s.compressRightMargin(), 132);
    EXPECT_EQ(s.smartMode(), 1);
    EXPECT_EQ(s.linefeedStrip(), 0);
    EXPECT_EQ(s.trimLeading(), 0);
    EXPECT_EQ(s.deleteLeftMargin(), 0);
    EXPECT_EQ(s.pageLength(), laser ? 59 : 66);
    EXPECT_EQ(s.skipLines(), laser ? 0 : 8);
    EXPECT_EQ(s.printLines(), laser ? 59 : 58);
    EXPECT_EQ(ScreenText(after, 14, 17, 30),
              laser ? "[P]age     length: 59 Skip:   " : "[P]age     length: 66 Skip:  8");
    EXPECT_EQ(ScreenText(after, 12, 35, 3), "   ");  // a margin of 0 as blanks
  }
}

TEST(MarginsMenu, ClicksActOnTheirRowsAndResetOnlyOnTheSquare) {
  ToolkitRig rig;
  SettingsRecord& s = rig.settings;
  s.smartMode() = 1;
  s.linefeedStrip() = 0;
  s.leftMargin() = 4;
  // Smart, strip and trim by a click anywhere on their rows; row 8 away
  // from the square, and rows between the items, do nothing.
  rig.host.Click(16, 50).Click(18, 16).Click(20, 30).Click(8, 35).Click(8, 37).Click(11, 30);
  rig.host.Click(8, 36).MoveMouse(15, 30).PressButton(MouseButton::Right);
  MarginsMenu(*rig.tk);
  EXPECT_EQ(s.smartMode(), 1);       // flipped off, then Reset
  EXPECT_EQ(s.linefeedStrip(), 0);   // flipped on, then Reset
  EXPECT_EQ(s.leftMargin(), 0);      // Reset by the square
  EXPECT_EQ(rig.host.ScriptLeft(), 0u);

  ToolkitRig rig2;
  rig2.settings.smartMode() = 1;
  rig2.settings.leftMargin() = 4;
  rig2.host.Click(16, 50).Click(8, 35).Click(8, 37).Click(11, 30).Press("x").Press("F5");
  rig2.host.MoveMouse(15, 30).PressButton(MouseButton::Right);
  MarginsMenu(*rig2.tk);
  EXPECT_EQ(rig2.settings.smartMode(), 0);
  EXPECT_EQ(rig2.settings.leftMargin(), 4);
}

TEST(MarginsMenu, ThePromptsOpenFromTheirLettersAndRows) {
  ToolkitRig rig;
  SettingsRecord& s = rig.settings;
  s.leftMargin() = 0;
  s.rightMargin() = 80;
  // M: left 70, right 80 gives 90; C by a click: compress 5 and 100;
  // P: page 70, skip 70 gives printLines 0.
  rig.host.Press("m").Type("70").Press("Enter").Type("80").Press("Enter");
  rig.host.Click(10, 20).Type("5").Press("Enter").Type("100").Press("Enter");
  rig.host.Press("P").Type("66").Press("Enter").Type("70").Press("Enter");
  TextScreen after;
  rig.host.Capture(after).Press("Esc");
  MarginsMenu(*rig.tk);
  EXPECT_EQ(s.leftMargin(), 70);
  EXPECT_EQ(s.rightMargin(), 90);
  EXPECT_EQ(s.compressLeftMargin(), 5);
  EXPECT_EQ(s.compressRightMargin(), 100);
  EXPECT_EQ(s.pageLength(), 70);
  EXPECT_EQ(s.skipLines(), 70);
  EXPECT_EQ(s.printLines(), 0);
  EXPECT_EQ(ScreenText(after, 12, 17, 29), "[M]argins       L: 70 R:   90");
  EXPECT_EQ(ScreenText(after, 11, 25, 10), std::string(10, ' '));  // the prompt is gone
}

TEST(MarginsMenu, EscIsKnownByItsScanCode) {
  ToolkitRig rig;
  rig.host.Press(Key{27, 0}).Press("s").Press(Key{0, 1});  // 27 without its scan code does nothing
  const uint8_t smart = rig.settings.smartMode();
  MarginsMenu(*rig.tk);
  EXPECT_NE(rig.settings.smartMode(), smart);
  EXPECT_EQ(rig.host.ScriptLeft(), 0u);
}

}  // namespace
}  // namespace corv
