// The settings record's layout and its built-in defaults, byte for byte.
#include "record/settings_record.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace corv {
namespace {

// The first byte where `made` differs from `pinned`, with the field that
// holds it; empty when they are the same.
std::string FirstDifference(const SettingsRecord::Image& pinned, const SettingsRecord::Image& made) {
  for (size_t i = 0; i < pinned.size(); ++i) {
    if (pinned[i] != made[i]) {
      char text[96];
      // The temporary string lives until the call ends, so its c_str() stays valid here, and
      // snprintf cuts an overlong field name to fit the buffer.
      std::snprintf(text, sizeof text, "offset %zu (%s): pinned 0x%02X, made 0x%02X", i,
                    std::string(SettingsFieldAt(i)).c_str(), pinned[i], made[i]);
      return text;
    }
  }
  return "";
}

TEST(SettingsRecord, DefaultImageIsPinnedByteForByte) {
  // Starts all zero, so every byte the puts below leave out is pinned to zero as well.
  SettingsRecord::Image expected{};
  // Copies without a bounds check: offset plus the number of bytes must stay within the 368-byte
  // image.
  auto put = [&](size_t offset, std::initializer_list<uint8_t> bytes) {
    std::copy(bytes.begin(), bytes.end(), expected.begin() + static_cast<long>(offset));
  };
  put(0, {0x07, 0x31, 0x1F, 0x6E, 0x09, 1, 0, 0});
  put(8, {'*', '.', '*'});
  put(74, {'1', '0', 0x07});
  put(81, {'+', '+', '+', '+', '+', '|', '-', '+', '+', '+', '+', '#'});
  // Eight code slots of 11 bytes fill 96 to 183. This has to run before the two single-byte writes
  // below, which put a real code at the start of two slots.
  for (size_t i = 96; i < 184; ++i) {
    expected[i] = 0xFF;
  }
  expected[107] = 0x0C;
  expected[151] = 0x0F;
  put(184, {0x42, 0x00});
  expected[192] = 80;
  put(198, {8, 0});
  put(207, {66, 0, 8, 0, 58, 0, 1, 0x03, 0});
  put(298, {0, 0, 80, 0, 132, 0, 1, 0, 0});
  expected[312] = 1;
  put(316, {0x4E, 0x08, 40, 3, 'p', 'r', 'n'});
  put(362, {1, 1, 0, 0, 0, 0});
  // Comparing the description with an empty string, not the images directly, makes a failure name
  // the offset and field.
  EXPECT_EQ(FirstDifference(expected, SettingsRecord::DefaultImage()), "");
  static_assert(sizeof(SettingsRecord::Image) == 368);
  // The message names the byte and its field.
  SettingsRecord::Image changed = expected;
  // The FormFeed slot starts at 107, so 108 is its second byte, still 0xFF in the pinned image.
  changed[108] = 0x0D;
  EXPECT_EQ(FirstDifference(expected, changed), "offset 108 (codeFormFeed): pinned 0xFF, made 0x0D");
}

TEST(SettingsRecord, FreeBytesAreThoseNoFieldHoldsAndHoldZero) {
  const std::vector<SettingsRun> free = FreeSettingsBytes();
  // Each run is a first offset and a size: {216, 82} covers 216 to 297 and ends just before the
  // fields at 298.
  const std::vector<SettingsRun> expected = {{7, 1},   {77, 4},   {185, 1},
                                             {195, 3}, {216, 82}};
  EXPECT_EQ(free, expected);
  const SettingsRecord::Image image = SettingsRecord::DefaultImage();
  for (const SettingsRun& run : free) {
    for (size_t i = run.first; i < run.first + run.size; ++i) {
      EXPECT_EQ(SettingsFieldAt(i), "free") << i;
      EXPECT_EQ(image[i], 0) << i;
    }
  }
  EXPECT_EQ(SettingsFieldAt(0), "NORMAL");
  EXPECT_EQ(SettingsFieldAt(306), "compressLeftMargin");  // a word's second byte
  EXPECT_EQ(SettingsFieldAt(130), "held");
  EXPECT_EQ(SettingsFieldAt(367), "landscapeAvailable");
}

TEST(SettingsRecord, NamedFieldsReadAndWriteTheirOffsets) {
  SettingsRecord r;
  EXPECT_EQ(r.pageLength(), 66);
  EXPECT_EQ(r.printLines(), 58);
  EXPECT_EQ(r.compressRightMargin(), 132);
  EXPECT_EQ(r.FileMaskText(), "*.*");
  EXPECT_EQ(r.DeviceNameText(), "prn");
  // The accessor gives write access to the record's own bytes, and words are stored low byte
  // first.
  r.runCount() = 0x1234;
  EXPECT_EQ(r.Bytes()[364], 0x34);
  EXPECT_EQ(r.Bytes()[365], 0x12);
  r.compressLeftMargin() = 0xABCD;  // an odd offset
  EXPECT_EQ(r.Bytes()[305], 0xCD);
  EXPECT_EQ(r.Bytes()[306], 0xAB);
  EXPECT_EQ(r.CodeSlot(SettingsRecord::Code::FormFeed)[0], 0x0C);
  EXPECT_EQ(r.CodeSlot(SettingsRecord::Code::Compress)[0], 0x0F);
  // Compares addresses, not values: the slot must be a view into the record. End is the eighth
  // slot, 96 + 7 * 11 = 173.
  EXPECT_EQ(&r.CodeSlot(SettingsRecord::Code::End)[0], &r.Bytes()[173]);
}

}  // namespace
}  // namespace corv
