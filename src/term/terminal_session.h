// The terminal for the length of a run: set up for full-screen use (raw
// keys, no echo, keypad and mouse reports, colours) and always put back
// as it was found, on a normal end and on a fatal signal alike.
#pragma once

#include <termios.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "term/cell_look.h"
#include "term/key_map.h"
#include "term/message_log.h"
#include "term/screen_size.h"
#include "term/signal_guard.h"

typedef struct screen SCREEN;

namespace corv {

struct CursesLibrary;

struct SessionOptions {
  bool monochrome = false;  // attributes only, even on a colour terminal
  // Where standard error goes while the session lasts (MessageLog); none:
  // it is left alone.
  std::optional<std::filesystem::path> messageLog;
};

// One report of the terminal's mouse: the cell and the terminal library's
// button bits.
struct MouseReport {
  int row = 0, col = 0;
  uint64_t bstate = 0;
};

enum class Readiness : uint8_t { Ready, TimedOut, Closed };

class TerminalSession {
 public:
  // How long after an Esc a second input still counts as sent with it.
  static constexpr int kEscDelayMs = 25;

  // Takes over the terminal on standard input and output; throws
  // std::runtime_error when they are not a usable terminal.
  explicit TerminalSession(SessionOptions options = {});
  ~TerminalSession();
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  // The terminal library the session draws with.
  const CursesLibrary& Curses() const { return *curses_; }
  ColourDepth Depth() const { return depth_; }
  bool MouseAvailable() const { return mouseAvailable_; }
  TermSize Size() const;

  // Waits up to `timeoutMs` until the terminal has input (or went away).
  Readiness WaitForInput(int timeoutMs);
  // The next input, waiting up to `timeoutMs` for it (0: only what is there).
  std::optional<TermInput> Read(int timeoutMs);
  // The mouse report that a KEY_MOUSE input announced.
  std::optional<MouseReport> TakeMouse();

  void Beep();

  // Whether a signal asked the run to end, or the terminal went away.
  bool EndRequested() const { return signals_ && signals_->EndRequested(); }
  // Marks the run as ending: the terminal went away.
  void RequestEnd() {
    if (signals_) {
      signals_->RequestEnd();
    }
  }

 private:
  std::string ResetSequence() const;

  std::shared_ptr<const CursesLibrary> curses_;
  termios cooked_{};
  bool haveCooked_ = false;
  SCREEN* screen_ = nullptr;
  ColourDepth depth_ = ColourDepth::Monochrome;
  bool mouseAvailable_ = false;
  bool motionOn_ = false;  // asked the terminal for mouse motion ourselves
  // Given back after the terminal (members go in reverse order).
  std::optional<MessageLog> messages_;
  std::optional<SignalGuard> signals_;
};

}  // namespace corv
