// The bytes of a text file that the print engine treats apart.
#pragma once

#include <cstdint>

namespace corv::text {

inline constexpr uint8_t kBackspace = 0x08;
inline constexpr uint8_t kTab = 0x09;
inline constexpr uint8_t kLineFeed = 0x0A;
inline constexpr uint8_t kFormFeed = 0x0C;
inline constexpr uint8_t kReturn = 0x0D;
inline constexpr uint8_t kBlank = 0x20;

}  // namespace corv::text
