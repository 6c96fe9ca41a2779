// The colour editor.
#include "settings/colour_editor.h"

#include <array>
#include <string_view>

#include "screen/markup.h"
#include "screen/screen_keeper.h"

namespace corv {
namespace {

constexpr uint8_t kGridStar = '*', kGridCursorChar = 0x08;
constexpr uint8_t kDownMark = 0x1F, kRightMark = 0x10;
constexpr int kColumnMarkRow = 0, kRowMarkCol = 59;

// An item's place in kItems gives the row of its name, while offset gives its byte in the record,
// and the two orders differ: TODAY is listed on row 18 + 3 = 21 with offset 4, CURSOR on row 22
// with offset 3.
struct ColourItem {
  uint8_t key;
  std::string_view name;
  int offset;  // the colour's offset in the record
};
// In the order the editor lists their current colours (rows 18 to 22).
constexpr std::array<ColourItem, 5> kItems{{
    {'N', "NORMAL  ", 0},
    {'H', "HIGHLITE", 1},
    {'M', "MARK    ", 2},
    {'T', "TODAY   ", 4},
    {'C', "CURSOR  ", 3},
}};
constexpr int kNamesRow = 18, kNamesCol = 60;

constexpr int kTextCol = 1;
constexpr int kPointerRow = 2;
// The columns of the letters N, H, M, T and C in the row 4 text. That text starts at column 1 with
// a bracket and its hot marks take no cell, so N stands in column 2 and H in column 17; a change
// to the wording moves these too.
constexpr std::array<int, 5> kPointerCols = {2, 17, 28, 36, 45};
constexpr int kItemNameRow = 2, kItemNameCol = 50;
constexpr int kSampleRow = 1, kSampleCol = 50;
constexpr std::string_view kSample = " Color: ";
struct EditorText {
  int row;
  std::string_view text;  // marked up
};
constexpr std::array<EditorText, 5> kTexts{{
    {1, "Pick one of these to change colors"},
    {4, "[^N]ormal text  [^H]ilight  [^M]ark  [^T]oday  [^C]ursor"_hot},
    {6, "Here is what your text will look like."},
    {7, "in          text."},
    {9, "Cursor to the desired color attribute --->"},
}};
constexpr int kItemInTextRow = 7, kItemInTextCol = 4;
constexpr int kLastTextRow = 10;
constexpr std::string_view kLastText = "then press [Enter].     [Esc] to leave.";

// Returns a reference into the record, so assigning to it changes the program's colour at once;
// Esc does not bring the old one back.
Attr& ColourOf(SettingsRecord& s, const ColourItem& item) {
  return s.Bytes()[static_cast<size_t>(item.offset)];
}

// One session of the editor. The grid position belongs to the object, the chosen item to memory_,
// and the colours to the settings record itself.
class Editor {
 public:
  Editor(Toolkit& tk, SettingsMemory& memory)
      : tk_(tk), s_(tk.settings()), memory_(memory) {}

  void Run() {
    ScreenKeeper keep(tk_);
    tk_.SetWindow(Rect{0, 0, kScreenRows - 1, kScreenCols - 1});
    if (!tk_.OpenWindow()) {
      return;
    }
    // The pointer stays hidden for the whole session, and the ShowPointer after the loop is its
    // counterpart. A failed OpenWindow returns before either call.
    tk_.HidePointer();
    // The remembered number is used as an index without further tests, so one outside the table
    // falls back to NORMAL.
    if (memory_.colourItem >= kItems.size()) {
      memory_.colourItem = 0;
    }
    Draw();
    for (;;) {
      const Key key = tk_.WaitKeyOrClick();
      if (key.ch == 0 && key.scan == 0) {
        // Noted before the wait, so that the decision rests on the click itself. The value is 1
        // for the right button alone; with the middle button down it is 2 or 3 and does not leave
        // the editor.
        const bool right = tk_.rightButton == 1;
        tk_.WaitButtonsReleased();  // the left button does nothing here
        if (right) {
          break;
        }
        continue;
      }
      if (key.ch == keys::kEsc.ch) {
        break;
      }
      if (key.ch == keys::kEnter.ch) {
        ColourOf(s_, kItems[memory_.colourItem]) = GridAttribute(row_, col_);
        // Everything is redrawn because the texts use the edited colour, and the background
        // changes too when the item is NORMAL.
        Draw();
        continue;
      }
      if (key.ch == 0) {
        Move(key.scan);
        continue;
      }
      const uint8_t letter = UpperCase(key.ch);
      for (size_t i = 0; i < kItems.size(); ++i) {
        if (kItems[i].key == letter) {
          memory_.colourItem = static_cast<uint8_t>(i);
          Draw();
        }
      }
    }
    tk_.ShowPointer();
    tk_.SetWindow(Rect{0, 0, kScreenRows - 1, kScreenCols - 1});
    tk_.CloseWindow();
    tk_.HideTextCursor();
  }

 private:
  // The whole editor in the present colours.
  void Draw() {
    tk_.SetWindow(Rect{0, 0, kScreenRows - 1, kScreenCols - 1});
    tk_.textAttr = s_.NORMAL();
    tk_.ClearWindow();
    DrawAttributeGrid(tk_);
    const ColourItem& item = kItems[memory_.colourItem];
    const Attr attr = ColourOf(s_, item);
    for (const EditorText& t : kTexts) {
      WriteIn(tk_, t.row, kTextCol, attr, t.text);
    }
    WriteIn(tk_, kLastTextRow, kTextCol, attr, kLastText);
    for (const int col : kPointerCols) {
      tk_.textAttr = attr;
      tk_.MoveTo(kPointerRow, col);
      tk_.PutCell(kDownMark);
    }
    WritePlain(tk_, kItemInTextRow, kItemInTextCol, attr, item.name);
    WritePlain(tk_, kItemNameRow, kItemNameCol, attr, item.name);
    // Comes after the grid, whose star would otherwise cover the cursor's cell.
    ShowCursor();
  }

  // The grid cursor, the live sample, the five colours, the row and
  // column marks.
  void ShowCursor() {
    // The position alone determines the attribute: row 2, column 67 gives (2 - 1) * 16 + 7 = 23,
    // which is 0x17.
    tk_.textAttr = GridAttribute(row_, col_);
    tk_.MoveTo(row_, col_);
    tk_.PutCell(kGridCursorChar);
    WritePlain(tk_, kSampleRow, kSampleCol, GridAttribute(row_, col_), kSample);
    for (size_t i = 0; i < kItems.size(); ++i) {
      WritePlain(tk_, kNamesRow + static_cast<int>(i), kNamesCol, ColourOf(s_, kItems[i]),
                 kItems[i].name);
    }
    tk_.textAttr = s_.NORMAL();
    tk_.MoveTo(kColumnMarkRow, col_);
    tk_.PutCell(kDownMark);
    tk_.MoveTo(row_, kRowMarkCol);
    tk_.PutCell(kRightMark);
  }

  void Move(uint8_t scanCode) {
    // The step is tried on copies, so at the grid's edge the cursor stays put and does not wrap
    // round.
    int row = row_, col = col_;
    switch (scanCode) {
      case scan::kUp: --row; break;
      case scan::kDown: ++row; break;
      case scan::kLeft: --col; break;
      case scan::kRight: ++col; break;
      default: return;
    }
    if (row < kAttributeGrid.top || row > kAttributeGrid.bottom || col < kAttributeGrid.left ||
        col > kAttributeGrid.right) {
      return;
    }
    // The cell and the marks of the old place.
    tk_.textAttr = GridAttribute(row_, col_);
    tk_.MoveTo(row_, col_);
    tk_.PutCell(kGridStar);
    tk_.textAttr = s_.NORMAL();
    tk_.MoveTo(kColumnMarkRow, col_);
    // The marks lie outside the grid, so a blank in NORMAL removes them. This needs
    // putCellSkipsBlanks off, since PutCell would otherwise leave the cell as it is.
    tk_.PutCell(' ');
    tk_.MoveTo(row_, kRowMarkCol);
    tk_.PutCell(' ');
    row_ = row;
    col_ = col;
    ShowCursor();
  }

  Toolkit& tk_;
  SettingsRecord& s_;
  SettingsMemory& memory_;
  int row_ = kAttributeGrid.top, col_ = kAttributeGrid.left;  // attribute 0x00 at every opening
};

}  // namespace

// Leaves textAttr at 0xFF, the attribute of the last cell, and the toolkit's cursor on that cell;
// callers set both before they draw on.
void DrawAttributeGrid(Toolkit& tk) {
  for (int row = kAttributeGrid.top; row <= kAttributeGrid.bottom; ++row) {
    for (int col = kAttributeGrid.left; col <= kAttributeGrid.right; ++col) {
      tk.textAttr = GridAttribute(row, col);
      tk.MoveTo(row, col);
      tk.PutCell(kGridStar);
    }
  }
}

void ColourEditor(Toolkit& tk, SettingsMemory& memory) { Editor(tk, memory).Run(); }

}  // namespace corv
