// Go to a line or a percentage: the view, and every key after it, exactly
// as paging there line by line gives, on files with lines longer than the
// window, lines that start on its 4,608-byte steps, with and without a
// final line feed; and the entries it refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/pc/screen_text.h"
#include "view_steps.h"
#include "viewer/view_go_to.h"

namespace corv::testing {
namespace {

// Numbered lines of `width` bytes (the line feed included), long ones
// (10,000 bytes) at the given numbers.
std::string NumberedLines(int count, size_t width, std::vector<int> longOnes, bool finalFeed) {
  std::string text;
  for (int i = 1; i <= count; ++i) {
    std::string line = "line " + std::to_string(i) + " ";
    const bool isLong = std::find(longOnes.begin(), longOnes.end(), i) != longOnes.end();
    line.resize((isLong ? 10000 : width) - 1, static_cast<char>('a' + i % 26));
    text += line;
    if (i < count || finalFeed) {
      text += '\n';
    }
  }
  return text;
}

// What the user does after arriving.
const std::vector<std::string> kAfter = {"Up",   "Down",   "Down", "PageDown", "PageUp",
                                         "PageUp", "=g",   "=3",   "Enter",    "Down",
                                         "End",  "Up",     "Home"};

void ExpectSameScreens(const std::vector<TextScreen>& a, size_t fromA,
                       const std::vector<TextScreen>& b, size_t fromB, const std::string& what) {
  ASSERT_EQ(a.size() - fromA, b.size() - fromB);
  for (size_t k = 0; k + fromA < a.size(); ++k) {
    ASSERT_EQ(ScreenDump(a[fromA + k]), ScreenDump(b[fromB + k])) << what << ", step " << k;
  }
}

struct FileCase {
  const char* name;
  std::string text;
  std::vector<int> lines;  // the lines to go to
};

std::vector<FileCase> Files() {
  return {
      {"long lines, final feed", NumberedLines(70, 60, {3, 20, 21, 45}, true), {2, 4, 21, 22, 46, 48, 60, 70, 90}},
      {"long lines, no final feed", NumberedLines(70, 60, {3, 20, 21, 45}, false), {4, 22, 47, 48, 70, 71}},
      // 576 bytes a line: line 9 starts at 4,608, line 17 at 9,216.
      {"lines on the window's steps, final feed", NumberedLines(60, 576, {}, true), {8, 9, 10, 17, 33, 37, 38, 39, 61}},
      {"lines on the window's steps, no final feed", NumberedLines(60, 576, {}, false), {9, 17, 37, 38}},
  };
}

TEST(ViewGoTo, ALineIsWherePagingDownToItLeavesTheView) {
  for (const FileCase& f : Files()) {
    for (const int n : f.lines) {
      std::vector<std::string> jump = GoTo(std::to_string(n));
      std::vector<std::string> paged(static_cast<size_t>(n - 1), "Down");
      jump.insert(jump.end(), kAfter.begin(), kAfter.end());
      paged.insert(paged.end(), kAfter.begin(), kAfter.end());
      const std::vector<TextScreen> byJump = ScreensOf(f.text, jump);
      const std::vector<TextScreen> byPaging = ScreensOf(f.text, paged);
      ExpectSameScreens(byJump, 3, byPaging, static_cast<size_t>(n - 1),
                        std::string(f.name) + ", line " + std::to_string(n));
    }
  }
}

TEST(ViewGoTo, APercentIsTheFirstLineStartingAtOrAfterIt) {
  const std::string text = NumberedLines(200, 50, {30, 31}, true);
  for (const int percent : {0, 1, 10, 50, 93, 100}) {
    const size_t at = text.size() * static_cast<size_t>(percent) / 100;
    // The line that starts at or after `at`, counted by hand.
    int line = 1;
    for (size_t i = 0; i < text.size(); ++i) {
      if (i >= at && (i == 0 || text[i - 1] == '\n')) {
        break;
      }
      line += text[i] == '\n' ? 1 : 0;
    }
    std::vector<std::string> jump = GoTo(std::to_string(percent) + "%");
    std::vector<std::string> paged(static_cast<size_t>(line - 1), "Down");
    jump.insert(jump.end(), kAfter.begin(), kAfter.end());
    paged.insert(paged.end(), kAfter.begin(), kAfter.end());
    ExpectSameScreens(ScreensOf(text, jump), 3, ScreensOf(text, paged),
                      static_cast<size_t>(line - 1), std::to_string(percent) + "%");
  }
}

TEST(ViewGoTo, EntriesItTakesAndRefuses) {
  struct Case {
    const char* entry;
    bool valid;
    GoToTarget::Kind kind;
    uint64_t value;
  };
  const Case cases[] = {
      {"1", true, GoToTarget::Kind::Line, 1},
      {" 1234 ", true, GoToTarget::Kind::Line, 1234},
      {"18446744073709551615", true, GoToTarget::Kind::Line, UINT64_MAX},
      {"50%", true, GoToTarget::Kind::Percent, 50},
      {"100 %", true, GoToTarget::Kind::Percent, 100},
      {"0%", true, GoToTarget::Kind::Percent, 0},
      {"0", false, {}, 0},
      {"101%", false, {}, 0},
      {"99999999999999999999", false, {}, 0},
      {"12a", false, {}, 0},
      {"-3", false, {}, 0},
      {"%", false, {}, 0},
      {"1.5", false, {}, 0},
  };
  for (const Case& c : cases) {
    const std::optional<GoToTarget> t = ParseGoTo(c.entry);
    ASSERT_EQ(t.has_value(), c.valid) << c.entry;
    if (t) {
      EXPECT_EQ(t->kind, c.kind) << c.entry;
      EXPECT_EQ(t->value, c.value) << c.entry;
    }
  }
  // On screen: a refused entry sounds the error tone and changes nothing.
  ViewerRig v;
  v.tree.File("A.TXT", Lines(100));
  TextScreen before, after;
  v.host().Press("Down").Capture(before);
  for (const std::string& s : GoTo("12a")) {
    Step(v.host(), s);
  }
  v.host().Capture(after).Press("Esc");
  v.View("A.TXT");
  EXPECT_EQ(ScreenDump(after), ScreenDump(before));
  ASSERT_EQ(v.host().Tones().size(), 2u);
  EXPECT_EQ(v.host().Tones()[0].frequency, 392);
}

TEST(ViewGoTo, AKeyLinePromptThatEscLeavesAsItWas) {
  ViewerRig v;
  v.tree.File("A.TXT", Lines(100));
  TextScreen before, prompt, after;
  v.host().Capture(before).TypeText("g12").Capture(prompt).Press("Esc").Capture(after).Press("Esc");
  v.View("A.TXT");
  EXPECT_EQ(RowText(prompt, 24), "Go to line or percent: 12");
  EXPECT_EQ(prompt.At(24, 0).attr, v.tk().settings().HIGHLITE());
  EXPECT_EQ(prompt.At(24, 23).attr, v.tk().settings().MARK());
  EXPECT_EQ(ScreenDump(after), ScreenDump(before));
}

}  // namespace
}  // namespace corv::testing
