// The box-character map: for printers that cannot print the CP437
// box-drawing characters, every character from 0x7F up is replaced by one
// of the twelve user-defined boxChars: each family of box shapes (single
// and double lines alike) by its slot, everything else by the last slot.
// The print engine, the viewer and the settings screens share it.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>

namespace corv {

inline constexpr size_t kBoxSlots = 12;
inline constexpr uint8_t kFirstMappedChar = 0x7F;

// The CP437 characters each of the first eleven slots replaces, in the
// order of SettingsRecord::boxChars; slot 12 takes every other character
// from 0x7F up.
inline constexpr std::array<std::array<uint8_t, 4>, 11> kBoxSlotChars = {{
    {0xDA, 0xD5, 0xC9, 0xD6},  // top-left corner
    {0xBF, 0xB8, 0xBB, 0xB7},  // top-right corner
    {0xC0, 0xD4, 0xC8, 0xD3},  // bottom-left corner
    {0xD9, 0xBE, 0xBC, 0xBD},  // bottom-right corner
    {0xC5, 0xD8, 0xCE, 0xD7},  // cross
    {0xB3, 0xBA, 0xB3, 0xBA},  // vertical line (two characters)
    {0xC4, 0xCD, 0xC4, 0xCD},  // horizontal line (two characters)
    {0xC3, 0xC6, 0xCC, 0xC7},  // tee pointing right (left edge)
    {0xB4, 0xB5, 0xB9, 0xB6},  // tee pointing left (right edge)
    {0xC2, 0xD1, 0xCB, 0xD2},  // tee pointing down (top edge)
    {0xC1, 0xCF, 0xCA, 0xD0},  // tee pointing up (bottom edge)
}};

// The replacement of every byte value, built from the twelve boxChars.
class BoxCharTable {
 public:
  explicit BoxCharTable(std::span<const uint8_t, kBoxSlots> boxChars) { Build(boxChars); }

  void Build(std::span<const uint8_t, kBoxSlots> boxChars) {
    for (unsigned c = 0; c < 256; ++c) {
      table_[c] = c < kFirstMappedChar ? static_cast<uint8_t>(c) : boxChars[kBoxSlots - 1];
    }
    for (size_t slot = 0; slot < kBoxSlotChars.size(); ++slot) {
      for (uint8_t c : kBoxSlotChars[slot]) {
        table_[c] = boxChars[slot];
      }
    }
  }
  uint8_t operator()(uint8_t c) const { return table_[c]; }
  const std::array<uint8_t, 256>& Table() const { return table_; }

 private:
  std::array<uint8_t, 256> table_{};
};

// One character through the map. It does not look at boxTranslate: its
// callers apply it only while the user-defined box graphics are on (or
// while the viewer's box view is).
inline uint8_t BoxCharMap(uint8_t c, std::span<const uint8_t, kBoxSlots> boxChars) {
  if (c < kFirstMappedChar) {
    return c;
  }
  for (size_t slot = 0; slot < kBoxSlotChars.size(); ++slot) {
    for (uint8_t listed : kBoxSlotChars[slot]) {
      if (listed == c) {
        return boxChars[slot];
      }
    }
  }
  return boxChars[kBoxSlots - 1];
}

}  // namespace corv
