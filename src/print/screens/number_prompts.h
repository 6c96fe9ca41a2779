// The number prompts behind the margins menu: the left and right margins,
// the compress margins, and the page length with the lines skipped at the
// perforation. Each asks its two values in one window over the screen and
// restores what it covered.
#pragma once

#include "screen/toolkit.h"

namespace corv {

// leftMargin, then rightMargin; a right margin that is not 0 is kept at
// least 20 beyond the left one.
void MarginsPrompt(Toolkit& tk);
// The same for compressLeftMargin and compressRightMargin.
void CompressMarginsPrompt(Toolkit& tk);
// pageLength, then skipLines (each at most 255); the page is made at least
// as long as the skip, and printLines is what is left of it.
void PageLengthPrompt(Toolkit& tk);

}  // namespace corv
