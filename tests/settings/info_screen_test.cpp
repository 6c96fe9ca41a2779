// The information screen's values, and the colour-VGA flag start-up reads.
#include "settings/info_screen.h"

#include <gtest/gtest.h>

#include "support/golden_screen.h"
#include "support/temp_tree.h"
#include "support/toolkit_rig.h"

namespace corv {
namespace {

using testing::ToolkitRig;

// InfoScreen is called here without the program around it: a test fills RunState by hand as
// start-up would, queues a capture and a key, calls the screen and reads both the captured box and
// what the call left in RunState. The order of the members matters, since dos is built from tree
// and from the base class's host, so tree must stay declared before it.
struct InfoRig : ToolkitRig {
  TempTree tree;
  Dos dos{tree.Config(), host};
  RunState run;
};

TEST(InfoScreen, ShowsWhatStartUpFound) {
  InfoRig rig;
  rig.run.mouseFoundAtStart = true;
  rig.run.adapterCode = AdapterCode::Vga;
  rig.run.trashcanPath = "C:\\TRASHCAN";
  rig.run.configPath = "C:\\CORV\\corv6.cfg";
  rig.settings.runCount() = 42;
  TextScreen shown;
  rig.host.Capture(shown).Press("x");
  const std::string before = ScreenDump(rig.pc->screen);
  InfoScreen(*rig.tk, rig.run, rig.dos, InfoWait::ForKey);
  // The capture is taken while the screen waits for its key; by the time the call returns the box
  // is gone, as the comparison with the earlier dump shows.
  testing::ExpectBox(shown, Rect{7, 7, 18, 73}, R"(
╔═░▒▓█ Version 6.91 █▓▒░══════════════════════════════════════════╗
║ I N F O                                                         ║
║                                                                 ║
║ MOUSE:  yes    DOS VERSION: 6.22        VIDEO CARD: VGA         ║
║                                                     Color       ║
║ Trashcan Path:  C:\TRASHCAN                                     ║
║                                                                 ║
║ Your *.CFG files are located in the following path.             ║
║ C:\CORV\                                                        ║
║                                                                 ║
║ Corvantis ranned    42 times                    Printer ID:  1  ║
╚═════════════════════════════════════════════════════════════════╝)");
  auto text = [&](int row, int col, int n) { return ScreenText(shown, row, col, n); };
  EXPECT_EQ(text(7, 9, 22), "░▒▓█ Version 6.91 █▓▒░");
  EXPECT_EQ(text(8, 9, 7), "I N F O");
  EXPECT_EQ(text(10, 9, 62), "MOUSE:  yes    DOS VERSION: 6.22        VIDEO CARD: VGA       ");
  EXPECT_EQ(text(11, 61, 5), "Color");
  EXPECT_EQ(text(12, 9, 27), "Trashcan Path:  C:\\TRASHCAN");
  EXPECT_EQ(text(15, 9, 9), "C:\\CORV\\ ");  // the directory, not the file
  // The count is right-aligned: 42 has four blanks before it where a 1 has five, so "times" keeps
  // its column.
  EXPECT_EQ(text(17, 9, 28), "Corvantis ranned    42 times");
  EXPECT_EQ(text(17, 57, 14), "Printer ID:  1");
  // No line of this test assigns the flag. InfoScreen sets it as a side effect of showing the
  // card.
  EXPECT_TRUE(rig.run.colourVga);
  EXPECT_EQ(ScreenDump(rig.pc->screen), before);
}

TEST(InfoScreen, MonochromeScreenShowsMonoAndLeavesTheFlagClear) {
  InfoRig rig;
  rig.run.adapterCode = AdapterCode::Mda;
  rig.run.configPath = "C:\\corv6m.cfg";
  // 0xB000 is the segment of the PC's monochrome text screen.
  rig.tk->videoSegment = 0xB000;
  TextScreen shown;
  rig.host.Capture(shown).Press("x");
  InfoScreen(*rig.tk, rig.run, rig.dos, InfoWait::ForKey);
  EXPECT_EQ(ScreenText(shown, 10, 17, 2), "no");
  EXPECT_EQ(ScreenText(shown, 10, 61, 3), "MDA");
  EXPECT_EQ(ScreenText(shown, 11, 61, 5), "Mono ");
  // A file in the root leaves "C:\\" with its backslash. The name is one character longer than
  // corv6.cfg, so a cut of fixed length would fail here.
  EXPECT_EQ(ScreenText(shown, 15, 9, 4), "C:\\ ");
  EXPECT_FALSE(rig.run.colourVga);
}

TEST(InfoScreen, WithoutWaitingItTakesNoKey) {
  InfoRig rig;
  rig.run.adapterCode = AdapterCode::Vga;
  // This key is bait: it must still be in the script after the call, while the flag is set just as
  // if the screen had waited.
  rig.host.Press("x");
  InfoScreen(*rig.tk, rig.run, rig.dos, InfoWait::No);
  EXPECT_EQ(rig.host.ScriptLeft(), 1u);
  EXPECT_TRUE(rig.run.colourVga);
  EXPECT_FALSE(rig.pc->screen.CursorVisible());
}

}  // namespace
}  // namespace corv
