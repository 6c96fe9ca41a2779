// The terminal host: runs the virtual PC in a terminal of at least 80 x 25
// characters. It shows the PC's screen (repainting when the program waits
// for input, and at most every 30 ms while it works), turns the terminal's
// keys and mouse reports into the PC's, reads the real clock and rings the
// terminal bell for beeps. Constructing it takes over the terminal; it is
// given back when the host is destroyed, and on any fatal signal.
//
//   corv::TerminalHost host(corv::TerminalOptionsFromEnvironment());
//   corv::Pc pc(host);   // attaches; the program runs on `pc`
//
// SIGTERM, SIGHUP (the terminal closed), SIGINT and every other signal sent
// to end the process (see signal_guard.h) make the next input pump throw
// InputEnded, so the program ends the normal way.
#pragma once

#include <chrono>
#include <optional>

#include "platform/pc/host.h"
#include "term/key_map.h"
#include "term/mouse_map.h"
#include "term/painter.h"
#include "term/terminal_session.h"

namespace corv {

struct TerminalOptions {
  bool monochrome = false;  // a monochrome screen even on a colour terminal
  // No colour reaches the terminal: the colour screen shown as the
  // monochrome one is (bold, underline, reverse), its settings still the
  // colour screen's.
  bool noColour = false;
  // Where standard error goes while the screen is up (none: left alone).
  std::optional<std::filesystem::path> messageLog;
};

// CORVMONO=1 asks for a monochrome screen; NO_COLOR set and not empty for
// no colour at all. Standard error goes to the message log of
// XDG_STATE_HOME (MessageLogPath).
TerminalOptions TerminalOptionsFromEnvironment();

class TerminalHost : public Host {
 public:
  // Throws std::runtime_error when standard input and output are not a
  // terminal the library knows.
  explicit TerminalHost(TerminalOptions options = {});

  void Pump(Pc& pc, PumpKind kind, int maxHundredths) override;
  void Sleep(Pc& pc, int hundredths) override;
  void Spin(Pc& pc, int milliseconds) override;
  DosDateTime Now() override;
  void Tone(Pc& pc, int frequency, int hundredths, ToneStart start) override;

 protected:
  // The terminal's size.
  ScreenSize DisplaySize() const override;
  void Attached(Pc& pc) override;

 private:
  using Clock = std::chrono::steady_clock;

  // What the terminal shows of a PC; a repaint is due when it changes.
  struct Shown {
    const Pc* pc = nullptr;
    uint64_t generation = 0;
    bool pointerShown = false;
    int pointerRow = 0, pointerCol = 0;
    TextPointer::Kind pointerKind = TextPointer::Kind::Software;
    uint16_t screenMask = 0, pointerMask = 0;
    uint8_t startLine = 0;
    ScreenSize size;
    friend bool operator==(const Shown&, const Shown&) = default;
  };
  static Shown ShownOf(const Pc& pc);

  // Shows the screen if needed, then waits up to `timeoutMs` for input and
  // delivers what came.
  void WaitStep(Pc& pc, int timeoutMs);
  void BusyStep(Pc& pc);
  // Delivers the input that is there; false when there was none.
  bool Drain(Pc& pc);
  std::optional<TermInput> NextInput(int timeoutMs);
  void Deliver(Pc& pc, TermInput input);
  void DeliverMouse(Pc& pc);
  void Apply(Pc& pc, const std::vector<ButtonChange>& changes);
  void Resized(Pc& pc);
  void PaintIfChanged(Pc& pc);

  TerminalSession session_;
  Painter painter_;
  MouseButtons buttons_;
  std::optional<TermInput> pushedBack_;  // read after an Esc, not part of its key
  bool bigEnough_ = false;
  ScreenOrigin origin_;  // where the PC's screen stands in the terminal
  bool fullRedraw_ = true;
  std::optional<Shown> shown_;
  Clock::time_point lastPaint_{}, lastBusyInput_{};
};

}  // namespace corv
