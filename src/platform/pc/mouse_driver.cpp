// The virtual PC's mouse driver.
#include "platform/pc/mouse_driver.h"

#include <algorithm>

namespace corv {

// Stands between a host that reports mouse events and a program that polls for them. Positions set
// by either side pass through Clamp, so they follow the current limits. A press sets its bit in
// both down_ and unseen_; a release that comes while the bit is still unseen is only noted in
// releasing_. The program's next GetState or GetPressInfo then returns its answer and completes
// that release.
void MouseDriver::SetAttached(bool attached, int buttons) {
  attached_ = attached;
  buttonCount_ = buttons;
}

// The upper limit is raised to the lower one if needed, since std::clamp requires ordered bounds.
// Rounding then drops the remainder: x = 325 becomes 320.
void MouseDriver::Clamp() {
  x_ = std::clamp(x_, xMin_, std::max(xMin_, xMax_));
  y_ = std::clamp(y_, yMin_, std::max(yMin_, yMax_));
  // A text-mode driver keeps the pointer on cell boundaries.
  x_ -= x_ % kUnitsPerCell;
  y_ -= y_ % kUnitsPerCell;
}

void MouseDriver::HostMoveTo(int x, int y) {
  x_ = x;
  y_ = y;
  Clamp();
}

void MouseDriver::HostPress(MouseButton b) {
  const auto i = static_cast<size_t>(b);
  // Left and right are accepted whatever the button count; middle needs a count of 3.
  if (static_cast<int>(i) >= buttonCount_ && b != MouseButton::Left && b != MouseButton::Right) {
    return;
  }
  const auto bit = static_cast<uint8_t>(1u << i);
  down_ |= bit;
  unseen_ |= bit;
  // A new press cancels a release still pending from the previous click, or the next reading would
  // lift a button that is held.
  releasing_ &= static_cast<uint8_t>(~bit);
  ++presses_[i].count;
  presses_[i].x = x_;
  presses_[i].y = y_;
}

void MouseDriver::HostRelease(MouseButton b) {
  const auto bit = static_cast<uint8_t>(1u << static_cast<unsigned>(b));
  if ((unseen_ & bit) != 0) {
    releasing_ |= bit;
    return;
  }
  down_ &= static_cast<uint8_t>(~bit);
}

bool MouseDriver::Reset(int& buttons) {
  if (!attached_) {
    buttons = 0;
    return false;
  }
  buttons = buttonCount_;
  xMin_ = 0;
  xMax_ = 639;
  yMin_ = 0;
  yMax_ = 199;
  x_ = 320;
  y_ = 96;
  // Hidden once, so a single Show brings the pointer up.
  hideCount_ = 1;
  presses_ = {};
  pointer_ = TextPointer{};
  return true;
}

void MouseDriver::Show() {
  if (hideCount_ > 0) {
    --hideCount_;
  }
}

void MouseDriver::Hide() { ++hideCount_; }

MouseDriver::State MouseDriver::GetState() {
  // The copy is taken before pending releases apply: after a quick left click this reading reports
  // 1 and the next 0.
  const State state{x_, y_, down_};
  down_ &= static_cast<uint8_t>(~releasing_);
  unseen_ = releasing_ = 0;
  return state;
}

void MouseDriver::SetPosition(int x, int y) {
  x_ = x;
  y_ = y;
  Clamp();
}

PressInfo MouseDriver::GetPressInfo(MouseButton b) {
  auto& p = presses_[static_cast<size_t>(b)];
  PressInfo result = p;
  p.count = 0;
  // The press is seen now: a release it is waiting for takes effect.
  const auto bit = static_cast<uint8_t>(1u << static_cast<unsigned>(b));
  if ((releasing_ & bit) != 0) {
    down_ &= static_cast<uint8_t>(~bit);
  }
  unseen_ &= static_cast<uint8_t>(~bit);
  releasing_ &= static_cast<uint8_t>(~bit);
  return result;
}

void MouseDriver::SetHorizontalLimits(int min, int max) {
  xMin_ = std::min(min, max);
  xMax_ = std::max(min, max);
  Clamp();
}

void MouseDriver::SetVerticalLimits(int min, int max) {
  yMin_ = std::min(min, max);
  yMax_ = std::max(min, max);
  Clamp();
}

// With the default masks, 'A' in attribute 0x07 is 0x0741; the AND leaves it and the XOR gives
// 0x7041, the same letter with its colours swapped.
Cell MouseDriver::PointerCell(Cell under) const {
  const uint16_t word = static_cast<uint16_t>(under.attr << 8 | under.ch);
  const uint16_t shown = static_cast<uint16_t>((word & pointer_.screenMask) ^ pointer_.pointerMask);
  return Cell{static_cast<uint8_t>(shown & 0xFF), static_cast<uint8_t>(shown >> 8)};
}

}  // namespace corv
