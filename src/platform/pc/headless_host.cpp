// The scripted host for tests and benchmarks.
#include "platform/pc/headless_host.h"

#include "platform/pc/pc.h"
#include "platform/text/utf8_text.h"

#include <algorithm>
#include <span>

#include <utility>

namespace corv {

// Plays a queue of scripted events to the program on a clock that moves only by calculation. The
// script calls append through Add, which stamps each event with the current delivery mode, and
// Pump later takes events from the front and Deliver hands them to the keyboard, the mouse, a look
// or the display. Waits, tones, pauses and busy checks advance `now_`, so a run's timing depends
// on the script and the program, not on the machine.
HeadlessHost::HeadlessHost() {
  // A fixed default moment, so runs repeat: 5 March 1994, 10:00:00.00.
  SetClock(DosDateTime{DosDate{1994, 3, 5}, DosTime{10, 0, 0, 0}});
}

HeadlessHost& HeadlessHost::Add(Event e) {
  e.whileBusy = busyMode_;
  // The poll count goes to the first event after WhileBusy alone; it is cleared below, so later
  // events are due at the very next check.
  e.pollsBefore = busyMode_ ? busyPolls_ : 0;
  busyPolls_ = 0;
  script_.push_back(std::move(e));
  return *this;
}

HeadlessHost& HeadlessHost::Press(Key key) {
  return Add(Event{Event::Kind::Key, key});
}

HeadlessHost& HeadlessHost::Press(std::string_view keyName) {
  const auto key = KeyByName(keyName);
  // An unknown name still adds an event, an empty key with character and scan code 0, so the
  // script keeps its length.
  return Press(key ? *key : Key{});
}

HeadlessHost& HeadlessHost::Type(std::string_view text) {
  for (char c : text) {
    Press(CharKey(static_cast<uint8_t>(c)));
  }
  return *this;
}

HeadlessHost& HeadlessHost::TypeText(std::string_view utf8) {
  for (const Key key : KeysTyping(utf8)) {
    Press(key);
  }
  return *this;
}

HeadlessHost& HeadlessHost::MoveMouse(int row, int col) {
  Event e{Event::Kind::Move};
  e.x = col * MouseDriver::kUnitsPerCell;
  e.y = row * MouseDriver::kUnitsPerCell;
  return Add(e);
}

HeadlessHost& HeadlessHost::PressButton(MouseButton b) {
  Event e{Event::Kind::Press};
  e.button = b;
  return Add(e);
}

HeadlessHost& HeadlessHost::ReleaseButton(MouseButton b) {
  Event e{Event::Kind::Release};
  e.button = b;
  return Add(e);
}

HeadlessHost& HeadlessHost::Click(int row, int col, MouseButton b) {
  return MoveMouse(row, col).PressButton(b).ReleaseButton(b);
}

HeadlessHost& HeadlessHost::QuickClick(int row, int col, MouseButton b) {
  MoveMouse(row, col).PressButton(b);
  // Marks the press just added, so that DeliverNext goes straight on to the release queued after
  // it.
  script_.back().withNext = true;
  return ReleaseButton(b);
}

HeadlessHost& HeadlessHost::WhileBusy(int polls) {
  busyMode_ = true;
  busyPolls_ = polls;
  return *this;
}

HeadlessHost& HeadlessHost::WhenWaiting() {
  busyMode_ = false;
  busyPolls_ = 0;
  return *this;
}

HeadlessHost& HeadlessHost::Look(std::function<void(const Pc&)> look) {
  Event e{Event::Kind::Look};
  e.look = std::move(look);
  return Add(std::move(e));
}

HeadlessHost& HeadlessHost::Capture(TextScreen& into) {
  // Holds a reference: `into` must outlive the delivery of this event.
  return Look([&into](const Pc& pc) { into = pc.screen; });
}

void HeadlessHost::SetClock(DosDateTime t) {
  const int64_t days = DaysFromCivil(t.date.year, t.date.month, t.date.day);
  now_ = days * kHundredthsPerDay + HundredthsOfDay(t.time);
  // Elapsed time is counted from here, so setting the clock again restarts ElapsedHundredths.
  start_ = now_;
}

DosDateTime HeadlessHost::Now() {
  const int64_t days = now_ / kHundredthsPerDay;
  return DosDateTime{CivilFromDays(days),
                     TimeFromHundredths(static_cast<int32_t>(now_ % kHundredthsPerDay))};
}

void HeadlessHost::Tone(Pc& /*pc*/, int frequency, int hundredths, ToneStart start) {
  tones_.push_back(ToneRecord{frequency, hundredths, start});
  now_ += hundredths;
}

void HeadlessHost::Attached(Pc& pc) { pc.mouse.SetAttached(mouseAttached_); }

HeadlessHost& HeadlessHost::ResizeDisplay(ScreenSize size) {
  Event e{Event::Kind::Resize};
  e.x = size.cols;
  e.y = size.rows;
  return Add(std::move(e));
}

HeadlessHost& HeadlessHost::DuringPause(std::function<void(const Pc&)> look) {
  pauseLooks_.push_back(std::move(look));
  return *this;
}

void HeadlessHost::Sleep(Pc& pc, int hundredths) {
  if (!pauseLooks_.empty()) {
    // Taken off the queue before it runs, so each look serves one pause and the next pause gets
    // the next look.
    const auto look = std::move(pauseLooks_.front());
    pauseLooks_.pop_front();
    look(pc);
  }
  if (hundredths > 0) {
    now_ += hundredths;
  }
}

void HeadlessHost::Spin(Pc& /*pc*/, int milliseconds) {
  if (milliseconds > 0) {
    spunMs_ += milliseconds;
  }
}

void HeadlessHost::Deliver(Pc& pc, const Event& e) {
  switch (e.kind) {
    case Event::Kind::Key:
      pc.keyboard.Push(e.key);
      break;
    case Event::Kind::Move:
      pc.mouse.HostMoveTo(e.x, e.y);
      break;
    case Event::Kind::Press:
      pc.mouse.HostPress(e.button);
      break;
    case Event::Kind::Release:
      pc.mouse.HostRelease(e.button);
      break;
    case Event::Kind::Look:
      e.look(pc);
      break;
    case Event::Kind::Resize:
      // A resize keeps its columns in x and its rows in y, and ScreenSize takes the rows first.
      DisplayResized(pc, ScreenSize{e.y, e.x});
      break;
  }
}

bool HeadlessHost::DeliverNext(Pc& pc) {
  while (!script_.empty()) {
    const Event e = std::move(script_.front());
    script_.pop_front();
    Deliver(pc, e);
    // Moves, looks and events marked withNext do not count as an arrival, so the loop goes on to
    // the event after them. If the script ends on a move or a look, that is still delivered, but
    // the result is false.
    if (e.kind != Event::Kind::Move && e.kind != Event::Kind::Look && !e.withNext) {
      return true;
    }
  }
  return false;
}

void HeadlessHost::Pump(Pc& pc, PumpKind kind, int /*maxHundredths*/) {
  if (kind == PumpKind::Busy) {
    now_ += busyCheckHundredths_;
    // A front event scripted for a wait holds back everything behind it, busy events included,
    // which keeps the script in order.
    if (script_.empty() || !script_.front().whileBusy) {
      return;
    }
    // With WhileBusy(2), two checks only count down and the third delivers.
    if (script_.front().pollsBefore > 0) {
      --script_.front().pollsBefore;
      return;
    }
    // The result is not used: a script that runs out during work does not end the run; the next
    // wait does.
    DeliverNext(pc);
    return;
  }
  ++waits_;
  now_ += 1;  // a wait step is never instant on a real clock either
  // A wait does not look at whileBusy or pollsBefore, so a busy event the work never reached
  // arrives here instead.
  if (!DeliverNext(pc)) {
    throw InputEnded{};
  }
}

}  // namespace corv
