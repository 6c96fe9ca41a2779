// The virtual PC: screen scrolling, the mouse driver, keys, CP437, and the
// headless host's script delivery.
#include <gtest/gtest.h>

#include <string_view>

#include "platform/pc/headless_host.h"
#include "platform/pc/pc.h"
#include "platform/pc/screen_text.h"
#include "platform/text/cp437.h"

namespace corv {
namespace {

void FillRows(TextScreen& s) {
  for (int r = 0; r < kScreenRows; ++r) {
    for (int c = 0; c < kScreenCols; ++c) {
      s.Put(r, c, Cell{static_cast<uint8_t>('A' + r), 0x07});
    }
  }
}

TEST(TextScreen, ScrollMovesOnlyTheRectangleAndFillsWithTheAttribute) {
  TextScreen s;
  FillRows(s);
  s.ScrollUp(Rect{2, 10, 5, 12}, 1, 0x1F);
  EXPECT_EQ(ScreenText(s, 2, 9, 5), "CDDDC");
  EXPECT_EQ(ScreenText(s, 5, 9, 5), "F   F");
  EXPECT_EQ(s.At(5, 10).attr, 0x1F);
  s.ScrollDown(Rect{2, 10, 5, 12}, 1, 0x70);
  EXPECT_EQ(ScreenText(s, 2, 10, 3), "   ");
  EXPECT_EQ(ScreenText(s, 3, 10, 3), "DDD");
  s.ScrollUp(Rect{0, 0, 24, 79}, 0, 0x07);  // 0 lines clears
  EXPECT_EQ(ScreenText(s, 24, 0, 80), std::string(80, ' '));
}

TEST(TextScreen, WritesOutsideTheScreenLandNowhere) {
  TextScreen s;
  const auto before = ScreenDump(s);
  s.Put(-1, 0, Cell{'X', 0x07});
  s.Put(25, 0, Cell{'X', 0x07});
  s.Put(0, 80, Cell{'X', 0x07});
  s.ScrollUp(Rect{20, 70, 30, 90}, 1, 0x07);
  EXPECT_EQ(ScreenDump(s), before);
  EXPECT_EQ(s.At(-5, -5), Cell{});
}

TEST(MouseDriver, LimitsClampAndPressesAreCountedSinceLastAsking) {
  MouseDriver m;
  m.SetAttached(true);
  int buttons = 0;
  ASSERT_TRUE(m.Reset(buttons));
  EXPECT_EQ(buttons, 2);
  EXPECT_FALSE(m.PointerShown());
  m.Show();
  EXPECT_TRUE(m.PointerShown());
  m.SetHorizontalLimits(448, 632);
  m.SetVerticalLimits(56, 72);
  m.SetPosition(0, 0);
  EXPECT_EQ(m.Col(), 56);
  EXPECT_EQ(m.Row(), 7);
  m.HostMoveTo(700, 300);
  EXPECT_EQ(m.Col(), 79);
  EXPECT_EQ(m.Row(), 9);
  m.HostPress(MouseButton::Right);
  m.HostRelease(MouseButton::Right);
  m.HostPress(MouseButton::Right);
  EXPECT_EQ(m.GetState().buttons, 2);
  EXPECT_EQ(m.GetPressInfo(MouseButton::Right).count, 2);
  EXPECT_EQ(m.GetPressInfo(MouseButton::Right).count, 0);
  EXPECT_EQ(m.GetPressInfo(MouseButton::Left).count, 0);
}

// A press and its release reported together (a quick click the host took in
// one look) show the button down to exactly one reading, where the pointer
// is; a button already seen down is up at its release.
TEST(MouseDriver, AQuickClickIsDownForOneReading) {
  MouseDriver m;
  m.SetAttached(true);
  int buttons = 0;
  ASSERT_TRUE(m.Reset(buttons));
  m.HostMoveTo(80, 40);
  m.HostPress(MouseButton::Left);
  m.HostRelease(MouseButton::Left);
  const MouseDriver::State first = m.GetState();
  EXPECT_EQ(first.buttons, 1);
  EXPECT_EQ(first.x, 80);
  EXPECT_EQ(first.y, 40);
  EXPECT_EQ(m.GetState().buttons, 0);
  EXPECT_EQ(m.GetPressInfo(MouseButton::Left).count, 1);

  m.HostPress(MouseButton::Right);
  EXPECT_EQ(m.GetState().buttons, 2);
  m.HostRelease(MouseButton::Right);
  EXPECT_EQ(m.GetState().buttons, 0);

  // Pressed again before the reading: down, and still down after it.
  m.HostPress(MouseButton::Left);
  m.HostRelease(MouseButton::Left);
  m.HostPress(MouseButton::Left);
  EXPECT_EQ(m.GetState().buttons, 1);
  EXPECT_EQ(m.GetState().buttons, 1);
  m.HostRelease(MouseButton::Left);
  EXPECT_EQ(m.GetState().buttons, 0);

  // Asking for the presses sees the press too: the button is up after it.
  m.GetPressInfo(MouseButton::Left);
  m.HostPress(MouseButton::Left);
  m.HostRelease(MouseButton::Left);
  EXPECT_EQ(m.GetPressInfo(MouseButton::Left).count, 1);
  EXPECT_EQ(m.GetState().buttons, 0);

  // Buttons taken as up are up at once, whatever was unseen.
  m.HostPress(MouseButton::Left);
  m.HostRelease(MouseButton::Left);
  m.AssumeReleased();
  EXPECT_EQ(m.GetState().buttons, 0);
}

TEST(MouseDriver, AbsentMouseResetsAsAbsent) {
  MouseDriver m;
  int buttons = 7;
  EXPECT_FALSE(m.Reset(buttons));
  EXPECT_EQ(buttons, 0);
  EXPECT_FALSE(m.PointerShown());
}

TEST(MouseDriver, SoftwarePointerCombinesTheMasks) {
  MouseDriver m;
  // The reverse pointer keeps the character and inverts the colours.
  m.DefineTextPointer(TextPointer{TextPointer::Kind::Software, 0x77FF, 0x7700});
  // (0x1F41 & 0x77FF) ^ 0x7700: the intensity bits go, the colours invert.
  EXPECT_EQ(m.PointerCell(Cell{'A', 0x1F}), (Cell{'A', 0x60}));
  // The character pointer replaces the cell.
  m.DefineTextPointer(TextPointer{TextPointer::Kind::Software, 0x0000, 0x4E08});
  EXPECT_EQ(m.PointerCell(Cell{'A', 0x1F}), (Cell{0x08, 0x4E}));
}

TEST(Keys, NamesGiveThePcKeys) {
  struct Case {
    const char* name;
    Key key;
  };
  const Case cases[] = {
      {"Enter", {13, 0x1C}}, {"Esc", {27, 0x01}},   {"F1", {0, 0x3B}},
      {"F10", {0, 0x44}},    {"Alt-R", {0, 0x13}},  {"Ctrl-S", {19, 0x1F}},
      {"Ctrl-Q", {17, 0x10}}, {"PageDown", {0, 0x51}}, {"a", {'a', 0x1E}},
      {"#", {'#', 0x04}},
  };
  for (const auto& c : cases) {
    const auto k = KeyByName(c.name);
    ASSERT_TRUE(k) << c.name;
    EXPECT_EQ(*k, c.key) << c.name;
  }
  EXPECT_FALSE(KeyByName("F11"));
  EXPECT_FALSE(KeyByName("Hyper-X"));
}

TEST(Cp437, EveryGlyphMapsBackToItsByte) {
  for (int b = 1; b < 0xFF; ++b) {
    const auto back = Cp437FromUnicode(Cp437ToUnicode(static_cast<uint8_t>(b)));
    ASSERT_TRUE(back) << b;
    EXPECT_EQ(*back, b);
  }
  EXPECT_EQ(Cp437ToUnicode(0x00), U' ');
  EXPECT_EQ(Cp437ToUnicode(0xFF), U' ');
  EXPECT_EQ(Cp437ToUtf8("\xC9\xCD\xBB"), "╔═╗");
  EXPECT_EQ(Utf8ToCp437("Ä é"), std::string("\x8E \x82"));
  EXPECT_FALSE(Utf8ToCp437("\xE2\x82"));  // cut short
  EXPECT_FALSE(Utf8ToCp437("€"));         // no CP437 form
}

TEST(HeadlessHost, WaitsTakeOneEventAndBusyChecksOnlyBusyEvents) {
  HeadlessHost host;
  Pc pc(host);
  pc.SetBusyPollInterval(1);
  host.Press("x").WhileBusy(2).Press("Esc");
  // The program is working: the waiting key does not arrive.
  EXPECT_FALSE(pc.KeyWaiting());
  EXPECT_EQ(pc.ReadKey(), CharKey('x'));
  EXPECT_FALSE(pc.KeyWaiting());  // two checks pass first
  EXPECT_FALSE(pc.KeyWaiting());
  EXPECT_TRUE(pc.KeyWaiting());
  EXPECT_EQ(pc.ReadKey(), keys::kEsc);
  EXPECT_THROW(pc.ReadKey(), InputEnded);
  // Whatever catches it learns why the run ended: a test left without keys
  // says so instead of "unknown exception".
  try {
    pc.ReadKey();
    ADD_FAILURE() << "a used-up script gave a key";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string_view(e.what()).find("input ran out"), std::string_view::npos) << e.what();
  }
}

TEST(HeadlessHost, ClickMovesAndPressesInOneWaitAndReleasesInTheNext) {
  HeadlessHost host;
  Pc pc(host);
  int buttons = 0;
  ASSERT_TRUE(pc.mouse.Reset(buttons));
  host.Click(7, 57);
  pc.WaitForInput();
  EXPECT_EQ(pc.mouse.Row(), 7);
  EXPECT_EQ(pc.mouse.Col(), 57);
  EXPECT_EQ(pc.mouse.GetState().buttons, 1);
  pc.WaitForInput();
  EXPECT_EQ(pc.mouse.GetState().buttons, 0);
}

TEST(HeadlessHost, ClockAdvancesWhenSleptOnAndRollsOverMidnight) {
  HeadlessHost host;
  Pc pc(host);
  host.SetClock(DosDateTime{DosDate{1999, 12, 31}, DosTime{23, 59, 59, 95}});
  pc.Sleep(10);
  const auto t = pc.Now();
  EXPECT_EQ(t.date, (DosDate{2000, 1, 1}));
  EXPECT_EQ(t.time, (DosTime{0, 0, 0, 5}));
  pc.Tone(523, 10, ToneStart::NewSound);
  EXPECT_EQ(host.Tones().size(), 1u);
  EXPECT_EQ(host.ElapsedHundredths(), 20);
}

}  // namespace
}  // namespace corv
