// The host of a run without a screen or a user (a print from the command
// line): no keys, no mouse, no speaker, the real clock. The PC's screen is
// drawn on as usual and never shown. When the run is asked to stop (a
// signal), the program's next look at the keyboard finds Esc, the key that
// stops what it is doing.
#pragma once

#include <functional>

#include "platform/pc/host.h"

namespace corv {

class BatchHost : public Host {
 public:
  // `stopRequested` is asked at every look at the input.
  BatchHost(bool colourScreen, std::function<bool()> stopRequested)
      : stopRequested_(std::move(stopRequested)) {
    SetColourScreen(colourScreen);
  }

  // A wait for input that will never come ends the run (InputEnded).
  void Pump(Pc& pc, PumpKind kind, int maxHundredths) override;
  void Sleep(Pc& pc, int hundredths) override;
  void Spin(Pc& pc, int milliseconds) override;
  DosDateTime Now() override { return LocalNow(); }
  void Tone(Pc&, int, int, ToneStart) override {}

 protected:
  void Attached(Pc& pc) override;

 private:
  std::function<bool()> stopRequested_;
  bool escGiven_ = false;
};

}  // namespace corv
