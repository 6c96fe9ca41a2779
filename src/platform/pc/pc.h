// The virtual PC the program runs on: the text screen, the BIOS keyboard,
// the mouse driver, the clock and the speaker, over one Host.
#pragma once

#include <cstdint>

#include "platform/pc/host.h"
#include "platform/pc/keyboard.h"
#include "platform/pc/mouse_driver.h"
#include "platform/pc/text_screen.h"

namespace corv {

class Pc {
 public:
  explicit Pc(Host& host) : host_(host) { host_.Attach(*this); }
  Pc(const Pc&) = delete;
  Pc& operator=(const Pc&) = delete;

  TextScreen screen;
  Keyboard keyboard;
  MouseDriver mouse;

  // BIOS check for key. Cheap enough to call once per printed byte: the
  // host is asked for new input only every `busyPollInterval` calls.
  bool KeyWaiting() {
    if (keyboard.Empty() && --pollCountdown_ <= 0) {
      pollCountdown_ = busyPollInterval_;
      host_.Pump(*this, PumpKind::Busy, 0);
    }
    return !keyboard.Empty();
  }
  // BIOS read key: waits for one.
  Key ReadKey();
  // One idle step of a wait loop: lets the host show the screen and deliver
  // input (it may block up to `maxHundredths`).
  void WaitForInput(int maxHundredths = 5) { host_.Pump(*this, PumpKind::Wait, maxHundredths); }

  // The BIOS equipment word's colour or monochrome text screen.
  bool ColourScreen() const { return host_.ColourScreen(); }
  DosDateTime Now() { return host_.Now(); }
  void Sleep(int hundredths) { host_.Sleep(*this, hundredths); }
  void Spin(int milliseconds) { host_.Spin(*this, milliseconds); }
  void Tone(int frequency, int hundredths, ToneStart start) {
    host_.Tone(*this, frequency, hundredths, start);
  }

  int BusyPollInterval() const { return busyPollInterval_; }
  void SetBusyPollInterval(int calls) {
    busyPollInterval_ = calls < 1 ? 1 : calls;
    pollCountdown_ = busyPollInterval_;
  }

 private:
  Host& host_;
  int busyPollInterval_ = 1024;
  int pollCountdown_ = 1024;
};

}  // namespace corv
