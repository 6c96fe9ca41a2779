// The output device selection.
#include "print/output_device.h"

namespace corv {

std::string CurrentDeviceName(const SettingsRecord& settings) {
  switch (settings.deviceSelect()) {
    case 1: return "Lpt2";
    case 2: return std::string(settings.DeviceNameText());
    default: return "Lpt1";
  }
}

void SelectNextDevice(Dos& dos, SettingsRecord& settings) {
  // The sum is taken as an int, so a stored 255 gives 256 % 3 = 1, Lpt2.
  settings.deviceSelect() = static_cast<uint8_t>((settings.deviceSelect() + 1) % 3);
  const std::string name = CurrentDeviceName(settings);
  // Only a typed name can be empty; the selection has already moved to 2 and stays there, and just
  // the open is skipped.
  if (name.empty()) {
    return;
  }
  if (const auto handle = dos.Open(name, OpenMode::Write)) {
    (void)dos.Close(*handle);
  }
}

}  // namespace corv
