// The printer's command strings: the code strings of the settings record
// (each sent up to its first 0xFF, at most nine bytes) and the laser
// printer's landscape command with its page lengths.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "record/settings_record.h"

namespace corv {

inline constexpr size_t kMaxCodeBytes = 9;
inline constexpr uint8_t kCodeEnd = 0xFF;

// The bytes a code string sends: the ninth is the last one even when no
// 0xFF follows it.
constexpr std::span<const uint8_t> CodeBytes(
    std::span<const uint8_t, SettingsRecord::kCodeStringSize> slot) {
  size_t n = 0;
  while (n < kMaxCodeBytes && slot[n] != kCodeEnd) {
    ++n;
  }
  return slot.first(n);
}

// The laser printer's command for landscape orientation: ESC "&l1O".
inline constexpr std::array<uint8_t, 5> kLandscapeCode{0x1B, 0x26, 0x6C, 0x31, 0x4F};

// The laser printer entry's page lengths, portrait and landscape.
inline constexpr uint16_t kLaserPortraitLines = 59, kLaserLandscapeLines = 44;

}  // namespace corv
