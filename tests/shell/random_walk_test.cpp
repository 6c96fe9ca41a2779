// Long scripted walks of random keys and clicks over a small tree: whatever
// the user presses, the program keeps its screen and files sane and leaves
// through its normal exit.
#include <gtest/gtest.h>

#include <random>

#include "support/scenario.h"
#include "support/numbered.h"

namespace corv {
namespace {

using testing::Scenario;

// Keys the walk presses; letters that open pull-downs and prompts are
// among them, so the walk goes in and out of every screen that exists.
const char* const kKeys[] = {
    "Up", "Down", "Left", "Right", "Home", "End", "PageDown", "Enter", "Esc", "Space", "Tab",
    "F1", "F2", "F4", "F5", "F8", "F9", "F10", "Alt-I", "Alt-F", "Alt-S", "Alt-M", "Alt-B",
    "Ctrl-X", "Ctrl-R", "Ctrl-N", "Ctrl-F", "Ctrl-B", "X", "D", "V", "P", "F", "S", "H", "R",
    "#", "0", "3", "a", "z", "\\", ".", "Backspace",
};

TEST(RandomWalk, ProgramSurvivesAnyKeysAndClicks) {
  for (unsigned seed = 1; seed <= 6; ++seed) {
    Scenario s;
    s.tree.File("README", "read me\n").File("A.TXT", "a\tb\n").File("long file name.txt", "x");
    s.tree.Dir("LETTERS").File("LETTERS/ANN.TXT", "Dear Ann\n").Dir("LETTERS/OLD");
    for (int i = 0; i < 40; ++i) {
      s.tree.File(testing::Numbered("F", i) + ".DAT", std::string(static_cast<size_t>(i), 'x'));
    }
    std::mt19937 random(seed);
    for (int step = 0; step < 400; ++step) {
      if (random() % 8 == 0) {
        const int row = static_cast<int>(random() % kScreenRows);
        const int col = static_cast<int>(random() % kScreenCols);
        s.host.Click(row, col, random() % 4 == 0 ? MouseButton::Right : MouseButton::Left);
      } else {
        s.host.Press(kKeys[random() % std::size(kKeys)]);
      }
    }
    s.Run();
    EXPECT_TRUE(s.program->ShutdownDone()) << "seed " << seed;
    // The files are all still there (nothing here deletes).
    EXPECT_TRUE(s.tree.Exists("README")) << "seed " << seed;
    EXPECT_TRUE(s.tree.Exists("LETTERS/ANN.TXT")) << "seed " << seed;
    EXPECT_EQ(s.tree.Read("corv6.cfg").size(), SettingsRecord::kSize) << "seed " << seed;
  }
}

}  // namespace
}  // namespace corv
