// What a front end provides to the virtual PC: input, the shown picture,
// the clock and the speaker. The terminal host and the headless host are
// the only two.
#pragma once

#include <exception>

#include "platform/pc/clock.h"
#include "platform/pc/text_screen.h"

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

  // Called once by the Pc built on this host: tells the PC the display's
  // size (DisplaySize), then says whether a mouse is attached and sets up
  // whatever the host keeps per PC (Attached).
  void Attach(Pc& pc);

  // Whether the screen shows colours (a colour VGA at segment 0xB800) or is
  // a monochrome screen (segment 0xB000); colours unless the host says
  // otherwise.
  bool ColourScreen() const { return colourScreen_; }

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

 protected:
  // The cells of the display a PC built now shows its screen on: 80 x 25
  // where the host has no display of its own.
  virtual ScreenSize DisplaySize() const { return kStandardScreen; }
  // The rest of Attach: the mouse, and whatever the host keeps per PC.
  virtual void Attached(Pc& pc) = 0;
  // The display `pc` shows on became `size` (the user resized it).
  static void DisplayResized(Pc& pc, ScreenSize size);
  void SetColourScreen(bool colour) { colourScreen_ = colour; }

 private:
  bool colourScreen_ = true;
};

}  // namespace corv
