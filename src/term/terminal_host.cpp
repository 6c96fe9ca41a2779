// The terminal host of the virtual PC.
#include "term/terminal_host.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <string_view>
#include <thread>

#include "platform/pc/pc.h"
#include "term/curses_api.h"

namespace corv {
namespace {

using std::chrono::milliseconds;

// While the program works, the picture follows at this pace at most, so a
// progress bar moves without slowing the work...
constexpr milliseconds kBusyRepaintInterval{30};
// ...and the terminal is read this often, so Esc stops a print job at once
// although the program checks the keyboard once per byte it prints.
constexpr milliseconds kBusyInputInterval{4};
// The PC asks the host on every this many keyboard checks; the host's own
// clock then decides whether it is time to look (a clock reading is cheap).
constexpr int kBusyPollCalls = 64;
// How often a terminal too small for the screen is looked at again.
constexpr int kTooSmallPollMs = 200;
// At most this many inputs are taken at one look, so a stream of mouse
// motion cannot hold the program up.
constexpr int kMaxInputsPerLook = 256;
constexpr int kMsPerHundredth = 10;

}  // namespace

TerminalOptions TerminalOptionsFromEnvironment() {
  const char* mono = std::getenv("CORVMONO");
  const char* noColour = std::getenv("NO_COLOR");
  return TerminalOptions{
      .monochrome = mono != nullptr && std::string_view(mono) == "1",
      .noColour = noColour != nullptr && *noColour != '\0',
      .messageLog = MessageLogPath(std::getenv("XDG_STATE_HOME"), std::getenv("HOME"))};
}

TerminalHost::TerminalHost(TerminalOptions options)
    : session_(SessionOptions{options.monochrome || options.noColour, options.messageLog}),
      painter_(session_.Curses(), session_.Depth()) {
  // What the PC's adapter is, whatever the terminal shows.
  SetColourScreen(!options.monochrome && (options.noColour || session_.Depth() != ColourDepth::Monochrome));
  bigEnough_ = BigEnough(session_.Size());
  origin_ = OriginIn(session_.Size());
  if (!bigEnough_) {
    painter_.ShowTooSmall(session_.Size());
  }
}

ScreenSize TerminalHost::DisplaySize() const { return ScreenSizeOf(session_.Size()); }

void TerminalHost::Attached(Pc& pc) {
  pc.mouse.SetAttached(session_.MouseAvailable(), 3);
  pc.SetBusyPollInterval(kBusyPollCalls);
  fullRedraw_ = true;
}

TerminalHost::Shown TerminalHost::ShownOf(const Pc& pc) {
  const TextPointer& p = pc.mouse.Pointer();
  return Shown{.pc = &pc,
               .generation = pc.screen.Generation(),
               .pointerShown = pc.mouse.PointerShown(),
               .pointerRow = pc.mouse.Row(),
               .pointerCol = pc.mouse.Col(),
               .pointerKind = p.kind,
               .screenMask = p.screenMask,
               .pointerMask = p.pointerMask,
               .startLine = p.startLine,
               .size = pc.screen.Size()};
}

void TerminalHost::PaintIfChanged(Pc& pc) {
  const Shown now = ShownOf(pc);
  if (!fullRedraw_ && shown_ == now) {
    return;
  }
  // A screen that changed its size stands elsewhere: the terminal is
  // cleared around it.
  if (shown_ && shown_->size != now.size) {
    fullRedraw_ = true;
  }
  origin_ = OriginIn(session_.Size(), now.size);
  painter_.Paint(pc.screen, pc.mouse, fullRedraw_ ? Redraw::Full : Redraw::Changes, origin_);
  fullRedraw_ = false;
  shown_ = now;
  lastPaint_ = Clock::now();
}

void TerminalHost::Pump(Pc& pc, PumpKind kind, int maxHundredths) {
  if (session_.EndRequested()) {
    throw InputEnded{};
  }
  if (kind == PumpKind::Busy) {
    BusyStep(pc);
    return;
  }
  // The program waits for the user, who cannot see the screen on a terminal
  // that is too small: wait with it until the terminal is big enough.
  while (!bigEnough_) {
    WaitStep(pc, kTooSmallPollMs);
    if (session_.EndRequested()) {
      throw InputEnded{};
    }
  }
  WaitStep(pc, std::max(maxHundredths, 0) * kMsPerHundredth);
  if (session_.EndRequested()) {
    throw InputEnded{};
  }
}

void TerminalHost::BusyStep(Pc& pc) {
  const auto now = Clock::now();
  if (now - lastBusyInput_ < kBusyInputInterval) {
    return;
  }
  lastBusyInput_ = now;
  Drain(pc);
  if (bigEnough_ && now - lastPaint_ >= kBusyRepaintInterval) {
    PaintIfChanged(pc);
  }
}

void TerminalHost::WaitStep(Pc& pc, int timeoutMs) {
  // Input that is already there (and a resize the library has noted) first,
  // so the picture shown afterwards is the one the program asked for.
  const bool hadInput = Drain(pc);
  if (bigEnough_) {
    PaintIfChanged(pc);
  }
  if (hadInput || timeoutMs <= 0) {
    return;
  }
  // Whatever ended the wait (input, a signal, a resize), look at the input.
  if (session_.WaitForInput(timeoutMs) == Readiness::Closed) {
    session_.RequestEnd();
    return;
  }
  Drain(pc);
}

void TerminalHost::Sleep(Pc& pc, int hundredths) { Spin(pc, hundredths * kMsPerHundredth); }

void TerminalHost::Spin(Pc& pc, int ms) {
  const auto end = Clock::now() + milliseconds(std::max(ms, 0));
  while (!session_.EndRequested()) {
    const auto left = std::chrono::duration_cast<milliseconds>(end - Clock::now());
    if (left.count() <= 0) {
      return;
    }
    WaitStep(pc, static_cast<int>(left.count()));
  }
}

std::optional<TermInput> TerminalHost::NextInput(int timeoutMs) {
  if (pushedBack_) {
    const TermInput input = *pushedBack_;
    pushedBack_.reset();
    return input;
  }
  return session_.Read(timeoutMs);
}

bool TerminalHost::Drain(Pc& pc) {
  int taken = 0;
  while (taken < kMaxInputsPerLook) {
    const auto input = NextInput(0);
    if (!input) {
      break;
    }
    ++taken;
    Deliver(pc, *input);
  }
  return taken > 0;
}

void TerminalHost::Deliver(Pc& pc, TermInput input) {
  if (input == CodeInput(KEY_RESIZE)) {
    Resized(pc);
    return;
  }
  if (input == CodeInput(KEY_MOUSE)) {
    DeliverMouse(pc);
    return;
  }
  std::optional<TermInput> next;
  if (IsEscape(input)) {
    next = NextInput(TerminalSession::kEscDelayMs);
  }
  const KeyTranslation t = TranslateKey(input, next);
  if (next && !t.tookNext) {
    pushedBack_ = next;
  }
  // Keys typed while the screen cannot be shown are not meant for it.
  if (t.key && bigEnough_) {
    pc.keyboard.Push(*t.key);
  }
}

void TerminalHost::DeliverMouse(Pc& pc) {
  const auto report = session_.TakeMouse();
  if (!report || !bigEnough_) {
    return;
  }
  const MousePosition at = MousePositionOf(report->row, report->col, origin_, pc.screen.Size());
  pc.mouse.HostMoveTo(at.x, at.y);
  Apply(pc, buttons_.Apply(report->bstate));
}

void TerminalHost::Apply(Pc& pc, const std::vector<ButtonChange>& changes) {
  for (const auto& c : changes) {
    if (c.action == ButtonAction::Press) {
      pc.mouse.HostPress(c.button);
    } else {
      pc.mouse.HostRelease(c.button);
    }
  }
}

void TerminalHost::Resized(Pc& pc) {
  const TermSize size = session_.Size();
  const bool wasBigEnough = bigEnough_;
  bigEnough_ = BigEnough(size);
  origin_ = OriginIn(size, pc.screen.Size());
  DisplayResized(pc, ScreenSizeOf(size));
  fullRedraw_ = true;
  if (!bigEnough_) {
    if (wasBigEnough) {
      // Reports stop reaching the PC now; no button may stay down meanwhile.
      Apply(pc, buttons_.ReleaseAll());
    }
    painter_.ShowTooSmall(size);
  }
}

DosDateTime TerminalHost::Now() { return LocalNow(); }

void TerminalHost::Tone(Pc& pc, int /*frequency*/, int hundredths, ToneStart start) {
  // A message and the tones that go with it are seen and heard together:
  // "File NOT Deleted. " lasts only as long as its four beeps.
  if (bigEnough_) {
    PaintIfChanged(pc);
  }
  // The terminal has one sound: the bell, once per two-tone beep.
  if (start == ToneStart::NewSound) {
    session_.Beep();
  }
  if (hundredths > 0) {
    std::this_thread::sleep_for(milliseconds(hundredths * kMsPerHundredth));
  }
}

}  // namespace corv
