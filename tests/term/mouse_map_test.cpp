// Terminal mouse reports as PC mouse presses and releases.
#include "term/mouse_map.h"

#include <gtest/gtest.h>

#include "term/curses_api.h"

namespace corv {
namespace {

using Changes = std::vector<ButtonChange>;
constexpr ButtonChange Press(MouseButton b) { return {b, ButtonAction::Press}; }
constexpr ButtonChange Release(MouseButton b) { return {b, ButtonAction::Release}; }

TEST(MouseButtons, KeepsPressesAndReleasesPaired) {
  MouseButtons buttons;
  EXPECT_EQ(buttons.Apply(BUTTON1_RELEASED), Changes{}) << "release before any press";
  EXPECT_EQ(buttons.Apply(BUTTON1_PRESSED), Changes{Press(MouseButton::Left)});
  EXPECT_EQ(buttons.Apply(BUTTON1_PRESSED), Changes{}) << "already down";
  EXPECT_EQ(buttons.Apply(REPORT_MOUSE_POSITION), Changes{}) << "motion changes no button";
  EXPECT_EQ(buttons.Apply(BUTTON3_PRESSED), Changes{Press(MouseButton::Right)});
  EXPECT_EQ(buttons.Apply(BUTTON1_RELEASED), Changes{Release(MouseButton::Left)});
  EXPECT_EQ(buttons.Apply(BUTTON1_RELEASED), Changes{});
  EXPECT_TRUE(buttons.AnyDown());
  EXPECT_EQ(buttons.Apply(BUTTON3_RELEASED), Changes{Release(MouseButton::Right)});
  EXPECT_FALSE(buttons.AnyDown());
}

TEST(MouseButtons, ClicksAndTheMiddleButton) {
  MouseButtons buttons;
  EXPECT_EQ(buttons.Apply(BUTTON2_PRESSED), Changes{Press(MouseButton::Middle)});
  EXPECT_EQ(buttons.Apply(BUTTON2_RELEASED), Changes{Release(MouseButton::Middle)});
  EXPECT_EQ(buttons.Apply(BUTTON1_CLICKED),
            (Changes{Press(MouseButton::Left), Release(MouseButton::Left)}));
  EXPECT_EQ(buttons.Apply(BUTTON3_DOUBLE_CLICKED),
            (Changes{Press(MouseButton::Right), Release(MouseButton::Right)}));
  EXPECT_EQ(buttons.Apply(BUTTON4_PRESSED), Changes{}) << "the wheel has no PC button";
  EXPECT_FALSE(buttons.AnyDown());
}

TEST(MouseButtons, ReleaseAllLetsGoOfWhatIsDown) {
  MouseButtons buttons;
  buttons.Apply(BUTTON1_PRESSED | BUTTON3_PRESSED);
  EXPECT_EQ(buttons.ReleaseAll(),
            (Changes{Release(MouseButton::Left), Release(MouseButton::Right)}));
  EXPECT_EQ(buttons.ReleaseAll(), Changes{});
  EXPECT_EQ(buttons.Apply(BUTTON1_RELEASED), Changes{});
}

TEST(MousePosition, EightUnitsPerCellOnThePcScreen) {
  EXPECT_EQ(MousePositionOf(0, 0), (MousePosition{0, 0}));
  EXPECT_EQ(MousePositionOf(5, 13), (MousePosition{104, 40}));
  EXPECT_EQ(MousePositionOf(24, 79), (MousePosition{632, 192}));
  // Beyond the picture on a larger terminal: the pointer stops at the edge.
  EXPECT_EQ(MousePositionOf(30, 100), (MousePosition{632, 192}));
  EXPECT_EQ(MousePositionOf(-1, -1), (MousePosition{0, 0}));
}

TEST(MousePosition, FollowsTheScreenToTheMiddleOfALargerTerminal) {
  EXPECT_EQ(OriginIn({25, 80}), (ScreenOrigin{0, 0}));
  EXPECT_EQ(OriginIn({40, 120}), (ScreenOrigin{7, 20}));
  EXPECT_EQ(OriginIn({26, 81}), (ScreenOrigin{0, 0}));  // the odd cell goes below, right
  EXPECT_EQ(OriginIn({20, 60}), (ScreenOrigin{0, 0}));  // too small: the message stands there
  const ScreenOrigin middle = OriginIn({40, 120});
  struct Row {
    int row, col;
    MousePosition at;
  };
  for (const Row& r : {
           Row{7, 20, {0, 0}},          // the screen's first cell
           Row{10, 33, {104, 24}},      // row 3, column 13
           Row{31, 99, {632, 192}},     // its last cell
           Row{0, 0, {0, 0}},           // above and left of it: its corner
           Row{39, 119, {632, 192}},    // below and right
           Row{15, 5, {0, 64}},         // beside its row 8: that row's first cell
       }) {
    EXPECT_EQ(MousePositionOf(r.row, r.col, middle), r.at) << r.row << "," << r.col;
  }
}

TEST(MousePosition, AScreenGrownToTheTerminalFillsItFromTheCorner) {
  const ScreenSize grown{40, 120};
  const ScreenOrigin corner = OriginIn({40, 120}, grown);
  EXPECT_EQ(corner, (ScreenOrigin{0, 0}));
  EXPECT_EQ(MousePositionOf(39, 119, corner, grown), (MousePosition{952, 312}));
  EXPECT_EQ(MousePositionOf(39, 50, corner, grown), (MousePosition{400, 312}));
  EXPECT_EQ(MousePositionOf(45, 130, corner, grown), (MousePosition{952, 312}));
  // A grown screen left larger than a terminal that shrank: from the corner.
  EXPECT_EQ(OriginIn({30, 100}, grown), (ScreenOrigin{0, 0}));
}

}  // namespace
}  // namespace corv
