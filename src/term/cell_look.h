// How a PC cell looks on the terminal: its glyph (CP437 drawn as Unicode)
// and its attribute turned into the terminal's colours, or into bold,
// underline and reverse on a terminal that has too few colours.
#pragma once

#include <cstdint>

#include "platform/pc/cell.h"

namespace corv {

enum class ColourDepth : uint8_t {
  Sixteen,     // all 16 PC colours for foreground and background
  Eight,       // 8 colours: bright foregrounds bold, bright backgrounds dark
  Monochrome,  // no colours: attributes as a monochrome adapter shows them
};

// The terminal library's number of PC colour `pc` (0 black, 1 blue, 2 green,
// 3 cyan, 4 red, 5 magenta, 6 brown, 7 light grey, 8 to 15 their bright
// forms); the terminal numbers its colours in another order.
int TerminalColourOf(int pc);

struct CellLook {
  char32_t glyph = U' ';
  int foreground = 7, background = 0;  // terminal colour numbers; unused in Monochrome
  bool bold = false, underline = false, reverse = false;
  friend bool operator==(const CellLook&, const CellLook&) = default;
};

CellLook LookOf(Cell cell, ColourDepth depth);

}  // namespace corv
