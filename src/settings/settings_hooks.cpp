// The Pmode step of the settings screen and the file screen.
#include "settings/settings_hooks.h"

namespace corv {

void NextPmode(SettingsRecord& s) {
  constexpr uint8_t kPmodeCount = 4;
  s.pmode() = static_cast<uint8_t>(s.pmode() + 1 >= kPmodeCount ? 0 : s.pmode() + 1);
}

}  // namespace corv
