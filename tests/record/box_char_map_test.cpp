// The box-character map.
#include "record/box_char_map.h"

#include <gtest/gtest.h>

#include <array>
#include <string_view>

namespace corv {
namespace {

// Checks the box-character mapping in its two forms, the function and the lookup table, which must
// give the same answer for every byte value. Chars lends a literal's bytes to both as the
// fixed-size slot array; it neither copies nor checks the length, so the text needs at least
// kBoxSlots characters and must outlive the span.
std::span<const uint8_t, kBoxSlots> Chars(std::string_view twelve) {
  return std::span<const uint8_t, kBoxSlots>(reinterpret_cast<const uint8_t*>(twelve.data()),
                                             kBoxSlots);
}

TEST(BoxCharMap, DefaultCharacters) {
  auto chars = Chars("+++++|-++++#");
  EXPECT_EQ(BoxCharMap(0xC9, chars), '+');
  EXPECT_EQ(BoxCharMap(0xBA, chars), '|');
  EXPECT_EQ(BoxCharMap(0xCD, chars), '-');
  EXPECT_EQ(BoxCharMap(0xB0, chars), '#');  // a shade, not a box character
  EXPECT_EQ(BoxCharMap(0x7E, chars), '~');
  EXPECT_EQ(BoxCharMap(0x7F, chars), '#');
}

TEST(BoxCharMap, EveryShapeOfAFormFallsInItsSlot) {
  auto chars = Chars("ABCDEFGHIJKL");
  const std::array<std::string_view, 11> shapes = {
      "\xDA\xD5\xC9\xD6", "\xBF\xB8\xBB\xB7", "\xC0\xD4\xC8\xD3", "\xD9\xBE\xBC\xBD",
      "\xC5\xD8\xCE\xD7", "\xB3\xBA",         "\xC4\xCD",         "\xC3\xC6\xCC\xC7",
      "\xB4\xB5\xB9\xB6", "\xC2\xD1\xCB\xD2", "\xC1\xCF\xCA\xD0",
  };
  BoxCharTable table(chars);
  int mapped = 0;
  for (size_t slot = 0; slot < shapes.size(); ++slot) {
    for (char c : shapes[slot]) {
      // The replacement letters run in slot order, so slot 5 expects 'F' for both 0xB3 and 0xBA.
      EXPECT_EQ(BoxCharMap(static_cast<uint8_t>(c), chars), 'A' + slot);
      ++mapped;
    }
  }
  EXPECT_EQ(mapped, 40);
  // The table agrees with the function on every byte value, and only
  // characters from 0x7F up change.
  for (unsigned c = 0; c < 256; ++c) {
    uint8_t b = static_cast<uint8_t>(c);
    EXPECT_EQ(table(b), BoxCharMap(b, chars)) << c;
    if (c < 0x7F) {
      EXPECT_EQ(table(b), b);
    }
  }
  // Bytes from 0x7F up that appear in none of the eleven shape strings share the twelfth slot,
  // index 11.
  EXPECT_EQ(table(0xFF), 'L');
  EXPECT_EQ(table(0x80), 'L');
}

}  // namespace
}  // namespace corv
