// The picture of the PC's display.
#include "term/picture.h"

#include <algorithm>

namespace corv {
namespace {

// Lays the mouse pointer over the text screen without changing either: a software pointer alters
// the one cell it stands on, a hardware pointer takes the place of the screen's cursor.
constexpr uint8_t kCursorOff = 0x20;  // start-line bit that hides a cursor

bool PointerIs(const MouseDriver& mouse, TextPointer::Kind kind) {
  return mouse.PointerShown() && mouse.Pointer().kind == kind;
}

}  // namespace

Cell ShownCell(const TextScreen& screen, const MouseDriver& mouse, int row, int col) {
  const Cell cell = screen.At(row, col);
  if (PointerIs(mouse, TextPointer::Kind::Software) && mouse.Row() == row && mouse.Col() == col) {
    return mouse.PointerCell(cell);
  }
  return cell;
}

ShownCursor CursorOf(const TextScreen& screen, const MouseDriver& mouse) {
  if (PointerIs(mouse, TextPointer::Kind::Hardware)) {
    // The driver's position is passed on unclamped, unlike the screen's own cursor below.
    return ShownCursor{(mouse.Pointer().startLine & kCursorOff) == 0, mouse.Row(), mouse.Col()};
  }
  const int row = screen.CursorRow(), col = screen.CursorCol();
  const bool onScreen = row >= 0 && row < screen.Rows() && col >= 0 && col < screen.Cols();
  // On a 25-row screen a cursor at row 25 is reported hidden at row 24.
  return ShownCursor{screen.CursorVisible() && onScreen, std::clamp(row, 0, screen.Rows() - 1),
                     std::clamp(col, 0, screen.Cols() - 1)};
}

}  // namespace corv
