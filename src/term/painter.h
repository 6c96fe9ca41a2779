// Draws the PC's display into the terminal: every cell through the CP437
// glyph table and the attribute mapping, the mouse pointer, the cursor.
#pragma once

#include <array>
#include <cstdint>

#include "platform/pc/mouse_driver.h"
#include "platform/pc/text_screen.h"
#include "term/cell_look.h"
#include "term/screen_size.h"

namespace corv {

struct CursesLibrary;

enum class Redraw : uint8_t { Changes, Full };

class Painter {
 public:
  Painter(const CursesLibrary& curses, ColourDepth depth) : curses_(curses), depth_(depth) {}

  // Shows the display from the terminal cell `origin` on. Full also clears
  // the terminal first (after a resize, or when it showed something else).
  void Paint(const TextScreen& screen, const MouseDriver& mouse, Redraw redraw,
             ScreenOrigin origin = {});
  // The message of a terminal too small for the display, in place of it.
  void ShowTooSmall(TermSize size);

 private:
  int PairOf(int foreground, int background);
  void SetCursorVisible(bool visible);

  const CursesLibrary& curses_;
  ColourDepth depth_;
  // Colour pairs are made when first needed: index background * 16 +
  // foreground (terminal colour numbers); 0 not made yet, -1 none left.
  std::array<int, 256> pairs_{};
  int nextPair_ = 1;
  int cursorShown_ = -1;  // what the terminal cursor was last set to
};

}  // namespace corv
