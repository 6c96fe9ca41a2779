// The colour, box-character and mouse pointer editors, and the pointer look
// they give the mouse driver.
#include <gtest/gtest.h>

#include "settings/box_char_editor.h"
#include "settings/colour_editor.h"
#include "settings/mouse_pointer.h"
#include "settings/mouse_pointer_editor.h"
#include "support/golden_screen.h"
#include "support/toolkit_rig.h"
#include "settings_scenario.h"

namespace corv {
namespace {

using testing::SettingsScenario;
using testing::Text;
using testing::ToolkitRig;

// The editors are blocking calls that take their keys or clicks from the rig's script, so input
// and captures are queued first and the settings are read after the call returns. A choice goes
// straight into the settings record, from which the editors redraw their samples and the mouse
// driver gets its pointer. Most tests call one editor on a ToolkitRig; the monochrome test runs
// the whole program, because it checks which configuration file is written.
TEST(ColourEditor, GridCellRow2Column67GivesNormal0x17AndTheEditorRedrawsInIt) {
  ToolkitRig rig;
  rig.FillPattern();
  const std::string before = ScreenDump(rig.pc->screen);
  TextScreen opened, moved, chosen;
  rig.host.Capture(opened).Press("Down");
  // The cursor starts at row 1, column 60. One Down and seven Rights bring it to row 2, column 67,
  // and 1 * 16 + 7 is 0x17.
  for (int i = 0; i < 7; ++i) {
    rig.host.Press("Right");
  }
  rig.host.Capture(moved).Press("Enter").Capture(chosen).Press("Esc");
  SettingsMemory memory;
  ColourEditor(*rig.tk, memory);
  // The grid: attribute (row - 1) * 16 + (column - 60), the cursor cell as 0x08.
  EXPECT_EQ(opened.At(1, 60), (Cell{0x08, 0x00}));
  EXPECT_EQ(opened.At(1, 61), (Cell{'*', 0x01}));
  EXPECT_EQ(opened.At(16, 75), (Cell{'*', 0xFF}));
  EXPECT_EQ(Text(opened, 1, 1, 34), "Pick one of these to change colors");
  EXPECT_EQ(Text(opened, 4, 1, 51), "[N]ormal text  [H]ilight  [M]ark  [T]oday  [C]ursor");
  EXPECT_EQ(opened.At(4, 2).attr, testing::kHighlite);
  EXPECT_EQ(Text(opened, 7, 1, 17), "in NORMAL   text.");
  EXPECT_EQ(Text(opened, 2, 50, 8), "NORMAL  ");
  EXPECT_EQ(opened.At(20, 60).attr, testing::kMark);  // the names in their colours
  EXPECT_EQ(opened.At(21, 60).attr, testing::kToday);
  // Moved: the old cell is a star again, the marks follow, the sample too.
  EXPECT_EQ(moved.At(1, 60), (Cell{'*', 0x00}));
  EXPECT_EQ(moved.At(2, 67), (Cell{0x08, 0x17}));
  // Two marks point at the cursor cell, one above its column on row 0 and one left of its row in
  // column 59. Both old places must be blanked when it moves.
  EXPECT_EQ(Text(moved, 0, 67, 1), "▼");
  EXPECT_EQ(Text(moved, 0, 60, 1), " ");
  EXPECT_EQ(Text(moved, 2, 59, 1), "►");
  EXPECT_EQ(Text(moved, 1, 59, 1), " ");
  EXPECT_EQ(moved.At(1, 50), (Cell{' ', 0x17}));
  // Chosen: NORMAL is 0x17 and the whole editor stands on it.
  EXPECT_EQ(rig.settings.NORMAL(), 0x17);
  EXPECT_EQ(chosen.At(24, 0).attr, 0x17);
  EXPECT_EQ(chosen.At(1, 1).attr, 0x17);
  EXPECT_EQ(ScreenDump(rig.pc->screen), before);  // the screen comes back
}

TEST(ColourEditor, GridCursorStaysInTheGridAndTheItemIsRemembered) {
  ToolkitRig rig;
  // The same object goes to both calls; it carries the chosen item over, so the second Enter sets
  // MARK without another "m".
  SettingsMemory memory;
  rig.host.Press("Up").Press("Left").Press("m").Press("Enter").Press("Esc");
  ColourEditor(*rig.tk, memory);
  EXPECT_EQ(rig.settings.MARK(), 0x00);  // still the top-left cell
  // Reopened: MARK again, the cursor back at the first cell; the far edge holds too.
  for (int i = 0; i < 20; ++i) {
    rig.host.Press("Down").Press("Right");
  }
  rig.host.Press("Enter").Press("Esc");
  ColourEditor(*rig.tk, memory);
  EXPECT_EQ(rig.settings.MARK(), 0xFF);
  EXPECT_EQ(rig.settings.NORMAL(), testing::kNormal);
}

TEST(ColourEditor, MonochromeScreenEditsTheMonochromeFile) {
  SettingsScenario s;
  s.tree.File("corv6m.cfg", s.tree.Read(testing::kConfigName));
  s.host.SetColourScreen(false);
  s.host.Press("Alt-C").Press("Down").Press("Enter").Press("Esc");
  s.QuitAndRun();
  SettingsRecord mono;
  mono.Bytes() = SettingsScenario::Unchanged();
  // One Down from the first cell is row 2, column 60: 1 * 16 + 0 = 0x10.
  mono.NORMAL() = 0x10;
  const auto& bytes = mono.Bytes();
  EXPECT_EQ(s.tree.Read("corv6m.cfg"), std::string(bytes.begin(), bytes.end()));
  const SettingsRecord defaults;
  const std::string colourFile(defaults.Bytes().begin(), defaults.Bytes().end());
  EXPECT_EQ(s.tree.Read("corv6.cfg"), colourFile);  // untouched
}

TEST(BoxCharEditor, EnterKeepsEverySlotAndEscKeepsTheSlotsChanged) {
  {
    ToolkitRig rig;
    for (int i = 0; i < 12; ++i) {
      rig.host.Press("Enter");
    }
    // The twelfth Enter ends the editor by itself, so this key must be left over.
    rig.host.Press("z");
    BoxCharEditor(*rig.tk);
    const auto slots = rig.settings.boxChars();
    EXPECT_EQ(std::string(slots.begin(), slots.end()), "+++++|-++++#");
    EXPECT_EQ(rig.host.ScriptLeft(), 1u);
  }
  ToolkitRig rig;
  TextScreen slot5, slot12;
  rig.host.Type("a").Press("Enter").Type("b").Press("Enter").Press("Enter").Type("d").Press("Enter")
      .Capture(slot5).Type("e").Press("Esc");
  BoxCharEditor(*rig.tk);
  const auto slots = rig.settings.boxChars();
  // The e was typed into slot 5 but not confirmed, so Esc drops it and the slot keeps its "+"; a,
  // b and d were confirmed with Enter and stay.
  EXPECT_EQ(std::string(slots.begin(), slots.end()), "ab+d+|-++++#");
  testing::ExpectBox(slot5, Rect{12, 5, 17, 50}, R"(
╔════════════════════════════════════════════╗
║ Change IBM Character   ┼                   ║
║                                            ║
║                  to:   +                   ║
║                                            ║
╚════════════════════════════════════════════╝)");
  EXPECT_EQ(Text(slot5, 13, 7, 24), "Change IBM Character   ┼");
  EXPECT_EQ(Text(slot5, 15, 24, 7), "to:   +");
  EXPECT_FALSE(rig.pc->screen.CursorVisible());

  ToolkitRig last;
  for (int i = 0; i < 11; ++i) {
    last.host.Press("Enter");
  }
  last.host.Capture(slot12).Type("*").Press("Enter");
  BoxCharEditor(*last.tk);
  // The last slot stands for no single box character, so the prompt has words where the others
  // show the character to replace.
  testing::ExpectBox(slot12, Rect{12, 5, 17, 50}, R"(
╔════════════════════════════════════════════╗
║ Change IBM Character   Other characters    ║
║                               above 127    ║
║                  to:   #                   ║
║                                            ║
╚════════════════════════════════════════════╝)");
  EXPECT_EQ(Text(slot12, 13, 30, 16), "Other characters");
  EXPECT_EQ(Text(slot12, 14, 30, 16), "       above 127");
  EXPECT_EQ(last.settings.boxChars()[11], '*');
}

TEST(DrawUserBoxSample, SlotsMakeTheBoxAndTheLastRow) {
  ToolkitRig rig;
  // A different letter in each slot makes the order visible: A to D are the corners, E the
  // crossing, F the upright, G the level line, H to K the junctions left, right, top and bottom,
  // and L the row below.
  const std::string chars = "ABCDEFGHIJKL";
  std::copy(chars.begin(), chars.end(), rig.settings.boxChars().begin());
  DrawUserBoxSample(*rig.tk);
  // The sample alone, drawn with the slots' characters.
  testing::ExpectScreen(rig, R"(









                                            AGJGB
                                            F F F
                                            HGEGI
                                            F F F
                                            CGKGD

                                            LLLLL








)");
  EXPECT_EQ(rig.AttrAt(9, 44), testing::kMark);
}

TEST(MousePointerEditor, ClicksPickTheCharacterTheAttributeAndTheMode) {
  ToolkitRig rig;
  rig.FillPattern();
  const std::string before = ScreenDump(rig.pc->screen);
  TextScreen shown, preview;
  rig.host.Capture(shown)
      .Click(12, 2)      // 'A' (0x41) in the character table
      .Click(3, 61)      // attribute 0x21
      .Capture(preview)
      .Click(11, 52)     // Normal: the character pointer
      .Click(9, 3)       // a blank between two entries
      .Click(8, 52)      // Reverse
      .Click(20, 40)     // nothing there
      .Click(2, 51);     // EXIT
  MousePointerEditor(*rig.tk);
  EXPECT_EQ(Text(shown, 2, 2, 39), "Set mouse pointer.  Right button exits.");
  EXPECT_EQ(Text(shown, 2, 49, 6), "║EXIT║");
  EXPECT_EQ(Text(shown, 4, 2, 31), "or on character desired below ↓");
  EXPECT_EQ(Text(shown, 8, 50, 7), "Reverse");
  EXPECT_EQ(Text(shown, 11, 50, 6), "Normal");
  EXPECT_EQ(shown.At(12, 2).ch, 0x41);
  EXPECT_EQ(shown.At(23, 30).ch, 0xFF);
  EXPECT_EQ(shown.At(6, 20), (Cell{0x08, 0x4E}));  // the preview of the default pointer
  EXPECT_EQ(preview.At(6, 20), (Cell{'A', 0x21}));
  SettingsRecord& s = rig.settings;
  // The click on the blank replaced the 'A' chosen before with a space, so a gap in the table
  // counts as a choice.
  EXPECT_EQ(s.mousePointerChar(), ' ');
  EXPECT_EQ(s.mousePointerAttr(), 0x21);
  EXPECT_EQ(s.mousePointerMode(), 1);
  // The driver already has the mask of mode 1, without a separate call to ApplyMousePointer in the
  // test.
  EXPECT_EQ(rig.pc->mouse.Pointer().screenMask, 0x77FF);
  EXPECT_EQ(rig.host.ScriptLeft(), 0u);
  EXPECT_EQ(ScreenDump(rig.pc->screen), before);
}

TEST(ApplyMousePointer, ModesGiveTheDriverItsPointer) {
  struct Case {
    uint8_t mode;
    TextPointer::Kind kind;
    uint16_t screenMask, pointerMask;
  };
  for (const Case c : {Case{0, TextPointer::Kind::Software, 0x0000, 0x4E08},
                       Case{1, TextPointer::Kind::Software, 0x77FF, 0x7700},
                       Case{2, TextPointer::Kind::Hardware, 0, 0},
                       Case{9, TextPointer::Kind::Software, 0x0000, 0x4E08}}) {  // as 0
    ToolkitRig rig;
    rig.settings.mousePointerMode() = c.mode;
    ApplyMousePointer(*rig.tk);
    const TextPointer& p = rig.pc->mouse.Pointer();
    EXPECT_EQ(p.kind, c.kind) << int(c.mode);
    if (c.kind == TextPointer::Kind::Software) {
      EXPECT_EQ(p.screenMask, c.screenMask) << int(c.mode);
      EXPECT_EQ(p.pointerMask, c.pointerMask) << int(c.mode);
    } else {
      EXPECT_EQ(p.startLine, 0);
      EXPECT_EQ(p.endLine, 7);
    }
  }
}

}  // namespace
}  // namespace corv
