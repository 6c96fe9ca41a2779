// Recognising device names.
#include "platform/dos/devices.h"

#include <array>
#include <utility>

#include "platform/dos/dos_name.h"

namespace corv {
namespace {

// PRN and LPT1 share one device, as do AUX and COM1.
constexpr std::array<std::pair<std::string_view, Device>, 10> kDevices = {{
    {"PRN", Device::Printer1},
    {"LPT1", Device::Printer1},
    {"LPT2", Device::Printer2},
    {"LPT3", Device::Printer3},
    {"AUX", Device::Com1},
    {"COM1", Device::Com1},
    {"COM2", Device::Com2},
    {"COM3", Device::Com3},
    {"COM4", Device::Com4},
    {"NUL", Device::Null},
}};

// The comparison is exact, so a lower-case name finds nothing; DeviceNamed raises the case first.
std::optional<Device> DeviceOfBase(std::string_view upperBase) {
  for (const auto& [name, device] : kDevices) {
    if (upperBase == name) {
      return device;
    }
  }
  return std::nullopt;
}

}  // namespace

bool IsDeviceBase(std::string_view upperBase) { return DeviceOfBase(upperBase).has_value(); }

std::optional<Device> DeviceNamed(std::string_view name) {
  // An extension does not hide a device: "nul.txt" becomes "nul" and gives Null. Without a dot the
  // whole name is kept.
  std::string_view base = name.substr(0, name.find('.'));
  if (!base.empty() && base.back() == ':') {
    base.remove_suffix(1);
  }
  while (!base.empty() && base.back() == ' ') {
    base.remove_suffix(1);
  }
  // No name in kDevices is longer than four characters, so a longer base cannot match.
  if (base.size() > 4) {
    return std::nullopt;
  }
  return DeviceOfBase(AsciiUpper(base));
}

}  // namespace corv
