// The keyboard, the waits that also take a mouse button, beeps and delays.
#include "platform/pc/clock.h"
#include "screen/toolkit.h"

namespace corv {

namespace {
constexpr int kFlushLimit = 120;
constexpr int kToneHundredths = 10;
// A delay gives up after this many clock readings, whatever the clock does.
constexpr int kDelayReadings = 32768;

struct TonePair {
  int first, second;
};
constexpr TonePair kNoticeTones{523, 261};
constexpr TonePair kErrorTones{392, 196};
}  // namespace

Key Toolkit::ReadKey() {
  keyWaiting = false;
  return pc_.ReadKey();
}

bool Toolkit::PeekKey() {
  keyWaiting = pc_.KeyWaiting();
  return keyWaiting;
}

Key Toolkit::WaitKeyOrClick() {
  for (;;) {
    if (PeekKey()) {
      return ReadKey();
    }
    ReadMouse();
    if (anyButton != 0) {
      return Key{0, 0};
    }
    pc_.WaitForInput();
  }
}

void Toolkit::FlushKeys() {
  for (int i = 0; i < kFlushLimit && PeekKey(); ++i) {
    ReadKey();
  }
}

void Toolkit::Beep(BeepKind kind) {
  if (settings_.soundOff() == 1) {
    return;
  }
  const TonePair tones = kind == BeepKind::Notice ? kNoticeTones : kErrorTones;
  pc_.Tone(tones.first, kToneHundredths, ToneStart::NewSound);
  pc_.Tone(tones.second, kToneHundredths, ToneStart::Continues);
}

// The wait is measured as the time gone by since the start, taken round the
// clock, so a delay that runs past midnight ends after its length as any
// other does instead of at once.
void Toolkit::Delay(int delayHundredths) {
  if (delayHundredths <= 0) {
    return;
  }
  const int32_t start = HundredthsOfDay(pc_.Now().time);
  for (int reading = 1; reading < kDelayReadings; ++reading) {
    int32_t elapsed = HundredthsOfDay(pc_.Now().time) - start;
    if (elapsed < 0) {
      elapsed += kHundredthsPerDay;
    }
    if (elapsed >= delayHundredths) {
      return;
    }
    pc_.Sleep(delayHundredths - elapsed);
  }
}

}  // namespace corv
