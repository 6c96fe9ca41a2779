// The mouse pointer's look, from the settings record.
#pragma once

#include "screen/toolkit.h"

namespace corv {

// Gives the mouse driver the pointer of `mousePointerMode`: 0 the chosen
// character in the chosen attribute, 1 the cell with its colours inverted,
// 2 the hardware text cursor. Any other mode value counts as 0.
void ApplyMousePointer(Toolkit& tk);

}  // namespace corv
