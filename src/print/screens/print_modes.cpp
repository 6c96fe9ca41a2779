// The printer mode switches.
#include "print/screens/print_modes.h"

namespace corv {
namespace {

// Flips `mode`; when it came on, the other two exclusive modes go off.
void ToggleExclusive(uint8_t& mode, uint8_t& other1, uint8_t& other2) {
  mode = Flipped(mode);
  if (mode == 1) {
    other1 = 0;
    other2 = 0;
  }
}

}  // namespace

void TogglePica(SettingsRecord& s) { ToggleExclusive(s.picaOn(), s.nlqOn(), s.compressOn()); }
void ToggleNlq(SettingsRecord& s) { ToggleExclusive(s.nlqOn(), s.picaOn(), s.compressOn()); }
void ToggleCompress(SettingsRecord& s) {
  ToggleExclusive(s.compressOn(), s.picaOn(), s.nlqOn());
}
void ToggleSpecial(SettingsRecord& s) { s.specialOn() = Flipped(s.specialOn()); }
void ToggleHeader(SettingsRecord& s) { s.headerOff() = Flipped(s.headerOff()); }

}  // namespace corv
