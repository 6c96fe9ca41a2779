// The viewer in the whole program: Enter and V on a file, the View
// pull-down's neighbours, and Ctrl-S's scroll speed.
#include <gtest/gtest.h>

#include "support/scenario.h"

namespace corv {
namespace {

using testing::Scenario;
using testing::Text;

// A file list with one file of 40 lines, more than a screen holds, so that PageDown has a second
// page to show. The file is written in the constructor because the program is built only at Run,
// and the title's key goes first in the script, before those a test adds.
struct ListRun : Scenario {
  ListRun() {
    std::string text;
    for (int i = 1; i <= 40; ++i) {
      text += "note " + std::to_string(i) + "\n";
    }
    tree.File("NOTES.TXT", text);
    host.Press("x");  // past the title screen
  }
};

TEST(ViewerInProgram, EnterAndVOpenTheViewPullDownAndItsViewTheFile) {
  ListRun s;
  TextScreen menu, viewing, paged, back, byV;
  // The whole script is queued before Run, and the captures are filled while it plays, so they are
  // looked at only afterwards.
  s.host.Press("Enter").Capture(menu).Press("v").Capture(viewing).Press("PageDown").Capture(paged);
  s.host.Press("Esc").Capture(back).Press("v").Press("Enter").Capture(byV).Press("Esc");
  s.host.Press("Esc").Press("y");
  s.Run();
  EXPECT_EQ(Text(menu, 6, 17, 11), "[V]iew file");
  EXPECT_EQ(Text(viewing, 0, 0, 6), "note 1");
  EXPECT_EQ(Text(viewing, 24, 1, 9), "NOTES.TXT");
  // The text has rows 0 to 23, with the file's name on row 24. A page is thus 24 lines, and note 1
  // gives way to note 25.
  EXPECT_EQ(Text(paged, 0, 0, 7), "note 25");
  EXPECT_EQ(Text(back, 5, 1, 9), "NOTES.TXT");
  EXPECT_EQ(Text(back, 0, 1, 16), " CORVANTIS V6.91");
  EXPECT_EQ(Text(byV, 0, 0, 6), "note 1");
}

// Each half opens the pull-down anew and leaves its neighbour with Esc, so the second half starts
// from the file list again.
TEST(ViewerInProgram, TheViewPullDownsNeighbours) {
  ListRun s;
  TextScreen left, right;
  s.host.Press("v").Press("Left").Capture(left).Press("Esc");
  s.host.Press("v").Press("Right").Capture(right).Press("Esc");
  s.host.Press("Esc").Press("y");
  s.Run();
  EXPECT_EQ(Text(left, 5, 57, 17), "  Quit Corvantis?");
  EXPECT_EQ(Text(right, 8, 25, 10), "  [P]rint ");
}

TEST(ViewerInProgram, CtrlSSetsTheMouseScrollSpeed) {
  ListRun s;
  TextScreen asked;
  s.host.Press("Ctrl-S").Capture(asked).Type("30").Press("Enter").Press("Esc").Press("y");
  s.Run();
  EXPECT_EQ(Text(asked, 11, 25, 32), "Enter mouse scroll speed (0-100)");
  // The program exists only once Run has built it, so its settings can be asked only here.
  EXPECT_EQ(s.program->settings().mouseScrollSpeed(), 30);
}

}  // namespace
}  // namespace corv
