// The number rule of the print entries and the margins and page-length
// prompts: their windows, bad input, and the limits they keep.
#include "print/screens/number_prompts.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "print/job/parse_number.h"
#include "support/golden_screen.h"
#include "support/toolkit_rig.h"

namespace corv {
namespace {

using testing::ToolkitRig;

// Only tones of 392 count, so another tone that a prompt sounds does not disturb the result. The
// record builds up over a rig's life, so each case makes its own rig.
int ErrorTones(const HeadlessHost& host) {
  int n = 0;
  for (const ToneRecord& t : host.Tones()) {
    n += t.frequency == 392 ? 1 : 0;
  }
  return n;
}

TEST(ParseNumber, DigitsUpToFiveAndAtMost65535) {
  struct Case {
    std::string text;
    std::optional<uint16_t> value;
  };
  // Five digits pass even with leading zeros, as 00042 gives 42, and the limit is tried on both
  // sides with 65535 and 65536. A blank or a sign in front is refused, not skipped.
  const Case cases[] = {
      {"0", 0},          {"7", 7},
      {"00042", 42},     {"65535", 65535},
      {"65536", std::nullopt},   // too big
      {"99999", std::nullopt},
      {"123456", std::nullopt},  // six digits
      {"1a2", std::nullopt},     {" 12", std::nullopt},
      {"-1", std::nullopt},      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    ToolkitRig rig;
    EXPECT_EQ(ParseNumber(*rig.tk, c.text), c.value) << c.text;
    // The optional is tested for holding a value, not for being nonzero, so the text 0 expects no
    // tone while an empty text expects one.
    EXPECT_EQ(ErrorTones(rig.host), c.value ? 0 : 1) << c.text;
  }
}

TEST(MarginsPrompt, DrawsItsWindowsAndRestoresTheScreen) {
  ToolkitRig rig;
  // With a pattern under the window, a prompt that merely blanked its area on leaving would fail
  // the last screen comparison.
  rig.FillPattern();
  rig.settings.leftMargin() = 5;
  rig.settings.rightMargin() = 80;
  const std::string before = ScreenDump(rig.pc->screen);
  TextScreen left, echo, right;
  // The whole script is queued before the prompt runs. Each capture is taken when the script
  // reaches it: at the left question, after the 7 is typed but not entered, and once Enter has
  // brought up the right question.
  rig.host.Capture(left).Type("7").Capture(echo).Press("Enter").Capture(right).Type("90").Press(
      "Enter");
  MarginsPrompt(*rig.tk);
  EXPECT_EQ(ScreenText(left, 10, 20, 3), "╔══");
  EXPECT_EQ(ScreenText(left, 11, 25, 33), "Enter Left  Margin ( 0 for none )");
  EXPECT_EQ(ScreenText(left, 14, 25, 11), "Set at:   5");
  EXPECT_EQ(ScreenText(left, 15, 25, 14), "[Esc] to leave");
  EXPECT_EQ(left.At(11, 25).attr, testing::kNormal);
  // The frame covers rows 10 to 15 and columns 20 to 60, so this cell lies just outside its lower
  // right corner.
  EXPECT_EQ(left.At(16, 61).attr, testing::kHighlite);  // the shadow
  EXPECT_EQ(ScreenText(echo, 13, 34, 1), "7");          // the echo of the entry
  EXPECT_EQ(ScreenText(right, 11, 25, 33), std::string(33, ' '));
  EXPECT_EQ(ScreenDump(rig.pc->screen), before);
  EXPECT_EQ(rig.settings.leftMargin(), 7);
  EXPECT_EQ(rig.settings.rightMargin(), 90);
}

TEST(MarginsPrompt, TheRightMarginScreenShowsItsValueInFivePlaces) {
  ToolkitRig rig;
  // The right prompt stores at most this value (an entry of 40000 ends up as 32768), and it fills
  // all five places.
  rig.settings.rightMargin() = 32768;
  TextScreen right;
  rig.host.Press("Enter").Capture(right).Press("Esc");
  MarginsPrompt(*rig.tk);
  EXPECT_EQ(ScreenText(right, 12, 25, 33), "Enter Right Margin ( 0 for none )");
  EXPECT_EQ(ScreenText(right, 14, 25, 13), "Set at: 32768");
}

struct MarginCase {
  const char* what;
  uint16_t left, right;
  std::vector<std::string> keys;  // key names, or text to type when it starts with '='
  uint16_t wantLeft, wantRight;
  int errorTones;
};

// This only queues input, so it must run before the prompt that reads it. The entry =70 is typed
// as 70 without the mark, while Enter is pressed as a named key. No entry may be empty, because
// front() needs a first character.
void Script(HeadlessHost& host, const std::vector<std::string>& keys) {
  for (const std::string& k : keys) {
    if (k.front() == '=') {
      host.Type(k.substr(1));
    } else {
      host.Press(k);
    }
  }
}

// Each screen of the prompts as it asks: the window framed over its
// shadow, the question, the value it holds and the way out.
TEST(NumberPrompts, EachQuestionInItsWindow) {
  struct Case {
    const char* what;
    void (*prompt)(Toolkit&);
    std::vector<std::string> keysBefore;
    std::string_view picture;
  };
  const Case cases[] = {
      {"left margin", MarginsPrompt, {}, R"(










                    ╔═══════════════════════════════════════╗
                    ║    Enter Left  Margin ( 0 for none )  ║
                    ║                                       ║
                    ║                                       ║
                    ║    Set at:   5                        ║
                    ╚════[Esc] to leave═════════════════════╝








)"},
      {"right margin", MarginsPrompt, {"Enter"}, R"(










                    ╔═══════════════════════════════════════╗
                    ║                                       ║
                    ║    Enter Right Margin ( 0 for none )  ║
                    ║                                       ║
                    ║    Set at:    80                      ║
                    ╚════[Esc] to leave═════════════════════╝








)"},
      {"lines per page", PageLengthPrompt, {}, R"(










                    ╔═══════════════════════════════════════╗
                    ║    Enter Printer's Lines per Page     ║
                    ║                                       ║
                    ║                                       ║
                    ║    Set at:  66                        ║
                    ╚════[Esc] to leave═════════════════════╝








)"},
      {"lines to skip", PageLengthPrompt, {"Enter"}, R"(










                    ╔═══════════════════════════════════════╗
                    ║                                       ║
                    ║    Enter lines to skip. (usually 8)   ║
                    ║                                       ║
                    ║    Set at:   8                        ║
                    ╚════[Esc] to leave═════════════════════╝








)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ToolkitRig rig;
    // The margin cases show these two values; the page-length cases show 66 and 8, which the rig's
    // settings hold from the start.
    rig.settings.leftMargin() = 5;
    rig.settings.rightMargin() = 80;
    TextScreen asked;
    Script(rig.host, c.keysBefore);
    // Esc at the first question moves on to the second, so two are needed to get out. In the cases
    // that press Enter beforehand the first Esc already leaves, and the other stays unread in the
    // script.
    rig.host.Capture(asked).Press("Esc").Press("Esc");
    c.prompt(*rig.tk);
    testing::ExpectScreen(asked, c.picture);
  }
}

TEST(MarginsPrompt, AnswersAndBadInput) {
  // A nonzero right margin ends up at least 20 above the left one: 70 with 80 gives 90. This holds
  // even when the right question is left by Esc: 1234 is cut to 123, and the stored 80 becomes
  // 143. Text typed before Esc is dropped, so the 9 leaves the left margin at 4.
  const MarginCase cases[] = {
      {"70 and 80 give 90", 0, 80, {"=70", "Enter", "=80", "Enter"}, 70, 90, 0},
      {"a right margin of 0 stays 0", 70, 80, {"Enter", "=0", "Enter"}, 70, 0, 0},
      {"just past the gap stays", 10, 80, {"Enter", "=31", "Enter"}, 10, 31, 0},
      {"at the gap moves out", 10, 80, {"Enter", "=30", "Enter"}, 10, 30, 0},
      {"Esc keeps both", 4, 70, {"=9", "Esc", "Esc"}, 4, 70, 0},
      // An empty left entry keeps it; an empty right one is asked again.
      {"empty right asks again", 4, 70, {"Enter", "Enter", "Enter", "=50", "Enter"}, 4, 50, 0},
      {"a letter: error tone, asked again", 4, 70, {"=1x", "Enter", "=3", "Enter", "Esc"}, 3, 70,
       1},
      {"beyond 65535 is no number", 4, 70, {"Enter", "=99999", "Enter", "=100", "Enter"}, 4, 100,
       1},
      {"32768 and more is 32768", 4, 70, {"Enter", "=40000", "Enter"}, 4, 32768, 0},
      {"the left entry takes three characters", 0, 80, {"=1234", "Enter", "Esc"}, 123, 143, 0},
      {"the right entry five", 0, 80, {"Enter", "=1234567", "Enter"}, 0, 12345, 0},
      {"the right button leaves like Esc", 4, 70, {"Enter"}, 4, 70, 0},
  };
  for (const MarginCase& c : cases) {
    ToolkitRig rig;
    rig.settings.leftMargin() = c.left;
    rig.settings.rightMargin() = c.right;
    Script(rig.host, c.keys);
    // The key list has no form for a mouse button, so this case is picked out by the start of its
    // name and must keep it. The button follows the queued Enter, so it acts at the right
    // question.
    if (std::string(c.what).starts_with("the right button")) {
      rig.host.PressButton(MouseButton::Right);
    }
    MarginsPrompt(*rig.tk);
    // "at the gap": 30 is not above 10 + 20, so it becomes 30 as well.
    EXPECT_EQ(rig.settings.leftMargin(), c.wantLeft) << c.what;
    EXPECT_EQ(rig.settings.rightMargin(), c.wantRight) << c.what;
    EXPECT_EQ(ErrorTones(rig.host), c.errorTones) << c.what;
    // Nothing left in the script shows that the prompt asked as often as the case expects; a
    // question too few would leave input unread.
    EXPECT_EQ(rig.host.ScriptLeft(), 0u) << c.what;
  }
}

TEST(CompressMarginsPrompt, ChangesOnlyTheCompressMargins) {
  ToolkitRig rig;
  rig.settings.leftMargin() = 3;
  rig.settings.rightMargin() = 77;
  rig.host.Type("70").Press("Enter").Type("80").Press("Enter");
  CompressMarginsPrompt(*rig.tk);
  EXPECT_EQ(rig.settings.compressLeftMargin(), 70);
  // The gap of 20 is kept here as well: 70 + 20 is 90, not the typed 80.
  EXPECT_EQ(rig.settings.compressRightMargin(), 90);
  EXPECT_EQ(rig.settings.leftMargin(), 3);
  EXPECT_EQ(rig.settings.rightMargin(), 77);
}

struct PageCase {
  const char* what;
  uint16_t length, skip;
  std::vector<std::string> keys;
  uint16_t wantLength, wantSkip, wantPrint;
  int errorTones;
};

TEST(PageLengthPrompt, AnswersLimitsAndBadInput) {
  // The print lines are the length less the skip: 72 - 6 is 66 and 60 - 8 is 52. A skip of 70 on a
  // page of 66 raises the length to 70, which leaves 0. Entries of 300 and 999 both stop at 255.
  const PageCase cases[] = {
      {"72 and 6", 66, 8, {"=72", "Enter", "=6", "Enter"}, 72, 6, 66, 0},
      {"a skip beyond the page lengthens it", 66, 8, {"Enter", "=70", "Enter"}, 70, 70, 0, 0},
      {"above 255 is 255", 66, 8, {"=300", "Enter", "=999", "Enter"}, 255, 255, 0, 0},
      {"Esc keeps both and recomputes", 66, 8, {"Esc", "Esc"}, 66, 8, 58, 0},
      {"empty skip asks again", 66, 8, {"Enter", "Enter", "=0", "Enter"}, 66, 0, 66, 0},
      {"not a number", 66, 8, {"=6x", "Enter", "=60", "Enter", "Esc"}, 60, 8, 52, 1},
  };
  for (const PageCase& c : cases) {
    ToolkitRig rig;
    rig.settings.pageLength() = c.length;
    rig.settings.skipLines() = c.skip;
    // No case expects 1, so the prompt must work out the print lines anew even when Esc leaves
    // both questions, where 66 - 8 gives 58.
    rig.settings.printLines() = 1;
    TextScreen first, second;
    rig.host.Capture(first);
    Script(rig.host, c.keys);
    PageLengthPrompt(*rig.tk);
    EXPECT_EQ(ScreenText(first, 11, 25, 30), "Enter Printer's Lines per Page") << c.what;
    EXPECT_EQ(rig.settings.pageLength(), c.wantLength) << c.what;
    EXPECT_EQ(rig.settings.skipLines(), c.wantSkip) << c.what;
    EXPECT_EQ(rig.settings.printLines(), c.wantPrint) << c.what;
    EXPECT_EQ(ErrorTones(rig.host), c.errorTones) << c.what;
    EXPECT_EQ(rig.host.ScriptLeft(), 0u) << c.what;
  }
  ToolkitRig rig;
  TextScreen skip;
  rig.host.Press("Enter").Capture(skip).Press("Esc");
  PageLengthPrompt(*rig.tk);
  EXPECT_EQ(ScreenText(skip, 12, 25, 32), "Enter lines to skip. (usually 8)");
  EXPECT_EQ(ScreenText(skip, 14, 25, 11), "Set at:   8");
}

}  // namespace
}  // namespace corv
