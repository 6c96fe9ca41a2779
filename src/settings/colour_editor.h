// The colour editor: the five screen colours picked from a grid of all 256
// attributes.
#pragma once

#include "screen/toolkit.h"
#include "settings/settings_hooks.h"

namespace corv {

// The editor; returns on Esc or the right button. The caller redraws the
// whole program in the new colours. The item being edited is remembered
// in `memory` for the run.
void ColourEditor(Toolkit& tk, SettingsMemory& memory);

// The grid of every attribute (rows 1 to 16, columns 60 to 75), which the
// mouse pointer editor shows as well.
inline constexpr Rect kAttributeGrid{1, 60, 16, 75};
void DrawAttributeGrid(Toolkit& tk);
// The attribute of the grid cell at (row, col), which must be in the grid.
constexpr Attr GridAttribute(int row, int col) {
  return static_cast<Attr>((row - kAttributeGrid.top) * 16 + (col - kAttributeGrid.left));
}

}  // namespace corv
