// Windows that save and restore the screen, their stack's room, the frame,
// the framed box that closes itself, and the selection bar.
#include <gtest/gtest.h>

#include "screen/framed_box.h"
#include "support/golden_screen.h"
#include "support/toolkit_rig.h"

namespace corv {
namespace {

using testing::kHighlite;
using testing::kMark;
using testing::kNormal;
using testing::ToolkitRig;

constexpr Rect kFullScreen{0, 0, 24, 79};

TEST(Window, CloseRestoresTheCellsAndTheRectangle) {
  ToolkitRig rig;
  Toolkit& tk = *rig.tk;
  rig.FillPattern();
  const std::string before = ScreenDump(rig.pc->screen);
  const Cell corner = rig.pc->screen.At(10, 20);

  ASSERT_TRUE(tk.OpenWindow(Rect{10, 20, 12, 22}, kMark));
  EXPECT_EQ(rig.Text(11, 19, 5), "e   i");
  EXPECT_EQ(rig.AttrAt(11, 21), kMark);
  tk.textAttr = kNormal;
  tk.WriteAt(11, 20, "XYZ");
  tk.SetWindow(Rect{0, 0, 5, 5});  // a caller may move on to another rectangle
  tk.CloseWindow();

  EXPECT_EQ(ScreenDump(rig.pc->screen), before);
  EXPECT_EQ(rig.pc->screen.At(10, 20), corner);
  EXPECT_EQ(tk.Window().top, 10);
  EXPECT_EQ(tk.Window().left, 20);
  EXPECT_EQ(tk.Window().bottom, 12);
  EXPECT_EQ(tk.Window().right, 22);
  EXPECT_EQ(tk.windowStack().Depth(), 0u);
}

TEST(Window, NestedWindowsCloseInReverseOrder) {
  ToolkitRig rig;
  Toolkit& tk = *rig.tk;
  rig.FillPattern();
  const std::string screenBefore = ScreenDump(rig.pc->screen);

  ASSERT_TRUE(tk.OpenWindow(Rect{5, 5, 15, 40}, kMark));
  tk.WriteAt(8, 10, "inside A");
  const std::string withA = ScreenDump(rig.pc->screen);
  ASSERT_TRUE(tk.OpenWindow(Rect{7, 8, 9, 30}, kNormal));
  tk.WriteAt(8, 9, "B");

  tk.CloseWindow();
  EXPECT_EQ(ScreenDump(rig.pc->screen), withA);
  EXPECT_EQ(tk.Window().left, 8);
  tk.CloseWindow();
  EXPECT_EQ(ScreenDump(rig.pc->screen), screenBefore);
  EXPECT_EQ(tk.Window().left, 5);

  tk.CloseWindow();  // an empty stack: nothing happens
  EXPECT_EQ(ScreenDump(rig.pc->screen), screenBefore);
  EXPECT_EQ(tk.Window().left, 5);
}

TEST(Window, TwoFullScreensFitAndAThirdIsRefusedChangingNothing) {
  EXPECT_EQ(WindowStack::CellBytes(kFullScreen), 4000u);
  ToolkitRig rig;
  Toolkit& tk = *rig.tk;
  rig.FillPattern();
  ASSERT_TRUE(tk.OpenWindow(kFullScreen, kNormal));
  ASSERT_TRUE(tk.OpenWindow(kFullScreen, kMark));
  EXPECT_EQ(tk.windowStack().BytesUsed(), 2u * 4006u);
  tk.WriteAt(3, 3, "second");
  const std::string before = ScreenDump(rig.pc->screen);

  EXPECT_FALSE(tk.OpenWindow(kFullScreen, kHighlite));
  EXPECT_EQ(ScreenDump(rig.pc->screen), before);
  EXPECT_EQ(rig.AttrAt(0, 0), kMark);
  EXPECT_EQ(tk.windowStack().Depth(), 2u);

  // What is left still takes a small box: 8,800 - 8,012 - 12 bytes of cells.
  EXPECT_TRUE(tk.OpenWindow(Rect{0, 0, 0, 387}, kHighlite));
  tk.CloseWindow();
  EXPECT_FALSE(tk.OpenWindow(Rect{0, 0, 0, 388}, kHighlite));
  tk.CloseWindow();
  tk.CloseWindow();
  EXPECT_EQ(rig.Text(3, 3, 6), "ghijkl");
}

// A framed box closes at its scope's end when it opened, and closes nothing
// (another window's cells stay) when the stack had no room for it; its
// frame takes the attribute asked for.
TEST(FramedBox, ClosesItselfOnlyWhenItOpened) {
  struct Case {
    const char* what;
    bool stackFull;  // two full screens already open: no room for a third
    Rect box;
  };
  const Case cases[] = {{"room", false, Rect{10, 20, 12, 30}}, {"stack full", true, kFullScreen}};
  for (const Case& c : cases) {
    ToolkitRig rig;
    Toolkit& tk = *rig.tk;
    rig.FillPattern();
    if (c.stackFull) {
      ASSERT_TRUE(tk.OpenWindow(kFullScreen, kNormal));
      ASSERT_TRUE(tk.OpenWindow(kFullScreen, kMark));
    }
    const std::string before = ScreenDump(rig.pc->screen);
    const size_t depth = tk.windowStack().Depth();
    {
      const FramedBox box(tk, c.box, kMark, kHighlite);
      EXPECT_EQ(box.opened(), !c.stackFull) << c.what;
      // The frame, drawn either way.
      EXPECT_EQ(rig.pc->screen.At(c.box.top, c.box.left).ch, 0xC9) << c.what;
      EXPECT_EQ(rig.AttrAt(c.box.top, c.box.left), kHighlite) << c.what;
      EXPECT_EQ(tk.windowStack().Depth(), depth + (c.stackFull ? 0 : 1)) << c.what;
    }
    EXPECT_EQ(tk.windowStack().Depth(), depth) << c.what;
    if (!c.stackFull) {
      EXPECT_EQ(ScreenDump(rig.pc->screen), before) << c.what;
    } else {
      // Nothing was closed: the frame stays over the windows under it.
      EXPECT_EQ(rig.pc->screen.At(c.box.top, c.box.left).ch, 0xC9) << c.what;
    }
  }
}

TEST(Frame, DoubleLinesOnTheBorderEndingOnTheBottomLeftCorner) {
  ToolkitRig rig;
  Toolkit& tk = *rig.tk;
  ASSERT_TRUE(tk.OpenWindow(Rect{2, 10, 5, 15}, kMark));
  tk.textAttr = kNormal;
  tk.DrawFrame();
  // The frame alone: nothing outside the window is drawn.
  testing::ExpectScreen(rig, R"(


          ╔════╗
          ║    ║
          ║    ║
          ╚════╝


















)");
  EXPECT_EQ(rig.AttrAt(2, 10), kNormal);
  EXPECT_EQ(rig.AttrAt(3, 11), kMark);
  EXPECT_EQ(tk.cursorRow, 5);
  EXPECT_EQ(tk.cursorCol, 10);
}

TEST(Bar, PaintsFromWinLeftToOneShortOfWinRightBelowRowFour) {
  ToolkitRig rig;
  Toolkit& tk = *rig.tk;
  rig.FillPattern();
  tk.SetWindow(Rect{0, 57, 24, 79});
  tk.cursorRow = 7;
  tk.PaintBar(kHighlite);
  EXPECT_EQ(rig.AttrAt(7, 56), 7);
  EXPECT_EQ(rig.AttrAt(7, 57), kHighlite);
  EXPECT_EQ(rig.AttrAt(7, 78), kHighlite);
  EXPECT_EQ(rig.AttrAt(7, 79), 7);
  EXPECT_EQ(rig.Text(7, 57, 3), "mno");  // the characters stay

  const std::string before = ScreenDump(rig.pc->screen);
  for (const int row : {0, 3, 4}) {
    tk.cursorRow = row;
    tk.PaintBar(kHighlite);
    EXPECT_EQ(rig.AttrAt(row, 60), row) << "row " << row;
  }
  EXPECT_EQ(ScreenDump(rig.pc->screen), before);
}

}  // namespace
}  // namespace corv
