// The mouse driver of the virtual PC (the services of interrupt 33h), in
// pixel coordinates of a 640 x 200 screen: 8 units per character cell.
// Hosts report the physical mouse here; the program asks it like a driver.
#pragma once

#include <array>
#include <cstdint>

#include "platform/pc/cell.h"

namespace corv {

enum class MouseButton : uint8_t { Left = 0, Right = 1, Middle = 2 };

// How the pointer is drawn (driver function 10): a software pointer that
// combines the cell under it with two masks, or the hardware cursor.
struct TextPointer {
  enum class Kind : uint8_t { Software, Hardware } kind = Kind::Software;
  uint16_t screenMask = 0x77FF;  // AND mask over (attr << 8 | ch)
  uint16_t pointerMask = 0x7700;  // XOR mask
  uint8_t startLine = 6, endLine = 7;  // hardware cursor scan lines
};

struct PressInfo {
  uint16_t count = 0;  // presses since the last asking
  int x = 0, y = 0;    // where the last one happened
};

class MouseDriver {
 public:
  static constexpr int kUnitsPerCell = 8;

  // --- the host's side ---
  // Whether a mouse is attached at all (the reset reports absent otherwise).
  void SetAttached(bool attached, int buttons = 2);
  void HostMoveTo(int x, int y);  // clamped to the limits
  void HostPress(MouseButton b);
  // A button whose press no reading (function 3, or function 5 for that
  // button) has seen yet stays down for the next reading: when a host takes
  // a quick click's press and release in one look (the program was slow to
  // look), the program that watches the buttons still sees it down once, as
  // it always sees a click made on the PC, held far longer than its loops
  // take to read the state.
  void HostRelease(MouseButton b);
  // Takes every button as up: the program gave up waiting for a release
  // the host may never report. A later release of them changes nothing.
  void AssumeReleased() { down_ = unseen_ = releasing_ = 0; }

  // --- the driver functions the program calls ---
  // 0: reset; returns whether a mouse is present and sets `buttons`.
  bool Reset(int& buttons);
  void Show();  // 1
  void Hide();  // 2
  struct State {
    int x, y;
    uint8_t buttons;  // bit 0 left, bit 1 right, bit 2 middle
  };
  // Ends the stay of a button released since the last reading.
  State GetState();                       // 3
  void SetPosition(int x, int y);         // 4
  // Ends the stay of button `b` as a state reading does.
  PressInfo GetPressInfo(MouseButton b);  // 5
  void SetHorizontalLimits(int min, int max);  // 7
  void SetVerticalLimits(int min, int max);    // 8
  void DefineTextPointer(const TextPointer& p) { pointer_ = p; }  // 10

  // --- for front ends drawing the pointer ---
  bool PointerShown() const { return attached_ && hideCount_ == 0; }
  int Row() const { return y_ / kUnitsPerCell; }
  int Col() const { return x_ / kUnitsPerCell; }
  const TextPointer& Pointer() const { return pointer_; }
  // The cell as the software pointer shows it over `under`.
  Cell PointerCell(Cell under) const;

 private:
  void Clamp();

  bool attached_ = false;
  int buttonCount_ = 2;
  int x_ = 320, y_ = 96;
  int xMin_ = 0, xMax_ = 639, yMin_ = 0, yMax_ = 199;
  uint8_t down_ = 0;
  uint8_t unseen_ = 0;     // pressed, and no reading has shown it down yet
  uint8_t releasing_ = 0;  // released while unseen: up after the next reading
  int hideCount_ = 1;  // shown when 0
  std::array<PressInfo, 3> presses_{};
  TextPointer pointer_{};
};

}  // namespace corv
