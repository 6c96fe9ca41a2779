// The DOS device names, which exist in every directory.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace corv {

enum class Device : uint8_t { Printer1, Printer2, Printer3, Com1, Com2, Com3, Com4, Null };

// The device a name stands for: PRN, LPT1-LPT3, COM1-COM4, AUX or NUL, in
// any case, with any extension ("prn.txt") and an optional colon ("LPT1:").
// `name` is the last component of a path.
std::optional<Device> DeviceNamed(std::string_view name);

// Whether an upper-case base name (without extension) is a device name.
bool IsDeviceBase(std::string_view upperBase);

}  // namespace corv
