// The keyboard waits, the line editor, beeps and delays.
#include <gtest/gtest.h>

#include <vector>

#include "support/toolkit_rig.h"

namespace corv {
namespace {

using testing::ToolkitRig;

// Runs the toolkit's input, sound and delay calls on a headless host. Keys and clicks are queued
// before the call that consumes them, and the tests then read back the entry buffer, screen cells,
// cursor, recorded tones and the host's clock. Each test or table row starts on a fresh rig, so no
// leftover key or cursor position reaches the next one.
constexpr int kRow = 10, kCol = 20;

// One scripted entry and the state it must leave. An empty text marks a script with no ending key,
// for which the buffer is not checked, only the screen and cursor.
struct EntryCase {
  std::string name;
  uint8_t maximum;
  std::vector<std::string> keys;  // key names; "RightButton" presses it
  std::vector<uint8_t> text;      // bytes 2 on, up to and including the zero
  // The number of characters stored, without the closing 13, or 0xFF when Esc or the right button
  // ended the entry.
  uint8_t entryResult;
  std::string screen;  // the five cells from the field's start
  int cursorCol;       // where the cursor ends
  // A character entered ahead of the scripted keys: 'X' followed by a typed 'y' gives "Xy" and a
  // result of 2.
  std::optional<uint8_t> preset = std::nullopt;
};

void Script(HeadlessHost& host, const std::vector<std::string>& keys) {
  for (const std::string& k : keys) {
    if (k == "RightButton") {
      host.PressButton(MouseButton::Right);
    } else {
      host.Press(k);
    }
  }
}

TEST(LineEntry, BufferBytesAfterEachKindOfEnding) {
  // In the first row the '4' is neither stored nor shown because three characters already fill the
  // field, yet Enter still ends the entry. Esc and the right button keep the typed characters in
  // the buffer and on the screen; only the result tells them from Enter.
  const std::vector<EntryCase> cases = {
      {"full at the maximum",
       3,
       {"1", "2", "3", "4", "Enter"},
       {'1', '2', '3', 13, 0},
       3,
       "123  ",
       kCol + 3},
      {"Esc", 5, {"1", "2", "Esc"}, {'1', '2', 13, 0}, 0xFF, "12   ", kCol + 2},
      {"right button", 5, {"a", "b", "RightButton"}, {'a', 'b', 13, 0}, 0xFF, "ab   ", kCol + 2},
      {"empty", 5, {"Enter"}, {13, 0}, 0, "     ", kCol},
      {"Backspace at the start",
       5,
       {"Backspace", "x", "Enter"},
       {'x', 13, 0},
       1,
       "x    ",
       kCol + 1},
      {"Backspace after 12", 5, {"1", "2", "Backspace"}, {}, 0, "1    ", kCol + 1},
      {"Left arrow as Backspace",
       5,
       {"1", "2", "Left", "Enter"},
       {'1', 13, 0},
       1,
       "1    ",
       kCol + 1},
      {"ignored keys",
       5,
       {"Tab", "Ctrl-A", "Ctrl-G", "Ctrl-J", "Ctrl-L", "Ctrl-N", "Ctrl-Y", "F1", "Up", "Home",
        "Alt-X", "Enter"},
       {13, 0},
       0,
       "     ",
       kCol},
      {"26 and the upper half stored", 5, {"Ctrl-Z", "Enter"}, {26, 13, 0}, 1, "→    ", kCol + 1},
      {"preset first key", 5, {"y", "Enter"}, {'X', 'y', 13, 0}, 2, "Xy   ", kCol + 2, 'X'},
  };
  for (const EntryCase& c : cases) {
    ToolkitRig rig;
    Toolkit& tk = *rig.tk;
    tk.textAttr = 0x07;
    tk.MoveTo(kRow, kCol);
    tk.SetCursor();
    Script(rig.host, c.keys);
    EntryBuffer buffer(c.maximum);
    try {
      tk.LineEntry(buffer, c.preset);
    } catch (const InputEnded&) {
      // "Backspace after 12" stops to look at the field mid-entry.
    }
    if (!c.text.empty()) {
      EXPECT_EQ(buffer.entryResult(), c.entryResult) << c.name;
      const auto bytes = buffer.Bytes();
      EXPECT_EQ(bytes[0], c.maximum) << c.name;
      // The text starts at byte 2. With a maximum of 3, the full row compares bytes 2 to 6, which
      // reaches the end of the buffer.
      EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 2, bytes.begin() + 2 + c.text.size()), c.text)
          << c.name;
    }
    EXPECT_EQ(rig.Text(kRow, kCol, 5), c.screen) << c.name;
    EXPECT_EQ(tk.cursorCol, c.cursorCol) << c.name;
    // The toolkit's own column and the screen's cursor are kept separately, so both are checked.
    EXPECT_EQ(rig.pc->screen.CursorCol(), c.cursorCol) << c.name;
  }
}

TEST(LineEntry, StoresCharactersAboveTheAsciiRangeAndGivesTheText) {
  ToolkitRig rig;
  Toolkit& tk = *rig.tk;
  tk.MoveTo(kRow, kCol);
  rig.host.Press(Key{0xE1, 0}).Press(Key{0x7F, 0}).Press(Key{0xFF, 0}).Press("Enter");
  EntryBuffer buffer(10);
  tk.LineEntry(buffer);
  EXPECT_EQ(buffer.entryResult(), 3);
  EXPECT_EQ(buffer.Text(), "\xE1\x7F\xFF");
  EXPECT_FALSE(buffer.Abandoned());
  // Ten characters need 14 bytes: two in front, then the text, the 13 and the zero.
  EXPECT_EQ(buffer.Bytes().size(), 14u);
}

TEST(Keyboard, WaitKeyOrClickFlushKeysAndUpperCase) {
  ToolkitRig rig;
  Toolkit& tk = *rig.tk;
  rig.host.Press("q").Click(3, 4, MouseButton::Right);
  EXPECT_EQ(tk.WaitKeyOrClick(), CharKey('q'));
  // A click comes back as the zero key, so the caller must look at the button fields to see which
  // button it was.
  EXPECT_EQ(tk.WaitKeyOrClick(), (Key{0, 0}));
  EXPECT_EQ(tk.rightButton, 1);
  EXPECT_EQ(tk.leftButton, 0);
  EXPECT_EQ(tk.anyButton, 1);
  {  // a click whose press and release came in one look at the terminal is
     // seen all the same, where it was made, and only once
    ToolkitRig quick;
    quick.host.QuickClick(5, 6).Press("z");
    EXPECT_EQ(quick.tk->WaitKeyOrClick(), (Key{0, 0}));
    EXPECT_EQ(quick.tk->leftButton, 1);
    EXPECT_EQ(quick.tk->MouseRow(), 5);
    EXPECT_EQ(quick.tk->MouseCol(), 6);
    EXPECT_EQ(quick.tk->WaitKeyOrClick(), CharKey('z'));
  }

  for (int i = 0; i < 130; ++i) {
    rig.pc->keyboard.Push(CharKey('k'));
  }
  EXPECT_TRUE(tk.PeekKey());
  EXPECT_TRUE(tk.keyWaiting);
  tk.FlushKeys();
  int left = 0;
  while (tk.PeekKey()) {
    tk.ReadKey();
    ++left;
  }
  // One FlushKeys call does not empty a long queue: of the 130 keys pushed, ten are still there to
  // read.
  EXPECT_EQ(left, 10);
  EXPECT_FALSE(tk.keyWaiting);

  EXPECT_EQ(UpperCase('a'), 'A');
  EXPECT_EQ(UpperCase('z'), 'Z');
  EXPECT_EQ(UpperCase('A'), 'A');
  // '{' directly follows 'z' in ASCII, so it catches an upper bound that is one too high.
  EXPECT_EQ(UpperCase('{'), '{');
  EXPECT_EQ(UpperCase(0x84), 0x84);  // a-umlaut stays as it is
}

TEST(Beep, TwoTonesPerKindAndSilenceWhenSoundIsOff) {
  ToolkitRig rig;
  Toolkit& tk = *rig.tk;
  tk.Beep(BeepKind::Notice);
  tk.Beep(BeepKind::Error);
  // Only the first tone of each pair starts a new sound; the second continues it. Four tones of 10
  // hundredths make the 40 checked below.
  const std::vector<ToneRecord> expected = {
      {523, 10, ToneStart::NewSound},
      {261, 10, ToneStart::Continues},
      {392, 10, ToneStart::NewSound},
      {196, 10, ToneStart::Continues},
  };
  EXPECT_EQ(rig.host.Tones(), expected);
  EXPECT_EQ(rig.host.ElapsedHundredths(), 40);

  rig.host.ClearTones();
  rig.settings.soundOff() = 1;
  // Clearing the tones leaves the elapsed time alone, so it is noted here to show that a silent
  // beep takes no time either.
  const int64_t before = rig.host.ElapsedHundredths();
  tk.Beep(BeepKind::Error);
  EXPECT_TRUE(rig.host.Tones().empty());
  EXPECT_EQ(rig.host.ElapsedHundredths(), before);
}

TEST(Delay, CarriesAcrossAMinuteAndEndsAfterItsLengthPastMidnight) {
  struct Case {
    DosTime start;
    int hundredths;
    DosTime end;
  };
  // In the first row 59.95 seconds plus 0.10 carries into the next minute as 0.05; the second row
  // carries through minute and hour.
  const std::vector<Case> cases = {
      {{10, 0, 59, 95}, 10, {10, 1, 0, 5}},
      {{10, 59, 59, 50}, 90, {11, 0, 0, 40}},
      {{23, 59, 59, 95}, 10, {0, 0, 0, 5}},
      {{12, 0, 0, 0}, 0, {12, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    ToolkitRig rig;
    rig.host.SetClock(DosDateTime{DosDate{1994, 3, 5}, c.start});
    rig.tk->Delay(c.hundredths);
    EXPECT_EQ(rig.host.Now().time, c.end) << int(c.start.hour) << ":" << int(c.start.minute);
    // The end time alone could also be reached a whole day late, so the time spent is checked too.
    EXPECT_EQ(rig.host.ElapsedHundredths(), c.hundredths);
  }
}

}  // namespace
}  // namespace corv
