// How many terminal cells a Unicode character takes: 1 for most, 2 for the
// East Asian wide and full-width characters and most emoji, 0 for marks
// that combine with the character before, format characters and controls.
// The viewer draws a character CP437 lacks as itself only where it takes 1.
#pragma once

namespace corv {

int CellsOf(char32_t ch);

}  // namespace corv
