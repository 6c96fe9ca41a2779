// The margins and page layout menu.
#include "settings/margins_menu.h"

#include <array>
#include <string_view>

#include "print/screens/number_prompts.h"
#include "screen/markup.h"
#include "screen/screen_keeper.h"

namespace corv {
namespace {

// Runs a two-framed menu in which every action is a letter. Loop waits for a key or click, OnKey
// and OnClick turn it into a letter, and Act changes the settings record or opens a prompt. The
// After value that comes back tells Loop to redraw, to wait on or to leave. Changes go straight
// into the record, so leaving has nothing to save or undo. MarginsMenu wraps the run and puts the
// mouse limits and pointer back.
constexpr Rect kOuterBox{7, 14, 24, 52};
constexpr Rect kInnerBox{8, 15, 23, 51};
// Takes in row 8, the inner frame's top row, because the Reset square stands there; the other
// three sides stop inside the frame.
constexpr Rect kMouseArea{8, 16, 22, 50};
constexpr int kPointerRow = 10, kPointerCol = 16;

constexpr int kItemCol = 17;
constexpr int kCompressRow = 10, kMarginsRow = 12, kPageRow = 14;
constexpr int kSmartRow = 16, kStripRow = 18, kTrimRow = 20, kDeleteRow = 22;

struct ItemLine {
  int row;
  std::string_view text;
};
constexpr std::array<ItemLine, 7> kItemLines{{
    {kCompressRow, "[^C]ompress Marg.L:    R:    "_hot},
    {kMarginsRow, "[^M]argins       L:    R:    "_hot},
    {kPageRow, "[^P]age     length:    Skip:    "_hot},
    {kSmartRow, "[^S]mart mode"_hot},
    {kStripRow, "[^L]inefeed strip"_hot},
    {kTrimRow, "[^T]rim leading spaces"_hot},
    {kDeleteRow, "[^D]elete left margin"_hot},
}};

// " [R]eset  (", the square, ") " on the inner frame's top row; a click on
// the square resets.
constexpr int kResetRow = 8, kResetCol = 25, kResetSquareCol = 36;
// Eleven shown characters stand before the square, so 25 + 11 = 36 is its column. The hot mark
// takes no column on the screen but does take a place in the string.
constexpr std::string_view kResetText = " [^R]eset  (\xFE) "_hot;

// Where the values stand.
constexpr int kLeftValueCol = 35, kRightValueCol = 41, kSkipValueCol = 44;
constexpr uint8_t kLeftPlaces = 3, kRightPlaces = 5, kPagePlaces = 3;
constexpr int kSwitchCol = 41;
// Both are five characters wide, so either one fully covers the other when a switch is redrawn.
constexpr std::string_view kOn = " ON  ", kOff = " OFF ";

class MarginsScreen {
 public:
  explicit MarginsScreen(Toolkit& tk) : tk_(tk), s_(tk.settings()) {}

  void Run() {
    if (!tk_.OpenWindow(kOuterBox, s_.MARK())) {
      return;
    }
    tk_.DrawFrame();
    // The outer window is closed even if the inner one fails to open; windows close in the reverse
    // of their opening order.
    if (tk_.OpenWindow(kInnerBox, s_.HIGHLITE())) {
      Loop();
      tk_.CloseWindow();
    }
    tk_.CloseWindow();
  }

 private:
  // Redraw repaints everything and sets the mouse area again, Wait means the screen is already
  // right, and Leave ends the loop.
  enum class After : uint8_t { Redraw, Wait, Leave };

  void Loop() {
    tk_.SetMouseArea(kMouseArea);
    tk_.MovePointerTo(kPointerRow, kPointerCol);
    Draw();
    for (;;) {
      // Without this wait a button held down on a switch would flip it again on each turn of the
      // loop.
      tk_.WaitButtonsReleased();
      const Key key = tk_.WaitKeyOrClick();
      After after = After::Wait;
      // A key with neither a character nor a scan code stands for a mouse button.
      if (key.ch == 0 && key.scan == 0) {
        after = OnClick();
      } else {
        after = OnKey(key);
      }
      if (after == After::Leave) {
        return;
      }
      if (after == After::Redraw) {
        // A prompt ran with mouse limits of its own.
        tk_.SetMouseArea(kMouseArea);
        Draw();
      }
    }
  }

  After OnKey(Key key) {
    if (IsEscScan(key)) {
      return After::Leave;
    }
    return Act(UpperCase(key.ch));
  }

  After OnClick() {
    // The right button is tested first, so it leaves even when both buttons are down.
    if (tk_.rightButton != 0) {
      return After::Leave;
    }
    if (tk_.leftButton == 0) {
      return After::Wait;
    }
    const int row = tk_.MouseRow();
    // On this row only the square itself acts; on an item's row a click in any column within the
    // mouse area counts.
    if (row == kResetRow) {
      return tk_.MouseCol() == kResetSquareCol ? Act('R') : After::Wait;
    }
    for (size_t i = 0; i < kItemLines.size(); ++i) {
      if (kItemLines[i].row == row) {
        // Index 2 follows the bracket and the hot mark, so a click on row 12 gives 'M'. Each item
        // text must begin this way, with a capital that Act knows.
        return Act(static_cast<uint8_t>(kItemLines[i].text[2]));  // the hot letter
      }
    }
    return After::Wait;
  }

  After Act(uint8_t letter) {
    switch (letter) {
      case 'C': CompressMarginsPrompt(tk_); return After::Redraw;
      case 'M': MarginsPrompt(tk_); return After::Redraw;
      case 'P': PageLengthPrompt(tk_); return After::Redraw;
      // Reset changes numbers as well as switches, so it needs the full redraw.
      case 'R': ResetPageLayout(s_); return After::Redraw;
      case 'S':
        s_.smartMode() = Flipped(s_.smartMode());
        break;
      case 'L':
        s_.linefeedStrip() = Flipped(s_.linefeedStrip());
        break;
      // Trimming the leading blanks and deleting the file's own margin
      // exclude each other.
      case 'T':
        // With trim off and delete on, T turns trim on and delete off. A second T leaves both off:
        // turning one off does not bring the other back.
        s_.trimLeading() = Flipped(s_.trimLeading());
        if (s_.trimLeading() == 1) {
          s_.deleteLeftMargin() = 0;
        }
        break;
      case 'D':
        s_.deleteLeftMargin() = Flipped(s_.deleteLeftMargin());
        if (s_.deleteLeftMargin() == 1) {
          s_.trimLeading() = 0;
        }
        break;
      default:
        return After::Wait;
    }
    // All four are redrawn because T and D can change two at once.
    DrawSwitches();
    return After::Wait;
  }

  void Draw() {
    ScreenKeeper keep(tk_);
    const Attr highlite = s_.HIGHLITE();
    // The order matters: clearing wipes the whole box, the Reset text goes over the finished
    // frame, and the labels hold blanks where the numbers are written afterwards.
    ClearArea(tk_, kInnerBox, highlite);
    tk_.DrawFrame();
    for (const ItemLine& line : kItemLines) {
      WriteIn(tk_, line.row, kItemCol, highlite, line.text);
    }
    WriteIn(tk_, kResetRow, kResetCol, s_.MARK(), kResetText);
    tk_.textAttr = highlite;
    Number(kCompressRow, kLeftValueCol, kLeftPlaces, s_.compressLeftMargin());
    Number(kCompressRow, kRightValueCol, kRightPlaces, s_.compressRightMargin());
    Number(kMarginsRow, kLeftValueCol, kLeftPlaces, s_.leftMargin());
    Number(kMarginsRow, kRightValueCol, kRightPlaces, s_.rightMargin());
    Number(kPageRow, kLeftValueCol, kPagePlaces, s_.pageLength());
    Number(kPageRow, kSkipValueCol, kPagePlaces, s_.skipLines());
    DrawSwitches();
  }

  // The number format is toolkit state shared with other screens, so it is set on every call
  // instead of relying on what a prompt left behind.
  void Number(int row, int col, uint8_t places, uint16_t value) {
    tk_.number.keepZeros = 0;  // 0 shows as blanks
    tk_.number.digitCount = places;
    tk_.MoveTo(row, col);
    tk_.NumberToScreen(value);
  }

  void DrawSwitches() {
    ScreenKeeper keep(tk_);
    tk_.SetWindow(kInnerBox);
    const Attr normal = s_.NORMAL();
    const std::array<std::pair<int, uint8_t>, 4> switches{{
        {kSmartRow, s_.smartMode()},
        {kStripRow, s_.linefeedStrip()},
        {kTrimRow, s_.trimLeading()},
        {kDeleteRow, s_.deleteLeftMargin()},
    }};
    for (const auto& [row, flag] : switches) {
      WriteIn(tk_, row, kSwitchCol, normal, flag != 0 ? kOn : kOff);
    }
  }

  Toolkit& tk_;
  SettingsRecord& s_;
};

}  // namespace

// Copies only the fields this menu deals with, plus `printLines`, which the menu does not show;
// all other settings stay as they are.
void ResetPageLayout(SettingsRecord& s) {
  const SettingsRecord defaults;  // the built-in default image
  s.leftMargin() = defaults.leftMargin();
  s.compressLeftMargin() = defaults.compressLeftMargin();
  s.rightMargin() = defaults.rightMargin();
  s.compressRightMargin() = defaults.compressRightMargin();
  s.smartMode() = defaults.smartMode();
  s.linefeedStrip() = defaults.linefeedStrip();
  s.trimLeading() = defaults.trimLeading();
  s.deleteLeftMargin() = defaults.deleteLeftMargin();
  s.pageLength() = defaults.pageLength();
  s.skipLines() = defaults.skipLines();
  s.printLines() = defaults.printLines();
  // Must follow the copies above, which would otherwise overwrite these three values. Margins and
  // switches keep their defaults here too.
  if (s.landscapeAvailable() == 1) {
    // The laser printer pages without a skip.
    s.pageLength() = 59;
    s.skipLines() = 0;
    s.printLines() = 59;
  }
}

void MarginsMenu(Toolkit& tk) {
  ScreenKeeper keep(tk);
  const int xMin = tk.mouseXMin, xMax = tk.mouseXMax, yMin = tk.mouseYMin, yMax = tk.mouseYMax;
  // Refreshes the position before it is saved; the menu moves the pointer as soon as its loop
  // starts.
  tk.ReadMouse();
  const int pointerX = tk.mouseX, pointerY = tk.mouseY;
  MarginsScreen(tk).Run();
  tk.mouseXMin = xMin;
  tk.mouseXMax = xMax;
  tk.mouseYMin = yMin;
  tk.mouseYMax = yMax;
  // The old limits go back before the pointer does, since a mouse driver holds the pointer inside
  // the limits in force.
  tk.SetMouseLimits();
  tk.mouseX = pointerX;
  tk.mouseY = pointerY;
  tk.MovePointer();
}

}  // namespace corv
