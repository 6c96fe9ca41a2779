// The mouse pointer editor.
#include "settings/mouse_pointer_editor.h"

#include <array>
#include <string_view>

#include "screen/screen_keeper.h"
#include "settings/colour_editor.h"
#include "settings/mouse_pointer.h"

namespace corv {
namespace {

// Lets the user pick the pointer's character, attribute and mode by clicking on a full screen.
// Draw paints the attribute grid, character table and frames once; the loop in MousePointerEditor
// then repaints only the preview and passes left clicks to OnClick, which tells from the position
// what was chosen. Choices go into the settings record at once. A new character or attribute shows
// in the preview, while the real pointer is redefined only by a click on Reverse or Normal.
constexpr Rect kWholeScreen{0, 0, kScreenRows - 1, kScreenCols - 1};

// The character table: code k at row 8 + k / 16, column 2 * (k % 16).
constexpr int kTableTop = 8, kTableRowLength = 16, kTableColStep = 2;
// Follows from the table's layout: 16 rows from 8 to 23, and the last code of a row at column 2 *
// 15 = 30. Code 65 stands at row 8 + 4 = 12, column 2.
constexpr Rect kTableArea{8, 0, 23, 30};

constexpr std::array<Rect, 4> kFrames{{
    {1, 49, 3, 54},   // EXIT
    {5, 19, 7, 21},   // the preview
    {7, 49, 9, 57},   // Reverse
    {10, 49, 12, 57}, // Normal
}};

struct EditorText {
  int row, col;
  std::string_view text;
};
constexpr int kTextCol = 2;
// The BA character redraws the piece of the frame at column 49. It is a literal of its own because
// the E of "EXIT" is a hex digit and would join the escape.
constexpr std::array<EditorText, 7> kTexts{{
    {2, kTextCol, "Set mouse pointer.  Right button exits."},
    {2, 49, "\xBA" "EXIT"},
    {3, kTextCol, "Click on Attribute at right >>>"},
    {4, kTextCol, "or on character desired below \x19"},
    {6, kTextCol, "MOUSE POINTER >"},
    {8, 50, "Reverse"},
    {11, 50, "Normal"},
}};

constexpr int kPreviewRow = 6, kPreviewCol = 20;
constexpr int kStartRow = 12, kStartCol = 40;
// Covers just the four letters of "EXIT", not its frame.
constexpr int kExitRow = 2, kExitFirst = 50, kExitLast = 53;
constexpr int kReverseRow = 8, kNormalRow = 11, kChoiceFirst = 50, kChoiceLast = 57;

bool In(Rect r, int row, int col) {
  return row >= r.top && row <= r.bottom && col >= r.left && col <= r.right;
}

void Draw(Toolkit& tk) {
  SettingsRecord& s = tk.settings();
  DrawAttributeGrid(tk);
  tk.textAttr = s.NORMAL();
  for (int k = 0; k < 256; ++k) {
    tk.MoveTo(kTableTop + k / kTableRowLength, kTableColStep * (k % kTableRowLength));
    tk.PutCell(static_cast<uint8_t>(k));
  }
  for (const Rect& frame : kFrames) {
    tk.SetWindow(frame);
    tk.textAttr = s.NORMAL();
    tk.DrawFrame();
  }
  // Drawing the frames left the window on the last one; the texts need the whole screen again.
  tk.SetWindow(kWholeScreen);
  tk.skipSpaces = true;  // the frames show through the texts' blanks
  for (const EditorText& t : kTexts) {
    tk.textAttr = s.NORMAL();
    tk.WriteAt(t.row, t.col, t.text);
  }
  // The flag is toolkit state and would make later writes skip their blanks too.
  tk.skipSpaces = false;
}

enum class Click : uint8_t { Nothing, Leave };

// The areas are tested in turn and the first match wins. Only EXIT gives Leave; a click outside
// every area changes nothing.
Click OnClick(Toolkit& tk, int row, int col) {
  SettingsRecord& s = tk.settings();
  if (row == kExitRow && col >= kExitFirst && col <= kExitLast) {
    return Click::Leave;
  }
  if ((row == kReverseRow || row == kNormalRow) && col >= kChoiceFirst && col <= kChoiceLast) {
    // The pointer takes its new look here.
    s.mousePointerMode() = row == kReverseRow ? 1 : 0;
    ApplyMousePointer(tk);
  } else if (In(kTableArea, row, col)) {
    // The code is read back from the screen cell, not worked out from the position, so the table
    // must still stand where Draw put it.
    s.mousePointerChar() = tk.pc().screen.At(row, col).ch;
  } else if (In(kAttributeGrid, row, col)) {
    s.mousePointerAttr() = GridAttribute(row, col);
  }
  return Click::Nothing;
}

}  // namespace

void MousePointerEditor(Toolkit& tk) {
  SettingsRecord& s = tk.settings();
  ScreenKeeper keep(tk);
  tk.HideTextCursor();
  // The limits are held in mouse units and are divided into rows and columns here, the form
  // SetMouseArea takes when they are put back.
  const Rect limits{tk.mouseYMin / kMouseUnits, tk.mouseXMin / kMouseUnits,
                    tk.mouseYMax / kMouseUnits, tk.mouseXMax / kMouseUnits};
  tk.ReadMouse();
  const int pointerX = tk.mouseX, pointerY = tk.mouseY;
  // Returning here is early enough that the mouse limits and pointer have not been changed yet.
  if (!tk.OpenWindow(kWholeScreen, s.NORMAL())) {
    return;
  }
  Draw(tk);
  tk.SetMouseArea(kWholeScreen);
  tk.MovePointerTo(kStartRow, kStartCol);
  for (;;) {
    // Painted at the top of each turn, so the preview shows the last choice before the next wait.
    tk.textAttr = s.mousePointerAttr();
    tk.MoveTo(kPreviewRow, kPreviewCol);
    tk.PutCell(s.mousePointerChar());
    tk.WaitButtonsReleased();
    const Key key = tk.WaitKeyOrClick();
    if (key.ch == 0 && key.scan == 0) {
      // The right button is tested first and leaves without OnClick being called, so it cannot
      // also make a choice.
      if (tk.rightButton == 1 ||
          (tk.leftButton != 0 && OnClick(tk, tk.MouseRow(), tk.MouseCol()) == Click::Leave)) {
        break;
      }
      continue;
    }
    if (key.ch == keys::kEsc.ch) {
      break;
    }
  }
  tk.SetWindow(kWholeScreen);
  tk.CloseWindow();
  // Limits first, then the pointer: its old place may lie outside the limits that are being
  // replaced.
  tk.SetMouseArea(limits);
  tk.mouseX = pointerX;
  tk.mouseY = pointerY;
  tk.MovePointer();
  tk.HideTextCursor();
  // Keeps the click that ended the editor from being taken as a click by the caller's screen.
  tk.WaitButtonsReleased();
}

}  // namespace corv
