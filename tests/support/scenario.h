// A whole program on the headless host over a temporary tree mapped as C:,
// for scenario tests that read like the user's key strokes:
//
//   Scenario s;
//   s.tree.File("LETTERS/A.TXT", "Dear Ann");
//   s.host.Press("x").Press("Esc").Capture(quit).Press("y");
//   s.Run();
#pragma once

#include <memory>
#include <string>

#include "platform/pc/headless_host.h"
#include "platform/pc/screen_text.h"
#include "shell/program.h"
#include "support/temp_tree.h"

namespace corv::testing {

struct Scenario {
  TempTree tree;
  HeadlessHost host;
  std::unique_ptr<Program> program;

  // Builds the program (once); the tree and host settings must be ready.
  Program& Build() {
    if (!program) {
      program = std::make_unique<Program>(host, tree.Config());
    }
    return *program;
  }
  // Runs it until it quits or the script is used up; says whether the exit
  // saved the settings.
  RunEnd Run() { return Build().Run(); }

  const TextScreen& Screen() { return Build().pc().screen; }
  std::string Text(int row, int col, int length) { return ScreenText(Screen(), row, col, length); }
  Attr AttrAt(int row, int col) { return Screen().At(row, col).attr; }
};

// The text of a captured screen.
inline std::string Text(const TextScreen& s, int row, int col, int length) {
  return ScreenText(s, row, col, length);
}

}  // namespace corv::testing
