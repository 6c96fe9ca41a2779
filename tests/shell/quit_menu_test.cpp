// The Quit pull-down: its box, its answers to keys and clicks, and the
// neighbours it asks for.
#include "shell/quit_menu.h"

#include <gtest/gtest.h>

#include "platform/pc/headless_host.h"
#include "platform/pc/screen_text.h"
#include "screen/pull_down.h"

namespace corv {
namespace {

// Runs the Quit pull-down against scripted input. Each test first queues keys or clicks on host,
// then calls QuitMenu, which works through them until one closes the menu. The outcome comes back
// in two places: the answer in run.quitAnswer and the menu to go to next in tk.menuSelect. Members
// are built in declaration order, so host must stay ahead of pc, and pc and settings ahead of tk.
class QuitMenuTest : public ::testing::Test {
 protected:
  QuitMenuTest() {
    tk.ResetMouse();
    tk.menuColour = settings.MARK();
  }
  HeadlessHost host;
  Pc pc{host};
  SettingsRecord settings;
  Toolkit tk{pc, settings};
  RunState run;
};

TEST_F(QuitMenuTest, DrawsTheBoxOpeningIntoTheMenuBarAndRestoresTheScreen) {
  // The box's top edge lands on row 4, so filling it lets the final dump comparison notice a
  // restore that leaves blanks there.
  for (int col = 0; col < kScreenCols; ++col) {
    pc.screen.Put(4, col, Cell{'=', 0x07});
  }
  const std::string before = ScreenDump(pc.screen);
  TextScreen open;
  host.Capture(open).Press("Esc");
  QuitMenu(tk, run);
  EXPECT_EQ(ScreenText(open, 4, 56, 24), "╔═══════════╝          ║");
  EXPECT_EQ(ScreenText(open, 5, 57, 17), "  Quit Corvantis?");
  EXPECT_EQ(ScreenText(open, 7, 57, 12), "       [Y]es");
  EXPECT_EQ(ScreenText(open, 9, 57, 11), "       [N]o");
  EXPECT_EQ(ScreenText(open, 11, 56, 3), "╚══");
  EXPECT_EQ(open.At(7, 65).attr, settings.HIGHLITE());  // the hot key, under the bar
  EXPECT_EQ(open.At(7, 57).attr, settings.HIGHLITE());  // the bar
  EXPECT_EQ(open.At(7, 78).attr, settings.HIGHLITE());
  EXPECT_EQ(open.At(9, 60).attr, settings.MARK());
  // The bar is not on row 9, so this colour can come only from the hot key; on row 7 both share
  // it.
  EXPECT_EQ(open.At(9, 65).attr, settings.HIGHLITE());  // N's hot key
  EXPECT_EQ(open.At(4, 60).attr, settings.NORMAL());    // the frame
  EXPECT_EQ(ScreenDump(pc.screen), before);
  EXPECT_EQ(tk.menuSelect, menu::kQuit);
}

struct KeyCase {
  std::vector<std::string> keys;
  QuitAnswer answer;
  uint8_t menuSelect;
};

TEST_F(QuitMenuTest, KeysAnswer) {
  // The bar starts on Yes and wraps: Down, Down, Enter goes Yes, No, Yes.
  const KeyCase cases[] = {
      {{"Y"}, QuitAnswer::Yes, menu::kQuit},
      {{"y"}, QuitAnswer::Yes, menu::kQuit},
      {{"n"}, QuitAnswer::No, menu::kQuit},
      {{"Esc"}, QuitAnswer::Esc, menu::kQuit},
      {{"Enter"}, QuitAnswer::Yes, menu::kQuit},
      {{"Down", "Enter"}, QuitAnswer::Esc, menu::kQuit},  // Enter on No is no answer
      {{"Down", "Down", "Enter"}, QuitAnswer::Yes, menu::kQuit},
      {{"Up", "Enter"}, QuitAnswer::Esc, menu::kQuit},
      {{"x", "F5", "Y"}, QuitAnswer::Yes, menu::kQuit},
      {{"Right"}, QuitAnswer::Esc, menu::kView},
      {{"Left"}, QuitAnswer::Esc, menu::kHelp},
  };
  for (const auto& c : cases) {
    for (const auto& k : c.keys) {
      host.Press(k);
    }
    QuitMenu(tk, run);
    EXPECT_EQ(run.quitAnswer, c.answer) << c.keys.back();
    EXPECT_EQ(tk.menuSelect, c.menuSelect) << c.keys.back();
    // The cases share one host, so an unread key would leak into the next case.
    EXPECT_EQ(host.ScriptLeft(), 0u);
  }
}

TEST_F(QuitMenuTest, ClicksAnswer) {
  struct ClickCase {
    int row, col;
    MouseButton button;
    QuitAnswer answer;
    uint8_t menuSelect;
  };
  // On row 8, between the entries, the column decides: 56 and 79 are the frame's sides and act
  // like the Left and Right arrows. The last case expects kQuit straight after kView, so QuitMenu
  // must set menuSelect afresh.
  const ClickCase cases[] = {
      {7, 60, MouseButton::Left, QuitAnswer::Yes, menu::kQuit},
      {8, 60, MouseButton::Left, QuitAnswer::Esc, menu::kQuit},
      {9, 60, MouseButton::Left, QuitAnswer::Esc, menu::kQuit},
      {8, 56, MouseButton::Left, QuitAnswer::Esc, menu::kHelp},
      {8, 79, MouseButton::Left, QuitAnswer::Esc, menu::kView},
      {8, 60, MouseButton::Right, QuitAnswer::No, menu::kQuit},
  };
  for (const auto& c : cases) {
    host.Click(c.row, c.col, c.button);
    QuitMenu(tk, run);
    EXPECT_EQ(run.quitAnswer, c.answer) << c.row << "," << c.col;
    EXPECT_EQ(tk.menuSelect, c.menuSelect) << c.row << "," << c.col;
  }
}

}  // namespace
}  // namespace corv
