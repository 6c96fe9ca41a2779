// The terminal's mouse reports as the PC mouse's button presses and
// releases, kept paired: a button is released only after it was pressed.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/pc/mouse_driver.h"
#include "term/screen_size.h"

namespace corv {

enum class ButtonAction : uint8_t { Press, Release };

struct ButtonChange {
  MouseButton button;
  ButtonAction action;
  friend bool operator==(const ButtonChange&, const ButtonChange&) = default;
};

class MouseButtons {
 public:
  // What a report with the terminal library's button bits `bstate` does to
  // the buttons: a press of a button already down and a release of one that
  // is up are dropped; a click (press and release in one report) gives both.
  std::vector<ButtonChange> Apply(uint64_t bstate);
  // Releases every button that is down (when reports stop reaching the PC).
  std::vector<ButtonChange> ReleaseAll();
  bool AnyDown() const { return down_ != 0; }

 private:
  uint8_t down_ = 0;  // bit per MouseButton
};

// The mouse driver's position (8 units per cell) of the terminal cell at
// `row`, `col`, with the PC's screen starting at `origin`; a cell beside the
// screen gives the nearest place on its edge.
struct MousePosition {
  int x = 0, y = 0;
  friend bool operator==(const MousePosition&, const MousePosition&) = default;
};
MousePosition MousePositionOf(int row, int col, ScreenOrigin origin = {},
                              ScreenSize screen = kStandardScreen);

}  // namespace corv
