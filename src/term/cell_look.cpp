// PC cells as terminal cells.
#include "term/cell_look.h"

#include <array>

#include "platform/text/cp437.h"

namespace corv {
namespace {

// The terminal's colours 0 to 7 are black, red, green, yellow, blue,
// magenta, cyan, white; 8 to 15 their bright forms.
constexpr std::array<int, 8> kTerminalOfPc = {0, 4, 2, 6, 1, 5, 3, 7};

constexpr int kBright = 8;
constexpr int kUnderlineColour = 1;  // blue: underlined on a monochrome screen
constexpr int kReverseBackground = 7;

int Foreground(Attr a) { return a & 0x0F; }
int Background(Attr a) { return a >> 4; }  // bit 7 is a bright background, not blinking

CellLook MonochromeLook(Cell cell) {
  // What a monochrome adapter shows: background 7 is reverse video, a blue
  // foreground is underlined, the intensity bit is bold, and black on black
  // shows nothing.
  CellLook look;
  look.glyph = Cp437ToUnicode(cell.ch);
  const int fg = Foreground(cell.attr) & 7;
  const int bg = Background(cell.attr) & 7;
  look.bold = (Foreground(cell.attr) & kBright) != 0;
  if (bg == kReverseBackground) {
    look.reverse = true;
  } else if (fg == kUnderlineColour) {
    look.underline = true;
  } else if (fg == 0 && bg == 0) {
    look.glyph = U' ';
    look.bold = false;
  }
  return look;
}

}  // namespace

int TerminalColourOf(int pc) { return kTerminalOfPc[static_cast<size_t>(pc & 7)] + (pc & kBright); }

CellLook LookOf(Cell cell, ColourDepth depth) {
  if (depth == ColourDepth::Monochrome) {
    return MonochromeLook(cell);
  }
  CellLook look;
  look.glyph = Cp437ToUnicode(cell.ch);
  const int fg = Foreground(cell.attr);
  const int bg = Background(cell.attr);
  if (depth == ColourDepth::Sixteen) {
    look.foreground = TerminalColourOf(fg);
    look.background = TerminalColourOf(bg);
  } else {
    look.foreground = TerminalColourOf(fg & 7);
    look.bold = (fg & kBright) != 0;
    look.background = TerminalColourOf(bg & 7);
  }
  return look;
}

}  // namespace corv
