// Line entry and the prompts: any key sequence. Either the line editor on
// its own, at any place of the screen with any maximum and any preset key,
// or a prompt of the program (make directory, rename, the Dir pull-down's
// change of directory, copies, margins, the tag filter, the redirect's file
// name, the copy and move destinations, the delete confirmation) opened in
// the whole program and then given the keys. The editor keeps to its maximum,
// hands back what was typed and leaves the screen outside its line alone;
// the program ends through its exit with nothing beside the drive changed.
//
// Input: a mode byte, two bytes of position and a maximum (line editor
// only), then keys (see ScriptUserInput).
#include <array>
#include <memory>
#include <string>

#include "fuzz_input.h"
#include "platform/pc/headless_host.h"
#include "platform/pc/pc.h"
#include "screen/entry_buffer.h"
#include "screen/toolkit.h"
#include "shell/program.h"
#include "record/settings_record.h"
#include "fuzz_drive.h"

namespace corv::fuzz {
namespace {

void LineEditor(FuzzInput& in, uint8_t mode) {
  HeadlessHost host;
  host.SetMouseAttached((mode & 2) != 0);
  SettingsRecord settings;
  Pc pc(host);
  Toolkit tk(pc, settings);
  tk.ResetMouse();
  const int row = in.Byte() % kScreenRows, col = in.Byte() % kScreenCols;
  const uint8_t maximum = in.Byte();
  std::optional<uint8_t> preset;
  if ((mode & 4) != 0) {
    preset = in.Byte();
  }
  ScriptUserInput(in, host);
  for (int r = 0; r < kScreenRows; ++r) {
    for (int c = 0; c < kScreenCols; ++c) {
      pc.screen.Put(r, c, Cell{'.', 0x07});
    }
  }
  tk.MoveTo(row, col);
  tk.SetCursor();
  EntryBuffer entry(maximum);
  try {
    tk.LineEntry(entry, preset);
  } catch (const InputEnded&) {
    return;  // the keys ran out before Enter or Esc
  }
  if (!entry.Abandoned()) {
    Check(entry.entryResult() <= maximum, "no more characters than the maximum");
    Check(entry.Text().size() == entry.entryResult(), "the count of characters typed");
  }
  // Only the entry's own line, from its start on, is written (a long
  // entry goes on over the next lines the way the cursor advances).
  const int written = row * kScreenCols + col;
  for (int r = 0; r < kScreenRows; ++r) {
    for (int c = 0; c < kScreenCols; ++c) {
      if (r * kScreenCols + c < written) {
        Check(pc.screen.At(r, c).ch == '.', "nothing written before the entry");
      }
    }
  }
}

void ProgramPrompt(FuzzInput& in, uint8_t mode) {
  // The keys that open each prompt, the file under the bar tagged first
  // for the copy and move destinations.
  static constexpr std::array<std::string_view, 12> kOpeners = {
      "F5", "Alt-R", "D", "#", "F2", "Ctrl-F", "Enter", "P", "R", " fc", " fm", "Alt-D"};
  DriveBeside drive;
  drive.File("NOTES.TXT", "notes\n").File("LETTERS/A.TXT", "a");
  HeadlessHost host;
  host.Press("x");
  const std::string_view opener = kOpeners[(mode >> 1) % kOpeners.size()];
  if (opener.size() == 3 && opener[0] == ' ') {
    host.Press("Space").Type(opener.substr(1));
  } else {
    host.Press(opener);
  }
  ScriptUserInput(in, host);
  Program program(host, drive.config);
  program.Run();
  Check(program.ShutdownDone(), "the run ends through the exit");
  Check(drive.BesideUntouched(), "nothing beside the drive changes");
}

}  // namespace
}  // namespace corv::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace corv::fuzz;
  FuzzInput in(data, size);
  const uint8_t mode = in.Byte();
  if ((mode & 1) == 0) {
    LineEditor(in, mode);
  } else {
    ProgramPrompt(in, mode);
  }
  return 0;
}
