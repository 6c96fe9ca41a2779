// The print menu, the margins menu and the inspection in the whole
// program: the keys and clicks of the file list that open them, the print
// menu's neighbours, and the file screen's fields they rewrite.
#include <gtest/gtest.h>

#include "support/scenario.h"

namespace corv {
namespace {

using testing::Scenario;
using testing::Text;

// A program past its title screen (no settings file: defaults).
struct ListRun : Scenario {
  ListRun() {
    tree.File("NOTES.TXT", "title\nsub\n   one\n   two\n");
    host.Press("x");
  }
};

TEST(PrintMenuInProgram, POpensTheMenuAndItsSwitchesReachTheFileScreen) {
  ListRun s;
  TextScreen open, changed, closed;
  s.host.Press("p").Capture(open).Press("2").Press("h").Press("b").Press("c").Capture(changed);
  s.host.Press("Esc").Capture(closed).Press("Esc").Press("y");
  s.Run();
  EXPECT_EQ(Text(open, 8, 25, 10), "  [P]rint ");
  EXPECT_EQ(Text(changed, 24, 12, 1), "2");                           // Pmode
  EXPECT_EQ(Text(changed, 24, 22, 5), " ON  ");                       // the header
  EXPECT_EQ(Text(changed, 24, 43, 25), "User Defined Box Graphics");  // the box field
  EXPECT_EQ(Text(changed, 3, 9, 5), "  132");                         // compress margins
  EXPECT_EQ(Text(changed, 23, 53, 10), "Filter OFF");                 // the box is whole
  EXPECT_NE(Text(closed, 8, 25, 10), "  [P]rint ");
  EXPECT_EQ(Text(closed, 23, 53, 3), "───");  // the bottom bar is back
  EXPECT_EQ(s.program->settings().pmode(), 2);
}

TEST(PrintMenuInProgram, MarginsFromTheMenuAndFromTheFileList) {
  ListRun s;
  TextScreen fromMenu, afterMenu, fromF2, fromClick;
  s.host.Press("p").Press("m").Capture(fromMenu).Press("m").Type("5").Press("Enter");
  s.host.Type("70").Press("Enter").Press("Esc").Capture(afterMenu).Press("Esc");
  s.host.Press("F2").Capture(fromF2).Press("Esc");
  s.host.Click(1, 8).Capture(fromClick).Press("Esc").Press("Esc").Press("y");
  s.Run();
  EXPECT_EQ(Text(fromMenu, 12, 17, 9), "[M]argins");
  EXPECT_EQ(Text(afterMenu, 3, 1, 13), "L: 5  R:   70");  // the menu bar shows them at once
  EXPECT_EQ(Text(afterMenu, 8, 25, 10), "  [P]rint ");    // still in the print menu
  EXPECT_EQ(Text(fromF2, 12, 17, 29), "[M]argins       L:  5 R:   70");
  EXPECT_EQ(Text(fromClick, 10, 17, 10), "[C]ompress");
  EXPECT_EQ(s.program->settings().leftMargin(), 5);
  EXPECT_EQ(s.program->settings().rightMargin(), 70);
}

TEST(PrintMenuInProgram, TheNeighboursOfThePrintMenu) {
  ListRun s;  // Left opens the View pull-down; Right asks for File, still to come
  TextScreen afterLeft, afterRight;
  s.host.Press("p").Press("Left").Capture(afterLeft).Press("Esc");
  s.host.Press("p").Press("Right").Capture(afterRight);
  s.host.Press("Esc").Press("y");
  s.Run();
  EXPECT_EQ(Text(afterLeft, 6, 17, 11), "[V]iew file");
  EXPECT_NE(Text(afterRight, 8, 25, 10), "  [P]rint ");
  EXPECT_EQ(Text(afterRight, 5, 1, 9), "NOTES.TXT");
}

TEST(InspectionInProgram, F8AndTheInsFieldShowTheFileUnderTheCursor) {
  ListRun s;
  TextScreen byKey, byClick;
  s.host.Press("F8").Capture(byKey).Press("x").Click(24, 1).Capture(byClick).Press("x");
  s.host.Press("Esc").Press("y");
  s.Run();
  EXPECT_EQ(Text(byKey, 7, 29, 9), "NOTES.TXT");
  EXPECT_EQ(Text(byKey, 9, 29, 17), "LEFT MARGIN:    3");
  EXPECT_EQ(Text(byClick, 9, 29, 17), "LEFT MARGIN:    3");
}

}  // namespace
}  // namespace corv
