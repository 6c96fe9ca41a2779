// The mouse pointer editor: the pointer's character and attribute, and
// whether it is the character pointer or the reverse pointer.
#pragma once

#include "screen/toolkit.h"

namespace corv {

// The editor over the whole screen; returns on Esc, the right button or a
// click on "EXIT".
void MousePointerEditor(Toolkit& tk);

}  // namespace corv
