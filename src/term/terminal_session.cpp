// The terminal session: set-up and restoring of the terminal.
#include "term/terminal_session.h"

#include <langinfo.h>
#include <poll.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include "term/curses_library.h"

namespace corv {
namespace {

// Terminal mouse modes, all switched off again: the library asks for one of
// them, and a crash must not leave the terminal reporting the mouse.
constexpr std::string_view kMouseReportsOff = "\033[?1006l\033[?1003l\033[?1002l\033[?1000l";
// With the xterm mouse protocol the library asks only for presses and
// releases; the PC's pointer follows the mouse, so motion is wanted too.
constexpr std::string_view kMotionReportsOn = "\033[?1003h";
constexpr std::string_view kMotionReportsOff = "\033[?1003l";
constexpr std::string_view kXtermMouseKey = "\033[M";

void UseUtf8Locale() {
  std::setlocale(LC_ALL, "");
  // The screen is drawn in UTF-8; under a locale of another character set
  // the terminal library would drop every character beyond ASCII.
  const char* codeset = nl_langinfo(CODESET);
  if (codeset == nullptr || std::string_view(codeset) != "UTF-8") {
    std::setlocale(LC_CTYPE, "C.UTF-8");
  }
  // Numbers the program formats must not take the user's decimal comma.
  std::setlocale(LC_NUMERIC, "C");
}

ColourDepth ChooseDepth(const CursesLibrary& c, SessionOptions options) {
  if (options.monochrome || !c.has_colors() || c.start_color() != OK || *c.colours < 8) {
    return ColourDepth::Monochrome;
  }
  // Colour pair 0 is the PC's usual light grey on black.
  c.assume_default_colors(COLOR_WHITE, COLOR_BLACK);
  constexpr int kPcColours = 16;
  if (*c.colours >= kPcColours && *c.colourPairs >= kPcColours * kPcColours) {
    return ColourDepth::Sixteen;
  }
  return ColourDepth::Eight;
}

std::string TermName() {
  const char* term = std::getenv("TERM");
  return term != nullptr ? term : "";
}

// The terminal's string capability `cap`, or nullptr.
const char* StringCap(const CursesLibrary& c, const char* cap) {
  const char* s = c.tigetstr(cap);
  return s == reinterpret_cast<const char*>(-1) ? nullptr : s;
}

bool HasString(const CursesLibrary& c, const char* cap) { return StringCap(c, cap) != nullptr; }

void WriteOut(std::string_view s) {
  while (!s.empty()) {
    const ssize_t n = write(STDOUT_FILENO, s.data(), s.size());
    if (n <= 0) {
      return;
    }
    s.remove_prefix(static_cast<size_t>(n));
  }
}

// A terminfo string without its padding marks ("$<5>"), which only the
// library's output routine understands.
std::string WithoutPadding(std::string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '$' && i + 1 < s.size() && s[i + 1] == '<') {
      const size_t end = s.find('>', i);
      if (end != std::string_view::npos) {
        i = end;
        continue;
      }
    }
    out += s[i];
  }
  return out;
}

}  // namespace

TerminalSession::TerminalSession(SessionOptions options) {
  if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0) {
    throw std::runtime_error("Corvantis needs a terminal for its standard input and output.");
  }
  if (options.messageLog) {
    messages_.emplace(*options.messageLog);
  }
  curses_ = CursesLibrary::Load();
  if (!curses_) {
    throw std::runtime_error("Corvantis cannot find the terminal library (libncursesw.so.6).");
  }
  const CursesLibrary& c = *curses_;
  UseUtf8Locale();
  haveCooked_ = tcgetattr(STDOUT_FILENO, &cooked_) == 0;
  screen_ = c.newterm(nullptr, stdout, stdin);
  if (screen_ == nullptr) {
    throw std::runtime_error("Corvantis cannot use this terminal (TERM=" + TermName() + ").");
  }
  try {
    c.set_term(screen_);
    if (!HasString(c, "cup")) {
      throw std::runtime_error(
          "Corvantis cannot use this terminal: it cannot place the cursor (TERM=" + TermName() +
          ").");
    }
    // Raw mode: Ctrl-S, Ctrl-Q and Ctrl-C are keys like the others.
    c.raw();
    c.noecho();
    c.nonl();  // Enter arrives as 13, not as Ctrl-J
    c.intrflush(c.Window(), FALSE);
    c.keypad(c.Window(), TRUE);
    c.set_escdelay(kEscDelayMs);
    // Every press and release on its own (no merging into clicks), and motion.
    mouseAvailable_ = c.mousemask(ALL_MOUSE_EVENTS | REPORT_MOUSE_POSITION, nullptr) != 0;
    c.mouseinterval(0);
    const char* mouseKey = StringCap(c, "kmous");
    motionOn_ = mouseAvailable_ && mouseKey != nullptr && mouseKey == kXtermMouseKey;
    if (motionOn_) {
      // After the library's own mouse mode has gone out (a later one would
      // cancel this), and past the library's buffer, which holds back what
      // it did not write itself.
      c.doupdate();
      WriteOut(kMotionReportsOn);
    }
    depth_ = ChooseDepth(c, options);
    signals_.emplace(STDOUT_FILENO, haveCooked_ ? &cooked_ : nullptr, ResetSequence(),
                     messages_ ? messages_->Original() : -1);
  } catch (...) {
    c.endwin();
    c.delscreen(screen_);
    throw;
  }
}

TerminalSession::~TerminalSession() {
  if (motionOn_) {
    WriteOut(kMotionReportsOff);  // the library switches off only what it switched on
  }
  curses_->endwin();
  curses_->delscreen(screen_);
  if (haveCooked_) {
    tcsetattr(STDOUT_FILENO, TCSADRAIN, &cooked_);
  }
}

std::string TerminalSession::ResetSequence() const {
  std::string out;
  if (mouseAvailable_) {
    out += kMouseReportsOff;
  }
  // Keypad back to its normal mode, plain attributes and colours, the
  // cursor shown, and the screen that was there before the program.
  for (const char* cap : {"rmkx", "sgr0", "op", "cnorm", "rmcup"}) {
    if (const char* s = StringCap(*curses_, cap)) {
      out += WithoutPadding(s);
    }
  }
  return out;
}

TermSize TerminalSession::Size() const {
  TermSize size;
  size.rows = curses_->getmaxy(curses_->Window());
  size.cols = curses_->getmaxx(curses_->Window());
  return size;
}

Readiness TerminalSession::WaitForInput(int timeoutMs) {
  pollfd p{STDIN_FILENO, POLLIN, 0};
  const int n = poll(&p, 1, timeoutMs < 0 ? 0 : timeoutMs);
  if (n <= 0) {
    return Readiness::TimedOut;  // a signal ends the wait early, like a time-out
  }
  if ((p.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
    return Readiness::Closed;
  }
  return Readiness::Ready;
}

std::optional<TermInput> TerminalSession::Read(int timeoutMs) {
  curses_->wtimeout(curses_->Window(), timeoutMs);
  wint_t ch = 0;
  const int r = curses_->wget_wch(curses_->Window(), &ch);
  if (r == ERR) {
    return std::nullopt;
  }
  return r == KEY_CODE_YES ? CodeInput(static_cast<uint32_t>(ch))
                           : CharInput(static_cast<uint32_t>(ch));
}

std::optional<MouseReport> TerminalSession::TakeMouse() {
  MEVENT event{};
  if (curses_->getmouse(&event) != OK) {
    return std::nullopt;
  }
  return MouseReport{event.y, event.x, static_cast<uint64_t>(event.bstate)};
}

void TerminalSession::Beep() { curses_->beep(); }

}  // namespace corv
