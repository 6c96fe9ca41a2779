// A whole program for the settings screens' tests: started on a stored
// default record (so the colours are the built-in ones), past the title
// screen, with the stored record read back after the exit.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/scenario.h"

namespace corv::testing {

inline constexpr char kConfigName[] = "corv6.cfg";

// The number of screen cells a UTF-8 text of the screen takes.
inline int Cells(std::string_view utf8) {
  int n = 0;
  for (const char c : utf8) {
    n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  }
  return n;
}

struct SettingsScenario : Scenario {
  explicit SettingsScenario(const SettingsRecord& start = SettingsRecord{}) {
    const auto& bytes = start.Bytes();
    tree.File(kConfigName, std::string(bytes.begin(), bytes.end()));
    host.Press("x");  // past the title screen
  }
  // Quits (Esc, Y) and runs the whole script.
  void QuitAndRun() {
    host.Press("Esc").Press("y");
    Run();
  }
  // The record the exit left in the file.
  SettingsRecord::Image Stored() const {
    const std::string content = tree.Read(kConfigName);
    SettingsRecord::Image image{};
    EXPECT_EQ(content.size(), image.size());
    std::copy_n(content.begin(), std::min(content.size(), image.size()), image.begin());
    return image;
  }
  // The start record as the exit writes it back when nothing changed:
  // `runCount` went up by one.
  static SettingsRecord::Image Unchanged(const SettingsRecord& start = SettingsRecord{}) {
    SettingsRecord r = start;
    r.runCount() = static_cast<uint16_t>(r.runCount() + 1);
    return r.Bytes();
  }
  // Opens the settings screen from the file list (S, then S).
  SettingsScenario& OpenSettings() {
    host.Press("S").Press("s");
    return *this;
  }
};

}  // namespace corv::testing
