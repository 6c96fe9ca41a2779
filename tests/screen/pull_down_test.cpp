// The shared pull-down engine, run on the program's own Quit pull-down (the
// fullest of the menu bar's menus) and View pull-down, plus a menu with
// hooks of its own.
#include "screen/pull_down.h"

#include <gtest/gtest.h>

#include <vector>

#include "shell/quit_menu_spec.h"
#include "support/golden_screen.h"
#include "support/toolkit_rig.h"
#include "viewer/view_menu_spec.h"

namespace corv {
namespace {

using testing::kHighlite;
using testing::kMark;
using testing::kNormal;
using testing::ToolkitRig;

// Records the screen and the pointer each time the menu takes a key.
struct Snapshots : PullDownHooks {
  struct Shot {
    std::vector<std::string> rows;
    std::vector<Attr> attrs;  // the attributes of the spec's bar columns, row by row
    int pointerRow, pointerCol;
  };
  HookReply OnKey(PullDown& menu, Key) override {
    const TextScreen& screen = menu.tk().pc().screen;
    const Rect box = menu.spec().box;
    Shot shot{{}, {}, menu.tk().pc().mouse.Row(), menu.tk().pc().mouse.Col()};
    for (int row = box.top; row <= box.bottom; ++row) {
      shot.rows.push_back(ScreenText(screen, row, box.left, box.right - box.left + 1));
      shot.attrs.push_back(screen.At(row, menu.spec().barLeft + 1).attr);
    }
    shots.push_back(shot);
    return HookReply::NotMine();
  }
  std::vector<Shot> shots;
};

TEST(QuitPullDown, BoxOpensIntoTheBarAndEverythingIsRestoredOnClosing) {
  ToolkitRig rig;
  Toolkit& tk = *rig.tk;
  rig.FillPattern();
  tk.textAttr = 0x5A;
  tk.MoveTo(12, 3);
  const std::string before = ScreenDump(rig.pc->screen);
  rig.host.Press("Esc");

  Snapshots hooks;
  const PullDownResult r = PullDown(tk, kQuitMenu, &hooks).Run();

  ASSERT_EQ(hooks.shots.size(), 1u);
  const std::vector<std::string> expected = {
      "╔═══════════╝          ║", "║  Quit Corvantis?     ║", "║                      ║",
      "║       [Y]es          ║", "║                      ║", "║       [N]o           ║",
      "║                      ║", "╚══════════════════════╝",
  };
  EXPECT_EQ(hooks.shots[0].rows, expected);
  const std::vector<Attr> barColumn = {kNormal, kMark, kMark, kHighlite,
                                       kMark,   kMark, kMark, kNormal};
  EXPECT_EQ(hooks.shots[0].attrs, barColumn);
  // The pointer is held in the item rows, one column right of their corner.
  EXPECT_EQ(hooks.shots[0].pointerRow, 7);
  EXPECT_EQ(hooks.shots[0].pointerCol, 57);

  EXPECT_EQ(r.exit, MenuExit::Escape);
  EXPECT_EQ(r.by, ChosenBy::EscKey);
  EXPECT_EQ(tk.menuSelect, menu::kQuit);
  EXPECT_EQ(ScreenDump(rig.pc->screen), before);
  EXPECT_EQ(tk.cursorRow, 12);
  EXPECT_EQ(tk.cursorCol, 3);
  EXPECT_EQ(tk.textAttr, 0x5A);
  EXPECT_EQ(tk.windowStack().Depth(), 0u);
  // Back in the file-list area, the pointer at its corner.
  EXPECT_EQ(tk.mouseXMin, 8);
  EXPECT_EQ(tk.mouseYMax, 192);
  EXPECT_EQ(rig.pc->mouse.Col(), 2);
  EXPECT_EQ(rig.pc->mouse.Row(), 3);
}

TEST(QuitPullDown, HotKeysInEitherCaseAndTheBarPaint) {
  ToolkitRig rig;
  Toolkit& tk = *rig.tk;
  // The hot keys of the unselected row keep HIGHLITE on opening.
  rig.host.Press("Down").Press("Down").Press("n");
  Snapshots hooks;
  const PullDownResult r = PullDown(tk, kQuitMenu, &hooks).Run();
  EXPECT_EQ(r, (PullDownResult{MenuExit::Chosen, 1, ChosenBy::HotKey, 0}));
  ASSERT_EQ(hooks.shots.size(), 3u);
  // After one Down the bar is on row 9 and row 7 is back in the menu colour.
  EXPECT_EQ(hooks.shots[1].attrs[3], kMark);
  EXPECT_EQ(hooks.shots[1].attrs[5], kHighlite);
  EXPECT_EQ(hooks.shots[2].attrs[3], kHighlite);  // and it wraps
}

struct KeyCase {
  std::vector<std::string> keys;
  PullDownResult result;
  uint8_t menuSelect;
};

TEST(QuitPullDown, Keys) {
  const std::vector<KeyCase> cases = {
      {{"Enter"}, {MenuExit::Chosen, 0, ChosenBy::Enter, 0}, menu::kQuit},
      {{"Down", "Enter"}, {MenuExit::Chosen, 1, ChosenBy::Enter, 0}, menu::kQuit},
      {{"Down", "Down", "Enter"}, {MenuExit::Chosen, 0, ChosenBy::Enter, 0}, menu::kQuit},
      {{"Up", "Enter"}, {MenuExit::Chosen, 1, ChosenBy::Enter, 0}, menu::kQuit},
      {{"y"}, {MenuExit::Chosen, 0, ChosenBy::HotKey, 0}, menu::kQuit},
      {{"Y"}, {MenuExit::Chosen, 0, ChosenBy::HotKey, 0}, menu::kQuit},
      {{"N"}, {MenuExit::Chosen, 1, ChosenBy::HotKey, 0}, menu::kQuit},
      {{"x", "Tab", "F1", "Home", "Ctrl-Y", "Enter"},
       {MenuExit::Chosen, 0, ChosenBy::Enter, 0},
       menu::kQuit},
      {{"Esc"}, {MenuExit::Escape, -1, ChosenBy::EscKey, 0}, menu::kQuit},
      {{"Left"}, {MenuExit::Left, -1, ChosenBy::Arrow, 0}, menu::kHelp},
      {{"Right"}, {MenuExit::Right, -1, ChosenBy::Arrow, 0}, menu::kView},
  };
  for (const KeyCase& c : cases) {
    ToolkitRig rig;
    for (const std::string& k : c.keys) {
      rig.host.Press(k);
    }
    const PullDownResult r = PullDown(*rig.tk, kQuitMenu).Run();
    EXPECT_EQ(r, c.result) << c.keys.front() << " ... " << c.keys.back();
    EXPECT_EQ(rig.tk->menuSelect, c.menuSelect) << c.keys.front();
    EXPECT_EQ(rig.host.ScriptLeft(), 0u);
  }
}

struct ClickCase {
  int row, col;
  MouseButton button;
  PullDownResult result;
};

TEST(QuitPullDown, Clicks) {
  const std::vector<ClickCase> cases = {
      {7, 60, MouseButton::Left, {MenuExit::Chosen, 0, ChosenBy::Click, 0}},
      {9, 60, MouseButton::Left, {MenuExit::Chosen, 1, ChosenBy::Click, 0}},
      {8, 60, MouseButton::Left, {MenuExit::Escape, -1, ChosenBy::MissedClick, 0}},
      {8, 56, MouseButton::Left, {MenuExit::Left, -1, ChosenBy::Click, 0}},
      {7, 79, MouseButton::Left, {MenuExit::Right, -1, ChosenBy::Click, 0}},
      {8, 60, MouseButton::Right, {MenuExit::Escape, -1, ChosenBy::RightButton, 0}},
      // The pointer is held inside the item rows: far clicks land on an edge.
      {0, 0, MouseButton::Left, {MenuExit::Left, -1, ChosenBy::Click, 0}},
      {24, 79, MouseButton::Left, {MenuExit::Right, -1, ChosenBy::Click, 0}},
  };
  // A quick click (its press and release taken from the terminal in one
  // look) is the same click.
  for (const bool quick : {false, true}) {
    for (const ClickCase& c : cases) {
      ToolkitRig rig;
      if (quick) {
        rig.host.QuickClick(c.row, c.col, c.button);
      } else {
        rig.host.Click(c.row, c.col, c.button);
      }
      const PullDownResult r = PullDown(*rig.tk, kQuitMenu).Run();
      EXPECT_EQ(r, c.result) << (quick ? "quick " : "") << "click at " << c.row << "," << c.col;
      EXPECT_EQ(rig.host.ScriptLeft(), 0u);  // closed after the release
      EXPECT_EQ(rig.tk->anyButton, 0);
    }
  }
}

// A press whose release never arrives does not hold the menu: the next key
// is taken.
TEST(QuitPullDown, APressWithoutReleaseLeavesTheKeysWorking) {
  {  // opened with a button held down: its wait ends on the key
    ToolkitRig rig;
    rig.pc->mouse.HostPress(MouseButton::Left);
    rig.host.Press("n");
    const PullDownResult r = PullDown(*rig.tk, kQuitMenu).Run();
    EXPECT_EQ(r, (PullDownResult{MenuExit::Chosen, 1, ChosenBy::HotKey, 0}));
    EXPECT_EQ(rig.host.ScriptLeft(), 0u);
  }
  {  // a press on no item, then a key: the click is taken, the key stays
    ToolkitRig rig;
    rig.host.MoveMouse(8, 60).PressButton().Press("y");
    const PullDownResult r = PullDown(*rig.tk, kQuitMenu).Run();
    EXPECT_EQ(r, (PullDownResult{MenuExit::Escape, -1, ChosenBy::MissedClick, 0}));
    EXPECT_EQ(rig.host.ScriptLeft(), 0u);
    ASSERT_TRUE(rig.tk->PeekKey());
    EXPECT_EQ(rig.tk->ReadKey(), CharKey('y'));
  }
}

TEST(QuitPullDown, ReversedButtonsMakeTheLeftButtonLeave) {
  ToolkitRig rig;
  rig.settings.mouseReversed() = 1;
  rig.host.Click(7, 60, MouseButton::Left);
  const PullDownResult r = PullDown(*rig.tk, kQuitMenu).Run();
  EXPECT_EQ(r.by, ChosenBy::RightButton);
}

TEST(QuitPullDown, AButtonHeldOnOpeningIsNotAClick) {
  ToolkitRig rig;
  rig.pc->mouse.HostMoveTo(60 * 8, 7 * 8);
  rig.pc->mouse.HostPress(MouseButton::Left);  // still down from the bar click
  rig.host.ReleaseButton().Press("Down").Press("Enter");
  const PullDownResult r = PullDown(*rig.tk, kQuitMenu).Run();
  EXPECT_EQ(r, (PullDownResult{MenuExit::Chosen, 1, ChosenBy::Enter, 0}));
}

TEST(QuitPullDown, WorksWithoutAMouse) {
  ToolkitRig rig(false);
  ASSERT_FALSE(rig.tk->mousePresent);
  rig.host.Press("Down").Press("Enter");
  EXPECT_EQ(PullDown(*rig.tk, kQuitMenu).Run().item, 1);
}

TEST(ViewPullDown, NeighboursAbortItemAndPointerPutBack) {
  {
    ToolkitRig rig;
    rig.host.Press("Left");
    EXPECT_EQ(PullDown(*rig.tk, kViewMenu).Run().exit, MenuExit::Left);
    EXPECT_EQ(rig.tk->menuSelect, menu::kQuit);
  }
  {
    ToolkitRig rig;
    rig.host.Press("Down").Press("Enter");  // Enter on "[Esc]  Abort"
    EXPECT_EQ(PullDown(*rig.tk, kViewMenu).Run(),
              (PullDownResult{MenuExit::Escape, 1, ChosenBy::Enter, 0}));
  }
  {
    ToolkitRig rig;
    rig.tk->MovePointerTo(12, 40);
    rig.host.Click(7, 20);  // between the items: abort
    EXPECT_EQ(PullDown(*rig.tk, kViewMenu).Run().by, ChosenBy::MissedClick);
    EXPECT_EQ(rig.pc->mouse.Row(), 12);
    EXPECT_EQ(rig.pc->mouse.Col(), 40);
  }
  {
    ToolkitRig rig;
    rig.host.Press("v");
    EXPECT_EQ(PullDown(*rig.tk, kViewMenu).Run().item, 0);
    const std::string opening = ScreenBytes(rig.pc->screen, 4, 15, 9);
    EXPECT_EQ(opening, std::string(9, ' '));  // restored: the box is gone
  }
}

// Holds the whole screen against a picture when the menu takes its first key.
struct PictureCheck : PullDownHooks {
  explicit PictureCheck(std::string_view p) : picture(p) {}
  HookReply OnKey(PullDown& menu, Key) override {
    if (!checked) {
      checked = true;
      testing::ExpectScreen(menu.tk().pc().screen, picture);
    }
    return HookReply::NotMine();
  }
  std::string_view picture;
  bool checked = false;
};

TEST(PullDownPictures, TheBoxOpensIntoTheBarUnderItsItem) {
  struct Case {
    const char* name;
    const PullDownSpec& spec;
    std::string_view picture;
  };
  const Case cases[] = {
      {"Quit", kQuitMenu, R"(




                                                        ╔═══════════╝          ║
                                                        ║  Quit Corvantis?     ║
                                                        ║                      ║
                                                        ║       [Y]es          ║
                                                        ║                      ║
                                                        ║       [N]o           ║
                                                        ║                      ║
                                                        ╚══════════════════════╝












)"},
      {"View", kViewMenu, R"(




               ║       ╚════════╗
               ║                ║
               ║ [V]iew file    ║
               ║                ║
               ║ [Esc]  Abort   ║
               ║                ║
               ╚════════════════╝













)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ToolkitRig rig;
    rig.host.Press("Esc");
    PictureCheck check(c.picture);
    PullDown(*rig.tk, c.spec, &check).Run();
    EXPECT_TRUE(check.checked);
  }
}

TEST(PullDown, DoesNotOpenWhenTheWindowStackIsFull) {
  ToolkitRig rig;
  Toolkit& tk = *rig.tk;
  ASSERT_TRUE(tk.OpenWindow(Rect{0, 0, 24, 79}, kNormal));
  ASSERT_TRUE(tk.OpenWindow(Rect{0, 0, 24, 79}, kNormal));
  ASSERT_TRUE(tk.OpenWindow(Rect{0, 0, 0, 385}, kNormal));
  const std::string before = ScreenDump(rig.pc->screen);
  const PullDownResult r = PullDown(tk, kQuitMenu).Run();
  EXPECT_EQ(r.exit, MenuExit::Escape);
  EXPECT_EQ(ScreenDump(rig.pc->screen), before);
  EXPECT_EQ(tk.windowStack().Depth(), 3u);
}

// A menu with a toggle of its own (like the Print menu's letters), an item
// that runs something and stays open (like the Help menu's screens), and a
// key that closes with a code of its own.
constexpr PullDownItem kToolItems[] = {
    {7, "[^R]un", "R"},
    {9, "[^C]lose", "C"},
};
constexpr PullDownSpec kToolMenu{
    .number = menu::kFile,
    .box = {4, 30, 12, 60},
    .opening = {31, 0xBC, 38, 0xC8},
    .textCol = 32,
    .texts = {},
    .items = kToolItems,
    .barLeft = 31,
    .barRight = 59,
    .mouseArea = {5, 30, 11, 60},
};

struct ToolHooks : PullDownHooks {
  void Draw(PullDown& menu) override {
    ++draws;
    menu.tk().textAttr = menu.tk().menuColour;
    menu.tk().WriteAt(5, 32, on ? "ON " : "OFF");
  }
  HookReply OnKey(PullDown&, Key key) override {
    if (UpperCase(key.ch) == 'A') {
      on = !on;
      return HookReply::Redraw();
    }
    if (key.ch == 'z') {
      return HookReply::CloseWith(7);
    }
    return HookReply::NotMine();
  }
  HookReply OnClick(PullDown&, int row, int col) override {
    if (row == 5 && col == 32) {
      on = !on;
      return HookReply::Redraw();
    }
    return HookReply::NotMine();
  }
  HookReply OnChoose(PullDown&, int item, ChosenBy) override {
    if (item == 0) {
      ++runs;
      return HookReply::Stay();
    }
    return HookReply::NotMine();
  }
  bool on = false;
  int draws = 0, runs = 0;
};

TEST(PullDownHooks, OwnKeysClicksAndChoicesThatStayOpen) {
  ToolkitRig rig;
  ToolHooks hooks;
  rig.host.Press("a").Press("Enter").Press("r").Click(7, 40).Click(5, 32).Click(5, 32).Press("A");
  rig.host.Press("Down").Press("Enter");
  const PullDownResult r = PullDown(*rig.tk, kToolMenu, &hooks).Run();
  EXPECT_EQ(r, (PullDownResult{MenuExit::Chosen, 1, ChosenBy::Enter, 0}));
  EXPECT_EQ(hooks.runs, 3);
  EXPECT_FALSE(hooks.on);
  EXPECT_EQ(hooks.draws, 6);  // opening, four redraws, one bar move
}

TEST(PullDownHooks, CloseWithACodeAndTheFileDriveLink) {
  {
    ToolkitRig rig;
    ToolHooks hooks;
    rig.host.Press("a").Press("z");
    const PullDownResult r = PullDown(*rig.tk, kToolMenu, &hooks).Run();
    EXPECT_EQ(r, (PullDownResult{MenuExit::Closed, -1, ChosenBy::Hook, 7}));
    EXPECT_EQ(rig.tk->menuSelect, menu::kFile);
    EXPECT_TRUE(hooks.on);
  }
  {
    ToolkitRig rig;
    rig.host.Press("Right");
    PullDown(*rig.tk, kToolMenu).Run();
    EXPECT_EQ(rig.tk->menuSelect, menu::kFileDriveLink);
  }
}

}  // namespace
}  // namespace corv
