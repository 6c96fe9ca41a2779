// What a front end provides to the virtual PC: input, the shown picture,
// the clock and the speaker. The terminal host and the headless host are
// the only two.
#pragma once

#include <exception>

#include "platform/pc/clock.h"

namespace corv {

class Pc;

enum class PumpKind : uint8_t {
  Busy,  // the program is working and only checks for input: never block
  Wait,  // the program has nothing to do until input arrives
};

enum class ToneStart : uint8_t { NewSound, Continues };

// Thrown out of a wait by a host that will never deliver input again (the
// headless script is used up, the terminal went away). The program object
// catches it and ends the run; anything else that catches it (a test's
// runner) is told why.
struct InputEnded : std::exception {
  const char* what() const noexcept override {
    return "the input ran out: the script of keys and mouse events is used up, or the terminal has gone";
  }
};

class Host {
 public:
  virtual ~Host() = default;

  // Called once by the Pc built on this host: says whether a mouse is
  // attached and sets up whatever the host keeps per PC.
  virtual void Attach(Pc& pc) = 0;

  // Whether the screen shows colours (a colour VGA at segment 0xB800) or is
  // a monochrome screen (segment 0xB000).
  virtual bool ColourScreen() const = 0;

  // Moves input that has arrived into `pc.keyboard` and `pc.mouse`. For
  // Wait the host first shows the screen, then may block for up to
  // `maxHundredths` until input comes.
  virtual void Pump(Pc& pc, PumpKind kind, int maxHundredths) = 0;
  // Lets `hundredths` pass, keeping input flowing into the PC meanwhile.
  virtual void Sleep(Pc& pc, int hundredths) = 0;
  // A pause shorter than the clock's step (the PC's empty loop), in
  // milliseconds; input keeps flowing meanwhile.
  virtual void Spin(Pc& pc, int milliseconds) = 0;
  virtual DosDateTime Now() = 0;
  // One tone of the speaker; a beep is two tones, the first a NewSound.
  // What the program wrote before it is on view while the tone sounds.
  virtual void Tone(Pc& pc, int frequency, int hundredths, ToneStart start) = 0;
};

}  // namespace corv
