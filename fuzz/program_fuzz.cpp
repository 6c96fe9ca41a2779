// The settings record as the configuration file: any content of any length,
// then the whole program on the headless host through a short key script
// that opens every screen (the printers and jobs screens too, with no
// scheduler to answer), prints a small file to a file channel and
// previews it, and then any further keys. Whatever the file held: the run
// ends through its normal exit, the settings file is written whole, the
// file printed is untouched, and nothing beside the drive changes.
//
// Input: two bytes giving the configuration file's length (little-endian),
// that many bytes of it, then keys (see ScriptUserInput).
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "fuzz_input.h"
#include "platform/pc/headless_host.h"
#include "shell/program.h"
#include "support/temp_tree.h"
#include "fuzz_drive.h"

namespace corv::fuzz {
namespace {

constexpr std::string_view kLetter = "Dear Ann,\n\tthe quick brown fox.\f\nPage two\n";

// Every screen of the file list, then a print of NOTES.TXT to LPT1 and its
// preview.
void ScriptEveryScreen(HeadlessHost& host) {
  host.Press("x");  // past the title
  // Each opened and closed again; the "n" answers the Quit pull-down where
  // the Esc found nothing open and asked to quit.
  for (const char* key : {"V", "P", "F", "X", "D", "S", "H", "R", "F1", "F2", "F4", "F5", "F8",
                          "F9", "F10", "Alt-R", "#", "Ctrl-F", "Alt-P", "Ctrl-A", "Alt-A",
                          "Alt-C", "Alt-J"}) {
    host.Press(key).Press("Esc").Press("n");
  }
  // The printers screen with each of its keys, and the jobs screen from it.
  host.Press("Alt-L").Type("12ktnpK").Press("Down").Press("j").Press("Esc").Press("Esc");
  host.Press("Esc").Press("n");
  // The settings screen with each editor it opens: user box characters,
  // colours, mouse pointer, printer codes, margins, the printers.
  host.Type("Ss");
  for (const char* editor : {"E", "C", "U", "S", "M", "L"}) {
    host.Press(editor).Press("Esc");
  }
  host.Press("Esc").Press("Esc").Press("n");
  // The help screens behind the Help pull-down.
  for (const char* item : {"Hh", "Ha", "Hc", "Hm"}) {
    host.Type(item).Press("Esc").Press("Esc").Press("n");
  }
  host.Press("V").Press("v").Press("End").Press("Esc").Press("Esc").Press("n");  // viewed
  host.Press("p").Press("p").Press("Enter");    // and printed
  host.Press("Esc").Press("n");
}

}  // namespace
}  // namespace corv::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace corv;
  using namespace corv::fuzz;
  FuzzInput in(data, size);
  const size_t length = in.Word();
  const auto config = in.Take(length);

  // The printers screens ask a scheduler that is never there: a fuzz run
  // must not reach the machine's own printers.
  ::setenv("CUPS_SERVER", "/nonexistent/corvantis-fuzz/cups.sock", 1);
  DriveBeside drive;
  drive.File("NOTES.TXT", kLetter);
  TempTree printer;  // the file channel LPT1 writes to
  drive.PrintToFileIn(printer);
  if (length > 0) {
    drive.File("corv6.cfg", std::string(config.begin(), config.end()));
  }

  HeadlessHost host;
  ScriptEveryScreen(host);
  ScriptUserInput(in, host);
  host.Press("Esc").Press("Esc").Press("Esc").Press("y");
  Program program(host, drive.config);
  program.Run();

  Check(program.ShutdownDone(), "the run ends through the exit");
  if (drive.outer.Exists("drive/NOTES.TXT")) {
    Check(drive.outer.Read("drive/NOTES.TXT") == kLetter, "the printed file is untouched");
  }
  if (program.SettingsSaved()) {
    Check(drive.outer.Read("drive/corv6.cfg").size() == SettingsRecord::kSize,
          "the settings file written whole");
  }
  Check(drive.BesideUntouched(), "nothing beside the drive changes");
  return 0;
}
