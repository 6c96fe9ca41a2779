// The title screen: where its texts stand and when it waits.
#include "shell/title_screen.h"

#include <gtest/gtest.h>

#include "support/golden_screen.h"
#include "support/toolkit_rig.h"

namespace corv {
namespace {

using testing::kCursor;
using testing::kHighlite;
using testing::ToolkitRig;

// The picture holds characters alone, so a wrong colour would pass it; the two attributes after it
// are asked cell by cell. Blanks count as much as letters here: a gap inside the frames that
// showed ▒ would fail its row.
TEST(TitleScreen, TextsStandInTheirPlaces) {
  ToolkitRig rig;
  rig.settings.titlePause() = 2;  // shown, no wait
  TitleScreen(*rig.tk);
  // The whole look: the frames, the block letters, the texts and the
  // colour screen's background showing through the gaps of the letters,
  // with the box cleared under them.
  testing::ExpectScreen(rig, R"(
▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒╔═════════════════════╗
▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒║ V6.91               ║
▒▒▒╔══════════════════════════════════════════════╗▒▒▒▒▒▒║                     ║
▒▒▒║                                              ║▒▒▒▒▒▒║                     ║
▒▒▒║      ██████┐  ██████┐ ██████┐ ██┐   ██┐      ║▒▒▒▒▒▒║                     ║
▒▒▒║     ██┌────┘ ██┌───██┐██┌──██┐██│   ██│      ║▒▒▒▒▒▒╚═════════════════════╝
▒▒▒║     ██│      ██│   ██│██████┌┘██│   ██│      ║▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒
▒▒▒║     ██│      ██│   ██│██┌──██┐└██┐ ██┌┘      ║▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒
▒▒▒║     └██████┐ └██████┌┘██│  ██│ └████┌┘       ║▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒
▒▒▒║      └─────┘  └─────┘ └─┘  └─┘  └───┘        ║▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒
▒▒▒║                                              ║▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒
▒▒▒║    █████┐ ███┐   ██┐████████┐██┐███████┐     ║▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒
▒▒▒║   ██┌──██┐████┐  ██│└──██┌──┘██│██┌────┘     ║▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒
▒▒▒║   ███████│██┌██┐ ██│   ██│   ██│███████┐     ║▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒
▒▒▒║   ██┌──██│██│└██┐██│   ██│   ██│└────██│     ║▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒
▒▒▒║   ██│  ██│██│ └████│   ██│   ██│███████│     ║▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒
▒▒▒║   └─┘  └─┘└─┘  └───┘   └─┘   └─┘└──────┘     ║▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒
▒▒▒║                                              ║▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒
▒▒▒║  ░▒▓█ Version 6.91 █▓▒░              (tm)    ║▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒
▒▒▒╚══════════════════════════════════════════════╝▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒
▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒
▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒
▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒ Press a key ▒▒▒▒▒▒▒▒▒▒▒▒
▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒
▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒)");
  // The frame stands in column 3 and its inside begins at 4. The version text with its shades ends
  // in column 27, 14 blanks follow, and the bracket falls on 42.
  EXPECT_EQ(rig.AttrAt(18, 42), kHighlite);  // "(tm)"
  // Column 55 is the blank before "Press", so this also holds that the colour starts with that
  // blank and not with the first letter.
  EXPECT_EQ(rig.AttrAt(22, 55), kCursor);    // " Press a key "
}

TEST(TitleScreen, BlockLettersAreRectangularAndUseOnlyBlocksAndShadows) {
  ToolkitRig rig;
  rig.settings.titlePause() = 2;
  TitleScreen(*rig.tk);
  const std::string allowed = " █┐│┌─┘└▒";
  // Rows 4 to 9 are the first word, row 10 the gap and rows 11 to 16 the second word. The 46 cells
  // from column 4 are the frame's whole inside, without its sides in columns 3 and 50.
  for (int row = 4; row <= 16; ++row) {
    const std::string text = rig.Text(row, 4, 46);
    for (size_t i = 0; i < text.size();) {
      // Steps through UTF-8 by whole characters: ASCII takes one byte, and the blocks and lines
      // allowed here take three each. A character of two bytes would be cut wrongly, but its first
      // byte is not in the allowed set, so it still fails.
      const size_t len = (static_cast<unsigned char>(text[i]) < 0x80) ? 1 : 3;
      EXPECT_NE(allowed.find(text.substr(i, len)), std::string::npos)
          << "row " << row << ": " << text;
      i += len;
    }
  }
}

TEST(TitleScreen, WaitsOnlyWithPauseOne) {
  {
    ToolkitRig rig;
    // The key is queued but must stay in the script: with no wait, the title returns without
    // reading it.
    rig.settings.titlePause() = 2;
    rig.host.Press("x");
    TitleScreen(*rig.tk);
    EXPECT_EQ(rig.host.ScriptLeft(), 1u);
  }
  {
    // The rig's own setting is left as it is, and with it the title takes the key, so nothing is
    // left in the script.
    ToolkitRig rig;
    rig.host.Press("x");
    TitleScreen(*rig.tk);
    EXPECT_EQ(rig.host.ScriptLeft(), 0u);
  }
  {
    ToolkitRig rig;  // a click also goes on
    rig.host.Click(10, 10);
    TitleScreen(*rig.tk);
    EXPECT_EQ(rig.host.ScriptLeft(), 1u);  // the release is still to come
  }
}

// Press and release both come before the call, so no button is down by the time the title could
// wait. The press alone must be enough to go on, and the queued key stays unread, which leaves one
// in the script.
TEST(TitleScreen, AButtonPressedWhileDrawingSkipsTheWait) {
  ToolkitRig rig;
  rig.pc->mouse.HostPress(MouseButton::Left);
  rig.pc->mouse.HostRelease(MouseButton::Left);
  rig.host.Press("x");
  TitleScreen(*rig.tk);
  EXPECT_EQ(rig.host.ScriptLeft(), 1u);
}

TEST(TitleScreen, MonochromeScreenHasNoShadedBackground) {
  ToolkitRig rig;
  // 0xB000 is the segment of a PC's monochrome text screen. The bottom left cells, ▒ in the colour
  // picture above, must then be blank.
  rig.tk->videoSegment = 0xB000;
  rig.settings.titlePause() = 2;
  TitleScreen(*rig.tk);
  EXPECT_EQ(rig.Text(24, 0, 3), "   ");
}

}  // namespace
}  // namespace corv
