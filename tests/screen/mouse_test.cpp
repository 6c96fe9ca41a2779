// The mouse state and the driver calls behind it, and the pace of repeated
// mouse steps.
#include <gtest/gtest.h>

#include "screen/mouse_pace.h"
#include "support/toolkit_rig.h"

namespace corv {
namespace {

using testing::ToolkitRig;

TEST(Mouse, LimitsPutThePointerOneColumnRightOfTheCorner) {
  ToolkitRig rig;
  Toolkit& tk = *rig.tk;
  ASSERT_TRUE(tk.mousePresent);
  EXPECT_EQ(tk.mouseButtons, 2);
  tk.mouseXMin = 448;
  tk.mouseXMax = 632;
  tk.mouseYMin = 56;
  tk.mouseYMax = 72;
  tk.SetMouseLimits();
  EXPECT_EQ(rig.pc->mouse.Col(), 57);
  EXPECT_EQ(rig.pc->mouse.Row(), 7);
  tk.MovePointerTo(20, 0);  // held inside the limits
  EXPECT_EQ(rig.pc->mouse.Col(), 56);
  EXPECT_EQ(rig.pc->mouse.Row(), 9);

  tk.MouseFileArea();
  EXPECT_EQ(tk.mouseXMin, 8);
  EXPECT_EQ(tk.mouseXMax, 624);
  EXPECT_EQ(tk.mouseYMin, 24);
  EXPECT_EQ(tk.mouseYMax, 192);
  tk.MovePointerTo(0, 79);
  EXPECT_EQ(rig.pc->mouse.Col(), 78);
  EXPECT_EQ(rig.pc->mouse.Row(), 3);
}

TEST(Mouse, ButtonsAsReadWithAndWithoutReversal) {
  struct Case {
    uint8_t reversed;
    std::vector<MouseButton> down;
    int left, right;
  };
  const std::vector<Case> cases = {
      {0, {MouseButton::Left}, 1, 0},
      {0, {MouseButton::Right}, 0, 1},
      {0, {MouseButton::Right, MouseButton::Middle}, 0, 3},
      {1, {MouseButton::Left}, 0, 1},
      {1, {MouseButton::Right}, 1, 0},
      {1, {MouseButton::Left, MouseButton::Middle}, 0, 3},
  };
  for (const Case& c : cases) {
    ToolkitRig rig;
    rig.pc->mouse.SetAttached(true, 3);
    rig.tk->ResetMouse();
    rig.settings.mouseReversed() = c.reversed;
    for (MouseButton b : c.down) {
      rig.pc->mouse.HostPress(b);
    }
    rig.tk->ReadMouse();
    EXPECT_EQ(rig.tk->leftButton, c.left);
    EXPECT_EQ(rig.tk->rightButton, c.right);
    EXPECT_EQ(rig.tk->anyButton, c.left + c.right);

    for (MouseButton b : c.down) {
      rig.pc->mouse.HostRelease(b);
    }
    rig.tk->ReadPresses();  // presses since the last asking count, as 0 or 1
    EXPECT_EQ(rig.tk->leftButton, c.left ? 1 : 0);
    EXPECT_EQ(rig.tk->rightButton, c.right ? 1 : 0);
    rig.tk->ReadPresses();
    EXPECT_EQ(rig.tk->anyButton, 0);
  }
}

TEST(Mouse, PointerAndCursorPositions) {
  ToolkitRig rig;
  Toolkit& tk = *rig.tk;
  const struct {
    int x, y, col, row;
  } cases[] = {{0, 0, 0, 0}, {8, 8, 1, 1}, {104, 40, 13, 5}, {9, 1, 2, 1}};
  for (const auto& c : cases) {
    tk.mouseX = c.x;
    tk.mouseY = c.y;
    tk.PointerToCursor();
    EXPECT_EQ(tk.cursorCol, c.col) << c.x;
    EXPECT_EQ(tk.cursorRow, c.row) << c.y;
  }
  tk.cursorRow = 5;
  tk.cursorCol = 13;
  tk.CursorToPointer();
  EXPECT_EQ(tk.mouseX, 104);
  EXPECT_EQ(tk.mouseY, 40);
}

TEST(Mouse, WaitButtonsReleasedEndsOnTheReleaseOrOnAKey) {
  {  // the release ends it
    ToolkitRig rig;
    rig.pc->mouse.HostPress(MouseButton::Left);
    rig.host.MoveMouse(5, 5).ReleaseButton().Press("a");
    rig.tk->WaitButtonsReleased();
    EXPECT_EQ(rig.host.ScriptLeft(), 1u);  // the key not yet delivered
    EXPECT_EQ(rig.tk->anyButton, 0);
  }
  // A release that never comes: a key ends the wait and stays for the next
  // reader; the buttons count as up, and a later release changes nothing.
  for (const MouseButton b : {MouseButton::Left, MouseButton::Right, MouseButton::Middle}) {
    ToolkitRig rig;
    Toolkit& tk = *rig.tk;
    rig.pc->mouse.HostPress(b);
    rig.host.MoveMouse(5, 5).Press("a").ReleaseButton(b).Press("b");
    tk.WaitButtonsReleased();
    EXPECT_EQ(tk.anyButton, 0);
    EXPECT_EQ(tk.leftButton + tk.rightButton, 0);
    tk.ReadMouse();
    EXPECT_EQ(tk.anyButton, 0) << "button " << static_cast<int>(b);
    EXPECT_EQ(tk.ReadKey(), CharKey('a'));
    EXPECT_EQ(tk.WaitKeyOrClick(), CharKey('b'));
    tk.ReadMouse();
    EXPECT_EQ(tk.anyButton, 0);
  }
}

TEST(Mouse, WithoutADriverNothingReachesIt) {
  ToolkitRig rig(false);
  Toolkit& tk = *rig.tk;
  EXPECT_FALSE(tk.mousePresent);
  EXPECT_EQ(tk.mouseButtons, 0);
  rig.pc->mouse.HostPress(MouseButton::Left);  // a driver that was never found
  tk.ReadMouse();
  tk.ReadPresses();
  EXPECT_EQ(tk.anyButton, 0);
  tk.WaitButtonsReleased();  // returns at once
  tk.SetMouseArea(Rect{7, 56, 9, 79});
  tk.ShowPointer();
  EXPECT_FALSE(rig.pc->mouse.PointerShown());
  tk.mouseX = 77;
  tk.PointerToCursor();
  EXPECT_EQ(tk.cursorCol, 0);
  // Every wait is a keyboard wait.
  rig.host.Press("k");
  EXPECT_EQ(tk.WaitKeyOrClick(), CharKey('k'));
}

TEST(MousePace, FromTheScrollSpeed) {
  struct Case {
    int speed, milliseconds;
    bool onTheClock;  // a wait on the clock, or a short pause below its step
  };
  // Within 5 of full speed each speed pauses 2 ms less than the one below,
  // and 95 less than the hundredth that 94 waits.
  const Case cases[] = {{100, 0, false}, {150, 0, false}, {99, 1, false}, {98, 3, false},
                        {97, 5, false},  {96, 7, false},  {95, 9, false}, {94, 10, true},
                        {90, 20, true},  {80, 40, true},  {1, 190, true},  {0, 200, true}};
  for (const Case& c : cases) {
    EXPECT_EQ(MousePaceMilliseconds(c.speed), c.milliseconds) << c.speed;
    ToolkitRig rig;
    rig.settings.mouseScrollSpeed() = static_cast<uint8_t>(c.speed);
    const int64_t before = rig.host.ElapsedHundredths();
    MousePace(*rig.tk);
    EXPECT_EQ((rig.host.ElapsedHundredths() - before) * 10, c.onTheClock ? c.milliseconds : 0)
        << c.speed;
    EXPECT_EQ(rig.host.SpunMilliseconds(), c.onTheClock ? 0 : c.milliseconds) << c.speed;
  }
}

}  // namespace
}  // namespace corv
