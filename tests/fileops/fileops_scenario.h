// The whole program over a temporary tree whose "c" and "d" folders are
// drives C: and D:, with the settings file in a CFG directory on C: or on
// D: and the trash in TRASHCAN on the same drive (the can is its files/,
// the records its info/), for the scenario tests of copy, move and delete.
// C:\ always lists CFG first (row 5), so its files start on row 6.
//
//   FileOpsScenario s;
//   s.tree.File("c/A.TXT", "one");
//   s.host.Press("Down").Press("Space").Type("f").Type("c").Type("D:").Press("Enter");
//   s.Run();
//   EXPECT_EQ(s.tree.Read("d/A.TXT"), "one");
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/pc/headless_host.h"
#include "platform/pc/screen_text.h"
#include "shell/program.h"
#include "support/temp_tree.h"

namespace corv::testing {

class FileOpsScenario {
 public:
  // Where the settings file lives: its drive holds the trash too.
  enum class CanOn : uint8_t { C, D };

  explicit FileOpsScenario(CanOn can = CanOn::C) : can_(can) {
    tree.Dir("c/CFG").Dir("d");
    settings.titlePause() = 0;
    settings.autoTagAdvance() = 1;  // Space tags and moves down
    settings.soundOff() = 0;
  }

  Program& Build() {
    if (!program) {
      const std::string cfgDir = can_ == CanOn::C ? "c" : "d";
      std::filesystem::create_directories(tree.Path(cfgDir + "/CFG"));
      const auto& image = settings.Bytes();
      tree.File(cfgDir + "/CFG/corv6.cfg",
                std::string(reinterpret_cast<const char*>(image.data()), image.size()));
      std::vector<std::pair<char, std::string>> drives{{'C', "c"}, {'D', "d"}};
      drives.insert(drives.end(), extraDrives.begin(), extraDrives.end());
      config = tree.Config(drives);
      config.configDirectory = tree.Path(cfgDir + "/CFG");
      config.trashDirectory = tree.Path(cfgDir + "/TRASHCAN");
      if (!startIn.empty()) {
        config.workingDirectory = tree.Path(startIn);
      }
      program = std::make_unique<Program>(host, config);
    }
    return *program;
  }
  RunEnd Run() { return Build().Run(); }

  // A snapshot of every file under the tree's folder `dir`, by relative path.
  std::map<std::string, std::string> Snapshot(const std::string& dir = "c") const {
    std::map<std::string, std::string> files;
    const auto root = tree.Path(dir);
    for (const auto& e : std::filesystem::recursive_directory_iterator(root)) {
      if (e.is_regular_file() && e.path().filename() != "corv6.cfg") {
        files[std::filesystem::relative(e.path(), root).string()] = tree.Read(dir + "/" + std::filesystem::relative(e.path(), root).string());
      }
    }
    return files;
  }

  int ErrorBeeps() const {
    int n = 0;
    for (const ToneRecord& t : host.Tones()) {
      n += t.frequency == 392 ? 1 : 0;
    }
    return n;
  }

  TempTree tree;
  HeadlessHost host;
  SettingsRecord settings;
  std::string startIn;  // the folder the program starts in ("c/SUB"); C:\ when empty
  std::vector<std::pair<char, std::string>> extraDrives;  // ("E", "c"): E: over C:'s folder
  DosConfig config;
  std::unique_ptr<Program> program;

 private:
  CanOn can_;
};

// Tags the first `n` files of C:\ (rows 6 on) and chooses the File
// pull-down's `item` with the destination; `faults` is set on the DOS layer
// just before the operation starts.
inline void TagAndRun(FileOpsScenario& s, int n, std::string_view item, std::string_view destination,
                      std::function<void(FaultPlan&)> faults = nullptr) {
  s.host.Press("Down");
  for (int i = 0; i < n; ++i) {
    s.host.Press("Space");
  }
  s.host.Type("f").Type(item).Type(destination);
  if (faults) {
    s.host.Look([&s, faults](const Pc&) { faults(s.program->dos().Faults()); });
  }
  s.host.Press("Enter");
}

inline std::string Text(const TextScreen& s, int row, int col, int length) {
  return ScreenText(s, row, col, length);
}

// "Cannot copy file to itself!" stands over rows 1 to 3 as they were (the
// information line, the free space, the menu bar), which `after` shows
// again once the refusal is over.
inline void ExpectRefusalOverTheStatusRows(const TextScreen& refusal, const TextScreen& after) {
  EXPECT_EQ(Text(refusal, 2, 3, 27), "Cannot copy file to itself!");
  for (int row = 1; row <= 3; ++row) {
    for (int col = 1; col <= 78; ++col) {
      if (row == 2 && col >= 3 && col < 30) {
        continue;
      }
      EXPECT_EQ(refusal.At(row, col), after.At(row, col)) << row << "," << col;
    }
  }
}

}  // namespace corv::testing
