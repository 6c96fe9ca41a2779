// The program-wide state of one run that several subsystems share: where
// the run started, today's date, the status colours, the current-name
// buffer and the rescan request. The program object owns one RunState and
// hands it down with the toolkit.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/pc/clock.h"
#include "platform/pc/cell.h"

namespace corv {

enum class AdapterCode : uint8_t { None, Mda, Hgc, HgcPlus, InColor, Cga, Ega, Mcga, Vga };

// The Quit pull-down's answer: Yes, No, or Esc for no answer (Esc, Enter
// or a click on No, an arrow to a neighbour).
enum class QuitAnswer : uint8_t { None = 0, Yes = 'Y', No = 'N', Esc = 27 };

struct RunState {
  // Where the run started; put back at exit.
  uint8_t startDrive = 2;  // 0 = A
  std::string startDir;    // without drive and leading backslash
  // The entry the first full pass puts the bar on (the file named on the
  // command line), by its DOS name; empty: the first slot.
  std::string startEntry;
  uint16_t savedShiftFlags = 0;

  DosDate todayDate;  // read once at start-up: "dated today" in the file list
  AdapterCode adapterCode = AdapterCode::None;
  bool colourVga = false;  // set while the information screen is drawn

  // The status indicators' and program title's two colours; recomputed at
  // the top of every full pass (swapped when NORMAL is 0x1F).
  Attr indicatorOff = 0x1F;
  Attr indicatorOn = 0x70;

  QuitAnswer quitAnswer = QuitAnswer::None;  // from the Quit pull-down
  // Set by every operation that changed the directory's content or the
  // current directory; the main loop answers with a full pass.
  bool rescanRequested = false;

  // A message the file list shows on the status line until the next key
  // ("Job 12 sent to office"); empty: none.
  std::string statusNote;

  std::string configPath;    // the DOS name of the settings file
  std::string trashcanPath;  // the desktop trash's files/, in DOS form
  // The same as the host spells them (UTF-8), for the screens that show them.
  std::string configHostPath;
  std::string trashcanHostPath;
  bool mouseFoundAtStart = false;

  // The current-name buffer: the name the next operation works on (a name
  // read from the list, up to 12 characters, or a typed name of up to 65),
  // NUL-terminated.
  std::array<uint8_t, 66> currentName{};
  std::string_view CurrentName() const {
    size_t n = 0;
    while (n < currentName.size() && currentName[n] != 0) {
      ++n;
    }
    return std::string_view(reinterpret_cast<const char*>(currentName.data()), n);
  }
  void SetCurrentName(std::string_view name) {
    currentName.fill(0);
    const size_t n = name.size() < currentName.size() - 1 ? name.size() : currentName.size() - 1;
    for (size_t i = 0; i < n; ++i) {
      currentName[i] = static_cast<uint8_t>(name[i]);
    }
  }
};

}  // namespace corv
