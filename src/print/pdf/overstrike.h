// A cell of a character printer's line struck again: what the head does
// at a backspace, and what a character printed over a cell leaves there,
// as paper keeps it. The page renderer draws by it, and the page view of a
// drawing channel shows its cells by it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/pdf/page_canvas.h"

namespace corv {

// What a character printed over a cell does to it.
struct Overstrike {
  bool replaces;    // the cell shows the new character (else it keeps its own)
  uint8_t strike;   // the cell's `CellStrike` bits from now on, over those it had when kept
};

// Whether a byte puts ink on the paper (a blank, or a code's end mark, does not).
bool Inks(uint8_t b);

// Byte `b` (character `c`; 0 for the byte's own) printed over a cell that
// holds `old` (`oldChar`): the same character over itself is bold, an
// underscore under or over a character underlines it, another character
// over an inked cell takes its place. Nothing when `b` adds no ink.
std::optional<Overstrike> StrikeOver(uint8_t old, char32_t oldChar, uint8_t b, char32_t c);

// The column a backspace moves the head to from `column`: one cell back,
// never before the line's start.
inline size_t ColumnBack(size_t column) { return column > 0 ? column - 1 : 0; }

}  // namespace corv
