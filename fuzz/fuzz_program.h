// The end of a fuzz run of the whole program: the keys that leave what is
// open and quit, the run, and what must hold after it.
#pragma once

#include "fuzz_drive.h"
#include "fuzz_input.h"
#include "platform/pc/headless_host.h"
#include "shell/program.h"

namespace corv::fuzz {

// After the keys scripted on `host`: Esc and N four times (out of whatever
// is open, no to any question), then Esc and Y (the program's exit). Runs
// the whole program on `drive`; the run ends through its exit and nothing
// beside the drive changes.
inline void RunToTheExit(HeadlessHost& host, const DriveBeside& drive) {
  for (int i = 0; i < 4; ++i) {
    host.Press("Esc").Press("n");
  }
  host.Press("Esc").Press("y");
  Program program(host, drive.config);
  program.Run();
  Check(program.ShutdownDone(), "the run ends through the exit");
  Check(drive.BesideUntouched(), "nothing beside the drive changes");
}

}  // namespace corv::fuzz
