// The screen output primitives: the mark-up of WriteString, PutCell and the
// cursor operations.
#include <gtest/gtest.h>

#include "support/toolkit_rig.h"

namespace corv {
namespace {

using testing::kHighlite;
using testing::kMark;
using testing::kNormal;
using testing::ToolkitRig;

// Writes strings and single cells through the toolkit, then checks the cells, the toolkit's
// position fields and the hardware cursor separately, since they need not agree. The writers take
// colour, window edge and blank-skipping from toolkit fields, so each test sets these before it
// writes. WriteAt interprets marks and breaks and carries the cursor along, while PutCell writes
// at cellPos, which MoveTo sets. The later tests cover cursor steps, clearing, the video segment
// and the mouse pointer.
TEST(WriteString, LineBreakReturnsToTheWindowsLeftEdge) {
  ToolkitRig rig;
  Toolkit& tk = *rig.tk;
  // The text starts at column 10, so landing on 5 proves that the break goes to winLeft and not to
  // the starting column.
  tk.winLeft = 5;
  tk.textAttr = kNormal;
  tk.WriteAt(2, 10, "A\rB");
  EXPECT_EQ(rig.Text(2, 10, 1), "A");
  EXPECT_EQ(rig.Text(3, 5, 1), "B");
  EXPECT_EQ(rig.Text(3, 6, 5), "     ");
  EXPECT_EQ(tk.cursorRow, 3);
  EXPECT_EQ(tk.cursorCol, 6);
  // The hardware cursor follows the text.
  EXPECT_EQ(rig.pc->screen.CursorRow(), 3);
  EXPECT_EQ(rig.pc->screen.CursorCol(), 6);

  tk.WriteAt(10, 5, "x\r\ry");  // consecutive breaks leave empty rows
  EXPECT_EQ(rig.Text(12, 5, 1), "y");
  EXPECT_EQ(rig.Text(11, 5, 1), " ");
}

TEST(WriteString, HotKeyMarkWritesTheNextByteInHighlite) {
  ToolkitRig rig;
  Toolkit& tk = *rig.tk;
  tk.textAttr = kNormal;
  // A hex escape swallows each hex digit after it, so the marked letter here must be one like Y;
  // \x01A would be a single byte.
  tk.WriteAt(0, 0, "x\x01Yz");
  EXPECT_EQ(rig.Text(0, 0, 4), "xYz ");
  EXPECT_EQ(rig.AttrAt(0, 0), kNormal);
  EXPECT_EQ(rig.AttrAt(0, 1), kHighlite);
  EXPECT_EQ(rig.AttrAt(0, 2), kNormal);
  EXPECT_EQ(tk.textAttr, kNormal);
  // Four bytes fill three cells, because the mark takes no column.
  EXPECT_EQ(tk.cursorCol, 3);

  // The literal form, several marks, and a marked blank or mark byte.
  tk.WriteAt(1, 0, "[^Y]es ^A^B"_hot);
  // The caret form can mark A and B, which would run into a \x01 escape. Eleven characters less
  // three marks leave eight cells.
  EXPECT_EQ(rig.Text(1, 0, 8), "[Y]es AB");
  EXPECT_EQ(rig.AttrAt(1, 1), kHighlite);
  EXPECT_EQ(rig.AttrAt(1, 6), kHighlite);
  EXPECT_EQ(rig.AttrAt(1, 7), kHighlite);
  EXPECT_EQ(rig.AttrAt(1, 2), kNormal);
  EXPECT_EQ("[^Y]es"_hot, std::string_view("[\x01Y]es", 6));
}

TEST(WriteString, TildesAreOrdinaryZeroEndsAndThereIsNoWrap) {
  ToolkitRig rig;
  Toolkit& tk = *rig.tk;
  tk.textAttr = kMark;
  // The length is given because a view built from the pointer alone would end at the zero byte,
  // and the writer would never be handed the hidden part.
  tk.WriteAt(4, 0, std::string_view("[~Esc~]\0hidden", 14));
  EXPECT_EQ(rig.Text(4, 0, 10), "[~Esc~]   ");
  // A text running past column 79 is cut off there; the cursor goes on.
  tk.WriteAt(24, 78, "abcd");
  EXPECT_EQ(rig.Text(24, 78, 2), "ab");
  EXPECT_EQ(tk.cursorCol, 82);
  // Row 5 is used because text running over its end would show at the start of row 6. The mark
  // adds no column, so the cursor ends at 79 + 3 = 82.
  tk.WriteAt(5, 79, "pq\x01r");
  EXPECT_EQ(rig.Text(5, 79, 1), "p");
  EXPECT_EQ(rig.Text(6, 0, 2), "  ");
  EXPECT_EQ(tk.cursorCol, 82);
}

TEST(WriteString, SkipSpacesLetsTheBackgroundShowThrough) {
  ToolkitRig rig;
  Toolkit& tk = *rig.tk;
  // The row is first painted in kMark, so a skipped blank can be told from a written one by its
  // attribute.
  tk.SetWindow(Rect{24, 0, 24, 79});
  tk.textAttr = kMark;
  tk.ClearWindow();
  tk.skipSpaces = true;
  tk.textAttr = kHighlite;
  tk.WriteAt(24, 10, "a b");
  EXPECT_EQ(rig.Text(24, 10, 3), "a b");
  EXPECT_EQ(rig.AttrAt(24, 10), kHighlite);
  EXPECT_EQ(rig.AttrAt(24, 11), kMark);
  EXPECT_EQ(rig.AttrAt(24, 12), kHighlite);
  // The skipped blank still moves the cursor: 10 + 3 = 13.
  EXPECT_EQ(tk.cursorCol, 13);

  // PutCell's own blank-skipping option.
  tk.skipSpaces = false;
  // skipSpaces is off by now, so this flag alone accounts for the untouched cell.
  tk.putCellSkipsBlanks = true;
  tk.MoveTo(24, 20);
  tk.PutCell(' ');
  EXPECT_EQ(rig.AttrAt(24, 20), kMark);
  // The position moves on one cell although nothing was written.
  EXPECT_EQ(tk.cellPos, (24 * 80 + 21) * 2);
}

TEST(PutCell, AdvancesCellPosButNotTheCursor) {
  ToolkitRig rig;
  Toolkit& tk = *rig.tk;
  tk.textAttr = kNormal;
  tk.MoveTo(3, 7);
  // cellPos is a byte offset with two bytes to a cell and 80 cells to a row, so row 3, column 7 is
  // 494.
  EXPECT_EQ(tk.cellPos, (3 * 80 + 7) * 2);
  tk.PutCell('Q');
  tk.PutCell('R');
  EXPECT_EQ(rig.Text(3, 7, 2), "QR");
  EXPECT_EQ(tk.cursorCol, 7);
  EXPECT_EQ(tk.cellPos, (3 * 80 + 9) * 2);

  const std::string before = ScreenDump(rig.pc->screen);
  // 25 rows of 160 bytes make 4000, the first offset past the screen; -2 is the cell before it. A
  // write at either must change nothing.
  tk.cellPos = 4000;
  tk.PutCell('X');
  tk.cellPos = -2;
  tk.PutCell('X');
  EXPECT_EQ(ScreenDump(rig.pc->screen), before);
}

TEST(Cursor, NegativeRowCountsAsZero) {
  ToolkitRig rig;
  Toolkit& tk = *rig.tk;
  // As a signed byte 0xFF is -1. SetCursor corrects the field itself as well as placing the
  // hardware cursor in row 0.
  tk.cursorRow = static_cast<int8_t>(0xFF);
  tk.cursorCol = 12;
  tk.SetCursor();
  EXPECT_EQ(tk.cursorRow, 0);
  EXPECT_EQ(rig.pc->screen.CursorRow(), 0);
  EXPECT_EQ(rig.pc->screen.CursorCol(), 12);
}

TEST(Cursor, AdvanceAndBackCrossRowsButBackStopsAtTheTopLeft) {
  ToolkitRig rig;
  Toolkit& tk = *rig.tk;
  tk.MoveTo(4, 79);
  tk.AdvanceCursor();
  EXPECT_EQ(tk.cursorRow, 5);
  EXPECT_EQ(tk.cursorCol, 0);
  // The step brings cellPos along, to 800, so a PutCell after it lands in the new row.
  EXPECT_EQ(tk.cellPos, 5 * 160);
  EXPECT_EQ(rig.pc->screen.CursorRow(), 5);

  tk.BackCursor();
  EXPECT_EQ(tk.cursorRow, 4);
  EXPECT_EQ(tk.cursorCol, 79);
  EXPECT_EQ(rig.pc->screen.CursorRow(), 5);  // the hardware cursor stays

  // There is no cell before the top left, so stepping back must leave both fields at 0.
  tk.MoveTo(0, 0);
  tk.BackCursor();
  EXPECT_EQ(tk.cursorRow, 0);
  EXPECT_EQ(tk.cursorCol, 0);
}

TEST(Screen, ClearsVideoSegmentAndTextCursor) {
  ToolkitRig rig;
  Toolkit& tk = *rig.tk;
  rig.FillPattern();
  tk.SetWindow(Rect{2, 3, 4, 6});
  tk.textAttr = kMark;
  tk.ClearWindow();
  // The window covers columns 3 to 6, so the pattern letters in columns 2 and 7 must survive on
  // either side.
  EXPECT_EQ(rig.Text(3, 2, 6), "f    k");
  EXPECT_EQ(rig.AttrAt(3, 3), kMark);
  tk.ClearScreen();
  // The window is still set, but ClearScreen blanks the row from edge to edge.
  EXPECT_EQ(rig.Text(3, 0, 80), std::string(80, ' '));
  EXPECT_EQ(rig.AttrAt(24, 79), 0x07);

  tk.HideTextCursor();
  EXPECT_FALSE(rig.pc->screen.CursorVisible());
  tk.ShowTextCursor();
  EXPECT_TRUE(rig.pc->screen.CursorVisible());
  EXPECT_EQ(rig.pc->screen.CursorStart(), 6);
  EXPECT_EQ(rig.pc->screen.CursorEnd(), 7);

  tk.DetectVideoSegment();
  EXPECT_EQ(tk.videoSegment, 0xB800);
  // The monochrome setting belongs to the host, so it gets a rig of its own.
  testing::ToolkitRig mono;
  mono.host.SetColourScreen(false);
  mono.tk->DetectVideoSegment();
  EXPECT_EQ(mono.tk->videoSegment, 0xB000);
}

TEST(Screen, WritingLeavesThePointerAsItWas) {
  ToolkitRig rig;
  Toolkit& tk = *rig.tk;
  tk.ShowPointer();
  ASSERT_TRUE(rig.pc->mouse.PointerShown());
  tk.WriteAt(1, 1, "text\rmore");
  tk.ClearScreen();
  tk.PutCell('x');
  EXPECT_TRUE(rig.pc->mouse.PointerShown());
  // The other direction: a writer that turned the pointer on when it finished would fail here.
  tk.HidePointer();
  tk.WriteAt(1, 1, "text");
  EXPECT_FALSE(rig.pc->mouse.PointerShown());
}

}  // namespace
}  // namespace corv
