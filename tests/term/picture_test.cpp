// The PC display's picture: the mouse pointer over the screen, the cursor.
#include "term/picture.h"

#include <gtest/gtest.h>

namespace corv {
namespace {

// Each test starts with the pointer on the 'A' at row 5, column 13, but hidden, as Reset leaves
// it.
struct PictureTest : ::testing::Test {
  PictureTest() {
    mouse.SetAttached(true);
    int buttons = 0;
    mouse.Reset(buttons);
    screen.Put(5, 13, Cell{'A', 0x1E});
    // The mouse takes x before y, eight units to a cell: 104, 40 is column 13, row 5.
    mouse.SetPosition(13 * 8, 5 * 8);
  }
  TextScreen screen;
  MouseDriver mouse;
};

TEST_F(PictureTest, SoftwarePointerShownOnlyWhileShownAndOnlyOnItsCell) {
  EXPECT_EQ(ShownCell(screen, mouse, 5, 13), (Cell{'A', 0x1E})) << "hidden after the reset";
  mouse.Show();
  // The reverse pointer: (cell AND 0x77FF) XOR 0x7700.
  EXPECT_EQ(ShownCell(screen, mouse, 5, 13), (Cell{'A', 0x61}));
  EXPECT_EQ(ShownCell(screen, mouse, 5, 14), screen.At(5, 14));
  // The masks hold the attribute in the high byte and the character in the low one: AND 0x0000
  // clears the cell, XOR 0x4E08 leaves character 0x08 in attribute 0x4E.
  mouse.DefineTextPointer(TextPointer{TextPointer::Kind::Software, 0x0000, 0x4E08});
  EXPECT_EQ(ShownCell(screen, mouse, 5, 13), (Cell{0x08, 0x4E})) << "a character pointer";
  mouse.Hide();
  EXPECT_EQ(ShownCell(screen, mouse, 5, 13), (Cell{'A', 0x1E}));
}

TEST_F(PictureTest, CursorAsTheScreenSays) {
  screen.SetCursor(3, 7);
  EXPECT_EQ(CursorOf(screen, mouse), (ShownCursor{true, 3, 7}));
  // A start line of 0x20 hides the cursor, yet its position is still reported.
  screen.SetCursorShape(0x20, 0);
  EXPECT_EQ(CursorOf(screen, mouse), (ShownCursor{false, 3, 7}));
  // A visible shape again, so that only row 25, one past the last, can hide the cursor.
  screen.SetCursorShape(6, 7);
  screen.SetCursor(25, 0);  // off the screen: not shown
  EXPECT_FALSE(CursorOf(screen, mouse).visible);
}

TEST_F(PictureTest, HardwarePointerIsTheCursorAtThePointer) {
  mouse.DefineTextPointer(TextPointer{TextPointer::Kind::Hardware, 0, 0, 0, 7});
  // With the text cursor hidden, a visible one can only come from the pointer.
  screen.SetCursorShape(0x20, 0);
  EXPECT_FALSE(CursorOf(screen, mouse).visible) << "pointer hidden";
  mouse.Show();
  EXPECT_EQ(CursorOf(screen, mouse), (ShownCursor{true, 5, 13}));
  EXPECT_EQ(ShownCell(screen, mouse, 5, 13), (Cell{'A', 0x1E})) << "the cell is left alone";
}

}  // namespace
}  // namespace corv
