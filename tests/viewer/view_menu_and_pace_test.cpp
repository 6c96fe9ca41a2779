// The View pull-down and the scroll-speed prompt.
#include <gtest/gtest.h>

#include "screen/pull_down.h"
#include "support/toolkit_rig.h"
#include "viewer/viewer.h"

namespace corv::testing {
namespace {

// The keys and clicks are queued before the call, because ViewMenu takes them from the host while
// it runs and returns only once one of them ends the menu.
TEST(ViewMenu, KeysAndClicks) {
  struct Case {
    const char* name;
    std::function<void(HeadlessHost&)> script;
    MenuOutcome choice;
    // Expected in the toolkit's menuSelect after the call; it is checked beside the return value
    // because both carry the result.
    uint8_t menuSelect;
  };
  // The menu has two entries, so Up twice comes back to the first. On row 7, between the entries,
  // the column decides: 20 leaves, while 15 and 32, the box's edges, give Left and Right.
  const Case cases[] = {
      {"V", [](HeadlessHost& h) { h.Press("v"); }, MenuOutcome::Changed, menu::kViewFile},
      {"Enter", [](HeadlessHost& h) { h.Press("Enter"); }, MenuOutcome::Changed, menu::kViewFile},
      {"Down Enter", [](HeadlessHost& h) { h.Press("Down").Press("Enter"); }, MenuOutcome::Leave,
       menu::kView},
      {"Up wraps", [](HeadlessHost& h) { h.Press("Up").Press("Up").Press("Enter"); },
       MenuOutcome::Changed, menu::kViewFile},
      {"Esc", [](HeadlessHost& h) { h.Press("Esc"); }, MenuOutcome::Leave, menu::kView},
      {"Left", [](HeadlessHost& h) { h.Press("Left"); }, MenuOutcome::Left, menu::kQuit},
      {"Right", [](HeadlessHost& h) { h.Press("Right"); }, MenuOutcome::Right, menu::kPrint},
      {"click View", [](HeadlessHost& h) { h.Click(6, 20); }, MenuOutcome::Changed, menu::kViewFile},
      {"click between", [](HeadlessHost& h) { h.Click(7, 20); }, MenuOutcome::Leave, menu::kView},
      {"click Abort", [](HeadlessHost& h) { h.Click(8, 20); }, MenuOutcome::Leave, menu::kView},
      {"click left edge", [](HeadlessHost& h) { h.Click(7, 15); }, MenuOutcome::Left, menu::kQuit},
      {"click right edge", [](HeadlessHost& h) { h.Click(7, 32); }, MenuOutcome::Right,
       menu::kPrint},
      {"right button", [](HeadlessHost& h) { h.Click(6, 20, MouseButton::Right); },
       MenuOutcome::Leave, menu::kView},
  };
  for (const Case& c : cases) {
    ToolkitRig rig;
    rig.tk->menuColour = kMark;
    TextScreen open;
    // Captured ahead of the script, so this is the menu as it opens, with the first entry still
    // selected.
    rig.host.Capture(open);
    c.script(rig.host);
    EXPECT_EQ(ViewMenu(*rig.tk), c.choice) << c.name;
    EXPECT_EQ(rig.tk->menuSelect, c.menuSelect) << c.name;
    EXPECT_EQ(ScreenText(open, 6, 17, 11), "[V]iew file") << c.name;
    EXPECT_EQ(ScreenText(open, 8, 17, 12), "[Esc]  Abort") << c.name;
    // CP437 double-line pieces: 0xBA is the vertical side, 0xC8 a lower left corner.
    EXPECT_EQ(open.At(4, 15).ch, 0xBA) << c.name;
    EXPECT_EQ(open.At(4, 23).ch, 0xC8) << c.name;
    EXPECT_EQ(open.At(6, 16).attr, kHighlite) << c.name;
    EXPECT_EQ(rig.pc->screen.At(6, 17).ch, ' ') << c.name;  // the box is gone again
  }
}

TEST(ScrollSpeedPrompt, TakesANumberUpTo100) {
  struct Case {
    const char* typed;  // each line one entry
    int speed;
    int errorBeeps;
  };
  // A number above 100 is cut to 100, and an empty entry or Esc keeps the rig's 80. Refused
  // entries ask again: "1 " and "-" each beep before 33 is taken.
  const Case cases[] = {
      {"50\r", 50, 0},   {"0\r", 0, 0},       {"100\r", 100, 0}, {"250\r", 100, 0},
      {"\r", 80, 0},     {"\x1b", 80, 0},     {"x1\r7\r", 7, 1}, {"1 \r-\r33\r", 33, 2},
  };
  for (const Case& c : cases) {
    ToolkitRig rig;
    TextScreen open;
    rig.host.Capture(open).Type(c.typed);
    SetMouseScrollSpeed(*rig.tk);
    EXPECT_EQ(rig.settings.mouseScrollSpeed(), c.speed) << c.typed;
    // One error beep is two tones, so two refused entries give four.
    EXPECT_EQ(rig.host.Tones().size(), 2u * c.errorBeeps) << c.typed;
    EXPECT_EQ(ScreenText(open, 11, 25, 32), "Enter mouse scroll speed (0-100)");
    // The speed is right-aligned in three columns, hence two blanks before 80.
    EXPECT_EQ(ScreenText(open, 14, 25, 11), "Set at:  80");
    EXPECT_EQ(open.At(10, 20).ch, 0xC9);
    // Each way out, Esc included, must take the prompt's window off the stack.
    EXPECT_EQ(rig.tk->windowStack().Depth(), 0u);
  }
}

TEST(ScrollSpeedPrompt, TheRightButtonLeavesTheSpeed) {
  ToolkitRig rig;
  // A value other than the rig's 80 shows that the speed is kept, not reset.
  rig.settings.mouseScrollSpeed() = 5;
  TextScreen open;
  // The 9 is typed but not entered, so the click must discard it.
  rig.host.Capture(open).Type("9").Click(12, 40, MouseButton::Right);
  SetMouseScrollSpeed(*rig.tk);
  EXPECT_EQ(rig.settings.mouseScrollSpeed(), 5);
  EXPECT_EQ(ScreenText(open, 14, 25, 11), "Set at:   5");
}

}  // namespace
}  // namespace corv::testing
