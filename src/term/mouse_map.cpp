// Terminal mouse reports for the PC mouse driver.
#include "term/mouse_map.h"

#include <algorithm>
#include <array>

#include "platform/pc/cell.h"
#include "term/curses_api.h"

namespace corv {
namespace {

// Turns the terminal library's button bits into press and release changes, and terminal cells into
// mouse driver positions. Apply and ReleaseAll share down_, the buttons now held, and both walk
// kButtonBits, so changes come out in the order left, middle, right. MousePositionOf stands apart
// and uses none of that state.
struct ButtonBits {
  MouseButton button;
  mmask_t pressed, released, clicked;  // clicked: any of the click reports
};

// The terminal library numbers the buttons 1 left, 2 middle, 3 right; the
// wheel (4 and 5) has no counterpart on the PC mouse.
const std::array<ButtonBits, 3> kButtonBits{{
    {MouseButton::Left, BUTTON1_PRESSED, BUTTON1_RELEASED,
     BUTTON1_CLICKED | BUTTON1_DOUBLE_CLICKED | BUTTON1_TRIPLE_CLICKED},
    {MouseButton::Middle, BUTTON2_PRESSED, BUTTON2_RELEASED,
     BUTTON2_CLICKED | BUTTON2_DOUBLE_CLICKED | BUTTON2_TRIPLE_CLICKED},
    {MouseButton::Right, BUTTON3_PRESSED, BUTTON3_RELEASED,
     BUTTON3_CLICKED | BUTTON3_DOUBLE_CLICKED | BUTTON3_TRIPLE_CLICKED},
}};

uint8_t BitOf(MouseButton b) { return static_cast<uint8_t>(1u << static_cast<unsigned>(b)); }

}  // namespace

std::vector<ButtonChange> MouseButtons::Apply(uint64_t bstate) {
  std::vector<ButtonChange> changes;
  auto press = [&](MouseButton b) {
    if ((down_ & BitOf(b)) == 0) {
      down_ |= BitOf(b);
      changes.push_back({b, ButtonAction::Press});
    }
  };
  auto release = [&](MouseButton b) {
    if ((down_ & BitOf(b)) != 0) {
      down_ &= static_cast<uint8_t>(~BitOf(b));
      changes.push_back({b, ButtonAction::Release});
    }
  };
  for (const auto& bits : kButtonBits) {
    if ((bstate & bits.pressed) != 0) {
      press(bits.button);
    }
    // For a button already down the press is dropped, so a click then gives only the release.
    if ((bstate & bits.clicked) != 0) {
      press(bits.button);
      release(bits.button);
    }
    // Tested after the press: a report with both bits on an idle button gives press, then release.
    // The other way round the release would be dropped and the button stay down.
    if ((bstate & bits.released) != 0) {
      release(bits.button);
    }
  }
  return changes;
}

std::vector<ButtonChange> MouseButtons::ReleaseAll() {
  std::vector<ButtonChange> changes;
  for (const auto& bits : kButtonBits) {
    if ((down_ & BitOf(bits.button)) != 0) {
      changes.push_back({bits.button, ButtonAction::Release});
    }
  }
  // With the bits cleared, a release reported later for one of these buttons is dropped by Apply.
  down_ = 0;
  return changes;
}

MousePosition MousePositionOf(int row, int col, ScreenOrigin origin, ScreenSize screen) {
  constexpr int kUnits = MouseDriver::kUnitsPerCell;
  // With origin.col 20 and 80 columns, col 105 becomes 85, is held to 79 and gives x = 632. The
  // screen needs at least one row and column, or the clamp bounds cross.
  return MousePosition{std::clamp(col - origin.col, 0, screen.cols - 1) * kUnits,
                       std::clamp(row - origin.row, 0, screen.rows - 1) * kUnits};
}

}  // namespace corv
