// The PC text screen's unit: a CP437 character and a PC attribute.
#pragma once

#include <cstdint>

namespace corv {

inline constexpr int kScreenRows = 25;
inline constexpr int kScreenCols = 80;

// A PC text attribute: foreground in the low nibble, background in the high
// nibble; bit 7 is a bright background (the program switches blinking off).
using Attr = uint8_t;

struct Cell {
  uint8_t ch = 0x20;
  Attr attr = 0x07;
  friend bool operator==(const Cell&, const Cell&) = default;
};

}  // namespace corv
