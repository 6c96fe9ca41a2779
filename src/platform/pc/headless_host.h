// The headless host: runs the program on a script of keys and mouse events
// with a virtual clock, for scenario tests and benchmarks. A script reads
// like the user's key strokes:
//
//   host.Press("F5").Type("LETTERS").Press("Enter");
//   host.Click(3, 17);             // left click on row 3, column 17
//
// Each time the program waits for input, the next scripted event arrives
// (mouse moves and looks come along with the event after them). Events marked
// WhileBusy() arrive while the program is working, at its keyboard checks.
// When the program waits and the script is used up, the run ends
// (InputEnded). Waiting and sleeping take no real time.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/pc/host.h"
#include "platform/pc/key.h"
#include "platform/pc/mouse_driver.h"
#include "platform/pc/text_screen.h"

namespace corv {

struct ToneRecord {
  int frequency;
  int hundredths;
  ToneStart start;
  friend bool operator==(const ToneRecord&, const ToneRecord&) = default;
};

class HeadlessHost : public Host {
 public:
  HeadlessHost();

  // --- the script ---
  HeadlessHost& Press(Key key);
  HeadlessHost& Press(std::string_view keyName);  // "Enter", "F5", "Alt-R", "x"
  HeadlessHost& Type(std::string_view text);      // one key per byte
  // UTF-8 text typed as a terminal types it: a CP437 key for each
  // character CP437 has, a key carrying the character for one it lacks.
  HeadlessHost& TypeText(std::string_view utf8);
  HeadlessHost& MoveMouse(int row, int col);
  HeadlessHost& PressButton(MouseButton b = MouseButton::Left);
  HeadlessHost& ReleaseButton(MouseButton b = MouseButton::Left);
  // Move, press (one event), release (the next event).
  HeadlessHost& Click(int row, int col, MouseButton b = MouseButton::Left);
  // Move, press and release in one event: a quick click that a terminal
  // front end takes in one look at its input (the program was slow to look).
  HeadlessHost& QuickClick(int row, int col, MouseButton b = MouseButton::Left);
  // The events scripted after this call arrive while the program is busy,
  // the first after `polls` further keyboard checks.
  HeadlessHost& WhileBusy(int polls = 0);
  HeadlessHost& WhenWaiting();  // back to the normal delivery
  // Runs `look` when the program reaches this point of the script (at a
  // wait, before the event after it), to look at the screen then.
  HeadlessHost& Look(std::function<void(const Pc&)> look);
  // Runs `look` at the program's next pause (a message shown for a moment),
  // before the pause; looks wait in the order they were given.
  HeadlessHost& DuringPause(std::function<void(const Pc&)> look);
  // Copies the screen as it is at this point of the script into `into`.
  HeadlessHost& Capture(TextScreen& into);
  // The display becomes `size` at this point of the script, as a terminal
  // resized by its user (one event: the program's wait returns).
  HeadlessHost& ResizeDisplay(ScreenSize size);
  size_t ScriptLeft() const { return script_.size(); }

  // Whether the PCs built after this call have a mouse (they do by default).
  void SetMouseAttached(bool attached) { mouseAttached_ = attached; }
  // A monochrome screen instead of the default colour one.
  using Host::SetColourScreen;
  // The display's size for the PCs built after this call (80 x 25 by default).
  void SetDisplaySize(ScreenSize size) { displaySize_ = size; }

  // --- the clock ---
  void SetClock(DosDateTime t);
  // How long each of the program's keyboard checks while busy takes on the
  // clock (none by default), for screens that change after a while.
  void SetBusyCheckHundredths(int hundredths) { busyCheckHundredths_ = hundredths; }
  int64_t ElapsedHundredths() const { return now_ - start_; }
  // The milliseconds of the short pauses below the clock's step; they do
  // not move the clock.
  int64_t SpunMilliseconds() const { return spunMs_; }

  // --- what the program did ---
  const std::vector<ToneRecord>& Tones() const { return tones_; }
  void ClearTones() { tones_.clear(); }
  int Waits() const { return waits_; }

  // --- Host ---
  void Pump(Pc& pc, PumpKind kind, int maxHundredths) override;
  void Sleep(Pc& pc, int hundredths) override;
  void Spin(Pc& pc, int milliseconds) override;
  DosDateTime Now() override;
  void Tone(Pc& pc, int frequency, int hundredths, ToneStart start) override;

 protected:
  ScreenSize DisplaySize() const override { return displaySize_; }
  void Attached(Pc& pc) override;

 private:
  struct Event {
    enum class Kind : uint8_t { Key, Move, Press, Release, Look, Resize } kind;
    Key key{};
    int x = 0, y = 0;  // a move's position; a resize's columns and rows
    MouseButton button = MouseButton::Left;
    bool whileBusy = false;
    bool withNext = false;  // arrives together with the event after it
    int pollsBefore = 0;
    std::function<void(const Pc&)> look = nullptr;
  };
  HeadlessHost& Add(Event e);
  void Deliver(Pc& pc, const Event& e);
  // Delivers the front event (with the moves before it); false when none.
  bool DeliverNext(Pc& pc);

  std::deque<Event> script_;
  std::deque<std::function<void(const Pc&)>> pauseLooks_;
  bool busyMode_ = false;
  int busyPolls_ = 0;
  bool mouseAttached_ = true;
  ScreenSize displaySize_;
  int64_t start_ = 0, now_ = 0;  // hundredths since 1970-01-01 local time
  int busyCheckHundredths_ = 0;
  int64_t spunMs_ = 0;
  std::vector<ToneRecord> tones_;
  int waits_ = 0;
};

}  // namespace corv
