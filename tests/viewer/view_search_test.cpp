// The viewer's / ? n N: matches across the window's 4,608 and 9,216-byte
// steps and across the search's 1 MiB reads, the MARK colour on every match
// on screen, not found, the case rule, UTF-8 patterns in a UTF-8 file, and
// Esc during a long search.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/pc/screen_text.h"
#include "view_steps.h"
#include "viewer/text_source.h"

namespace corv::testing {
namespace {

// Numbered filler lines of 40 bytes up to `size`, with `words` written over
// the text at the given offsets.
std::string Filler(size_t size, const std::vector<std::pair<size_t, std::string>>& words) {
  std::string text;
  for (int i = 1; text.size() < size; ++i) {
    std::string line = "filler " + std::to_string(i) + " ";
    line.resize(39, '.');
    text += line + "\n";
  }
  text.resize(size);
  text.back() = '\n';
  for (const auto& [at, word] : words) {
    std::memcpy(text.data() + at, word.data(), word.size());
  }
  return text;
}

// The line of `text` that holds byte `at`, as row 0 shows it.
std::string LineOf(const std::string& text, size_t at) {
  const size_t start = text.rfind('\n', at) + 1;
  return text.substr(start, text.find('\n', at) - start);
}

// BIG.TXT: 100 lines, then zeros (taking no disk space) up to `size`.
void SparseWithLines(ViewerRig& v, uint64_t size) {
  v.tree.Sparse("BIG.TXT", size);
  std::FILE* f = std::fopen(v.tree.Path("BIG.TXT").c_str(), "r+b");
  const std::string head = Lines(100);
  std::fwrite(head.data(), 1, head.size(), f);
  std::fclose(f);
}

std::vector<std::string> Search(const std::string& entry) { return {"=" + entry, "Enter"}; }

TEST(ViewSearch, ForwardAndBackAcrossTheWindowsSteps) {
  // The needle before 4,608, across it, across 9,216 and further on.
  const std::vector<size_t> at = {4600, 4605, 9214, 13000, 20000};
  std::vector<std::pair<size_t, std::string>> words;
  for (const size_t a : at) {
    words.emplace_back(a, "needle");
  }
  const std::string text = Filler(40000, words);
  std::vector<std::string> steps = Search("/needle");  // 2 screens
  for (const char* key : {"n", "n", "n", "n", "n", "N", "N", "N", "N", "=?needle", "Enter"}) {
    steps.emplace_back(key);
  }
  const std::vector<TextScreen> s = ScreensOf(text, steps);
  // Forward: 4,600 and 4,605 share a line; each n takes the next.
  EXPECT_EQ(RowText(s[2], 0), LineOf(text, 4600));
  EXPECT_EQ(RowText(s[3], 0), LineOf(text, 9214));
  EXPECT_EQ(RowText(s[4], 0), LineOf(text, 13000));
  EXPECT_EQ(RowText(s[5], 0), LineOf(text, 20000));
  // Past the last: not found, the view as it was, the message on row 24.
  EXPECT_EQ(ScreenText(s[6], 0, 0, 80), ScreenText(s[5], 0, 0, 80));
  EXPECT_EQ(RowText(s[6], 24), " Pattern not found");
  EXPECT_EQ(RowText(s[7], 0), LineOf(text, 20000));  // n again: still nothing
  // Backward with N, then past the first.
  EXPECT_EQ(RowText(s[8], 0), LineOf(text, 13000));
  EXPECT_NE(RowText(s[8], 24), " Pattern not found");
  EXPECT_EQ(RowText(s[9], 0), LineOf(text, 9214));
  EXPECT_EQ(RowText(s[10], 0), LineOf(text, 4600));
  EXPECT_EQ(RowText(s[11], 24), " Pattern not found");
  EXPECT_EQ(RowText(s[13], 24), " Pattern not found");  // ? from the first: none before it
}

TEST(ViewSearch, EveryMatchOnScreenInMarkAndOnScreenMatchesDoNotMove) {
  std::string text = Lines(100);
  for (const char* line : {"line 5\n", "line 7\n", "line 60\n"}) {
    const size_t at = text.find(line);
    text.replace(at, std::strlen(line) - 1, std::string(line, std::strlen(line) - 1) + " Needle needle");
  }
  const std::vector<TextScreen> s = ScreensOf(
      text, {"=/needle", "Enter", "n", "n", "n", "n", "Home", "=/Needle", "Enter", "n", "n"});
  // Lines 5 and 7 are on screen: nothing moves, every match (in either
  // case) is marked, the blank between them is not; the current match, the
  // first, in a colour of its own.
  EXPECT_EQ(RowText(s[2], 0), "line 1");
  EXPECT_EQ(RowText(s[2], 4), "line 5 Needle needle");
  for (const int row : {4, 6}) {
    for (int col = 6; col < 21; ++col) {
      const Attr want = col == 6 || col == 13 || col == 20 ? kNormal
                        : row == 4 && col < 13             ? kHighlite
                                                           : kMark;
      EXPECT_EQ(s[2].At(row, col).attr, want) << row << " " << col;
    }
  }
  // Each n takes the next match, and moves only for one off the screen.
  for (const size_t k : {3, 4, 5}) {
    EXPECT_EQ(RowText(s[k], 0), "line 1") << k;
  }
  EXPECT_EQ(RowText(s[6], 0), "line 60 Needle needle");
  // With a capital only the capital's form, and only it is marked.
  EXPECT_EQ(RowText(s[9], 0), "line 1");
  EXPECT_EQ(s[9].At(4, 8).attr, kHighlite);
  EXPECT_EQ(s[9].At(6, 8).attr, kMark);
  EXPECT_EQ(s[9].At(4, 15).attr, kNormal);
  EXPECT_EQ(RowText(s[11], 0), "line 60 Needle needle");
  EXPECT_EQ(s[11].At(0, 9).attr, kHighlite);
  EXPECT_EQ(s[11].At(0, 16).attr, kNormal);
}

TEST(ViewSearch, AUtf8PatternInAUtf8File) {
  // é and € in a UTF-8 file, and an é whose two bytes straddle the
  // search's first 1 MiB read.
  std::string text = "caf\xC3\xA9 first\n";
  for (int i = 0; i < 60; ++i) {
    text += "plain line " + std::to_string(i) + "\n";
  }
  text += "price 5 \xE2\x82\xAC here\n";
  while (text.size() < kScanBlockBytes - 40) {
    text += "more plain text to fill the first read\n";
  }
  // From Home the search reads from line 2 (byte 12) on: É's first byte is
  // the first read's last.
  text.resize(kScanBlockBytes + 7, 'x');
  text += "\nCAF\xC3\x89\n";
  ASSERT_EQ(static_cast<uint8_t>(text[kScanBlockBytes + 11]), 0xC3);
  for (int i = 0; i < 40; ++i) {
    text += "tail line " + std::to_string(i) + "\n";
  }
  const std::vector<TextScreen> s =
      ScreensOf(text, {"=/\xE2\x82\xAC", "Enter", "=/caf\xC3\xA9", "Enter", "Home", "=/CAF\xC3\x89", "Enter"});
  EXPECT_EQ(ShownText(s[2], 0, 0, 14), "price 5 \xE2\x82\xAC here");
  EXPECT_EQ(s[2].At(0, 8).ch, 0xA8);  // the CP437 stand-in, with € shown
  EXPECT_EQ(s[2].At(0, 8).attr, kHighlite);  // the current match
  EXPECT_EQ(ShownText(s[4], 0, 0, 4), "CAF\xC3\x89");  // é finds É, after the top line
  EXPECT_EQ(ShownText(s[7], 0, 0, 4), "CAF\xC3\x89");
  // The prompt shows € as itself too.
  const std::vector<TextScreen> typing = ScreensOf(text, {"=/\xE2\x82\xAC", "Esc"});
  EXPECT_EQ(ShownText(typing[1], 24, 0, 2), "/\xE2\x82\xAC");
}

TEST(ViewSearch, EscStopsALongSearchAndTheViewStays) {
  ViewerRig v;
  SparseWithLines(v, uint64_t{2} << 30);
  TextScreen before, after, later;
  v.host().Press("Down").Capture(before).TypeText("/never").Press("Enter");
  v.host().WhileBusy(3).Press("Esc").WhenWaiting();
  v.host().Capture(after).Press("Down").Capture(later).Press("Esc");
  v.View("BIG.TXT");
  EXPECT_EQ(ScreenDump(after), ScreenDump(before));
  EXPECT_TRUE(v.host().Tones().empty());  // stopped, not "not found"
  EXPECT_EQ(RowText(later, 0), "line 3");  // still in the viewer
}

TEST(ViewSearch, ALongSearchShowsItsProgress) {
  ViewerRig v;
  SparseWithLines(v, uint64_t{64} << 20);
  v.host().SetBusyCheckHundredths(5);  // each block's look at the keys takes 0.05 s
  std::vector<std::string> seen;
  v.host().TypeText("/never").Press("Enter").WhileBusy(20);
  v.host().Look([&](const Pc& pc) { seen.push_back(RowText(pc.screen, 24)); });
  // The first Esc stops the search, the second leaves.
  v.host().WhenWaiting().Press("Esc").Press("Esc");
  v.View("BIG.TXT");
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.front().substr(0, 14), " Searching... ");
  EXPECT_EQ(seen.front().back(), '%');
}

// The cells in HIGHLITE on the text area: the current match, as its row,
// its first column and its text.
struct Current {
  int row = -1, col = -1;
  std::string text;
  friend bool operator==(const Current&, const Current&) = default;
  friend std::ostream& operator<<(std::ostream& o, const Current& c) {
    return o << c.row << "," << c.col << " " << c.text;
  }
};
Current CurrentOn(const TextScreen& s) {
  Current c;
  for (int row = 0; row < 24; ++row) {
    for (int col = 0; col < kScreenCols; ++col) {
      if (s.At(row, col).attr == kHighlite) {
        if (c.row < 0) {
          c.row = row;
          c.col = col;
        }
        c.text += static_cast<char>(s.At(row, col).ch);
      }
    }
  }
  return c;
}

TEST(ViewSearch, EveryNAndNShowsAnotherMatchOrSaysNotFound) {
  // Two matches on line 2, one further down the first screen, two close
  // together off it, and one near the end.
  std::string text = Lines(100);
  const auto put = [&](int line, const std::string& words) {
    const std::string name = "line " + std::to_string(line) + "\n";
    text.insert(text.find(name) + name.size() - 1, " " + words);
  };
  put(2, "error then errno");
  put(10, "errno");
  put(40, "error");
  put(41, "errno");
  put(90, "error");
  std::vector<std::string> steps = {"=/err(or|no)", "Enter"};
  for (int k = 0; k < 6; ++k) {
    steps.push_back("n");
  }
  for (int k = 0; k < 6; ++k) {
    steps.push_back("N");
  }
  const std::vector<TextScreen> s = ScreensOf(text, steps);
  struct Want {
    size_t screen;
    std::string top;  // row 0
    Current current;
  };
  const Want wants[] = {
      {2, "line 1", {1, 7, "error"}},  // the first match after the top line
      {3, "line 1", {1, 18, "errno"}},  // the next on screen: nothing moves
      {4, "line 1", {9, 8, "errno"}},
      {5, "line 40 error", {0, 8, "error"}},  // off screen: its line on top
      {6, "line 40 error", {1, 8, "errno"}},
      {7, "line 78", {12, 8, "error"}},  // the file's end holds the view
      {9, "line 41 errno", {0, 8, "errno"}},  // N: back before the current one
      {10, "line 40 error", {0, 8, "error"}},
      {11, "line 10 errno", {0, 8, "errno"}},
      {12, "line 2 error then errno", {0, 18, "errno"}},
      {13, "line 2 error then errno", {0, 7, "error"}},
  };
  for (const Want& w : wants) {
    EXPECT_EQ(RowText(s[w.screen], 0), w.top) << w.screen;
    EXPECT_EQ(CurrentOn(s[w.screen]), w.current) << w.screen;
  }
  // Past the last match and before the first, each press says so.
  for (const size_t k : {8, 14}) {
    EXPECT_EQ(RowText(s[k], 24).substr(0, 18), " Pattern not found") << k;
  }
  // Between two presses the current match always changed, or the press
  // said there was none.
  for (size_t k = 3; k < s.size(); ++k) {
    if (RowText(s[k], 24).find("Pattern not found") == std::string::npos &&
        RowText(s[k - 1], 24).find("Pattern not found") == std::string::npos) {
      EXPECT_TRUE(CurrentOn(s[k]) != CurrentOn(s[k - 1]) ||
                  RowText(s[k], 0) != RowText(s[k - 1], 0))
          << k;
    }
  }
}

TEST(ViewSearch, APatternThatIsNoExpressionSaysWhyOnTheKeyLine) {
  const std::string text = Lines(50);
  const std::vector<TextScreen> s =
      ScreensOf(text, {"Down", "=/line (1|2", "Enter", "Down", "=/line (1|2)", "Enter"});
  EXPECT_EQ(RowText(s[3], 24), " Bad pattern: missing )");
  EXPECT_EQ(RowText(s[3], 0), "line 2");  // the view as it was
  EXPECT_EQ(RowText(s[4], 0), "line 3");  // the next key acts
  // The corrected pattern: line 10, the first below the top line, is on screen.
  EXPECT_EQ(RowText(s[6], 0), "line 3");
  EXPECT_EQ(CurrentOn(s[6]), (Current{7, 0, "line 1"}));
}

}  // namespace
}  // namespace corv::testing
