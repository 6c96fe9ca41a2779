// The box-character editor: the twelve characters that replace the CP437
// box drawings while the user-defined box graphics are on.
#pragma once

#include "screen/toolkit.h"

namespace corv {

// Asks for each slot in turn; an empty entry keeps it, Esc or the right
// button ends the editor keeping the slots already changed.
void BoxCharEditor(Toolkit& tk);

// The settings screen's sample box in the user-defined characters: five
// rows of five from row 9, column 44, and slot 12 five times on row 15.
void DrawUserBoxSample(Toolkit& tk);

}  // namespace corv
