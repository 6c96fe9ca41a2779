// The mouse: its state after each reading and the driver calls, all of them
// doing nothing when the reset found no mouse.
#include "screen/toolkit.h"

namespace corv {

namespace {
constexpr uint8_t kLeftBit = 0x01, kRightBit = 0x02;
// The file-list area: columns 1 to 78, rows 3 to 24.
constexpr int kFileAreaXMin = 8, kFileAreaXMax = 624, kFileAreaYMin = 24, kFileAreaYMax = 192;
}  // namespace

void Toolkit::ResetMouse() {
  int buttons = 0;
  mousePresent = pc_.mouse.Reset(buttons);
  mouseButtons = mousePresent ? buttons : 0;
}

void Toolkit::ShowPointer() {
  if (mousePresent) {
    pc_.mouse.Show();
  }
}

void Toolkit::HidePointer() {
  if (mousePresent) {
    pc_.mouse.Hide();
  }
}

void Toolkit::MovePointer() {
  if (!mousePresent) {
    return;
  }
  HidePointer();
  pc_.mouse.SetPosition(mouseX, mouseY);
  ShowPointer();
}

void Toolkit::SetMouseLimits() {
  if (!mousePresent) {
    return;
  }
  pc_.mouse.SetHorizontalLimits(mouseXMin, mouseXMax);
  pc_.mouse.SetVerticalLimits(mouseYMin, mouseYMax);
  // One column right of the area's top-left corner.
  mouseX = mouseXMin + kMouseUnits;
  mouseY = mouseYMin;
  MovePointer();
}

void Toolkit::MouseFileArea() {
  mouseXMin = kFileAreaXMin;
  mouseXMax = kFileAreaXMax;
  mouseYMin = kFileAreaYMin;
  mouseYMax = kFileAreaYMax;
  SetMouseLimits();
}

void Toolkit::SetMouseArea(Rect cells) {
  mouseXMin = cells.left * kMouseUnits;
  mouseXMax = cells.right * kMouseUnits;
  mouseYMin = cells.top * kMouseUnits;
  mouseYMax = cells.bottom * kMouseUnits;
  SetMouseLimits();
}

void Toolkit::MovePointerTo(int row, int col) {
  mouseX = col * kMouseUnits;
  mouseY = row * kMouseUnits;
  MovePointer();
}

// With reversed buttons the physical right button reads as the left one and
// the left as the right; a middle button stays where it is.
void Toolkit::ApplyButtons(uint8_t driverBits) {
  if (settings_.mouseReversed() == 1) {
    const uint8_t left = driverBits & kLeftBit, right = driverBits & kRightBit;
    driverBits =
        static_cast<uint8_t>((driverBits & ~(kLeftBit | kRightBit)) | left << 1 | right >> 1);
  }
  leftButton = driverBits & kLeftBit;
  rightButton = driverBits >> 1;
  anyButton = leftButton + rightButton;
}

void Toolkit::ReadMouse() {
  if (!mousePresent) {
    return;
  }
  const MouseDriver::State state = pc_.mouse.GetState();
  mouseX = state.x;
  mouseY = state.y;
  ApplyButtons(state.buttons);
}

void Toolkit::ReadPresses() {
  if (!mousePresent) {
    return;
  }
  const bool left = pc_.mouse.GetPressInfo(MouseButton::Left).count > 0;
  const bool right = pc_.mouse.GetPressInfo(MouseButton::Right).count > 0;
  ApplyButtons(static_cast<uint8_t>((left ? kLeftBit : 0) | (right ? kRightBit : 0)));
}

void Toolkit::PointerToCursor() {
  if (!mousePresent) {
    return;
  }
  cursorRow = (mouseY + kMouseUnits - 1) / kMouseUnits;
  cursorCol = (mouseX + kMouseUnits - 1) / kMouseUnits;
}

void Toolkit::CursorToPointer() {
  if (!mousePresent) {
    return;
  }
  mouseY = cursorRow * kMouseUnits;
  mouseX = cursorCol * kMouseUnits;
}

void Toolkit::WaitButtonsReleased() {
  if (!mousePresent) {
    return;
  }
  for (;;) {
    ReadMouse();
    if (anyButton == 0) {
      break;
    }
    // A release that never comes (the terminal lost it, or stray bytes read
    // as a press) must not hold the keyboard: a key ends the wait too, stays
    // for whoever reads next, and the buttons count as up from then on.
    if (PeekKey()) {
      pc_.mouse.AssumeReleased();
      break;
    }
    pc_.WaitForInput();
  }
  leftButton = rightButton = anyButton = 0;
}

bool Toolkit::RightButtonDown() {
  ReadMouse();
  return mousePresent && rightButton == 1;
}

}  // namespace corv
