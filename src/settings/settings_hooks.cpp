// What the settings screens do themselves when no other subsystem does it.
#include "settings/settings_hooks.h"

namespace corv {

namespace {
constexpr uint8_t kDeviceCount = 3, kPmodeCount = 4;
}  // namespace

void SettingsHooks::NextOutputDevice(SettingsRecord& s) {
  s.deviceSelect() = static_cast<uint8_t>(s.deviceSelect() + 1 >= kDeviceCount ? 0 : s.deviceSelect() + 1);
}

void SettingsHooks::NextPmode(SettingsRecord& s) {
  s.pmode() = static_cast<uint8_t>(s.pmode() + 1 >= kPmodeCount ? 0 : s.pmode() + 1);
}

void SettingsHooks::ToggleHeader(SettingsRecord& s) { s.headerOff() = s.headerOff() == 0 ? 1 : 0; }

}  // namespace corv
