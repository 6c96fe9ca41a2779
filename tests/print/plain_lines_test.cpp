// Plain lines formatted a line at a time, tabs expanded a block at a time,
// give the very bytes and counters of the character steps. A text in
// chunks of one byte never takes the quick way (a chunk that short holds no
// whole look), so it is the reference; the same text in large chunks takes
// it wherever a line is plain, by the loop for this processor's vectors
// and by the baseline loop. The texts are lines built to sit at every
// edge: tabs to every stop, text ending just before, at and past the right
// margin, trailing blanks and tabs, tabs and control characters inside a
// line, CR LF, runs of empty lines, pages that end on a plain line.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "print_rig.h"

namespace corv {
namespace {

// Lines whose lengths cluster around where the margin of `width` text
// columns cuts them, and around the quick way's own limits.
std::string EdgeLines(uint32_t seed, size_t size, int width) {
  std::mt19937 rng(seed);
  auto below = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  static const char kLetters[] = "abcdefghij klmnop,qrs.tuv-wxy_z{|}~ ABC";
  std::string text;
  while (text.size() < size) {
    if (below(9) == 0) {
      text.append(1 + below(4), '\n');  // a run of empty lines
      continue;
    }
    const int tabs = below(4) == 0 ? below(18) : below(5);
    text.append(tabs, '\t');
    int length = 0;
    switch (below(4)) {
      case 0: length = width - 8 * tabs + below(5) - 2; break;  // at the margin
      case 1: length = 60 + below(12); break;                   // about one look's half
      case 2: length = 124 + below(8); break;                   // about one whole look
      default: length = below(40); break;
    }
    length = std::max(length, 0);
    for (int i = 0; i < length; ++i) {
      text += kLetters[below(sizeof kLetters - 1)];
    }
    switch (below(16)) {
      case 0: text += ' '; break;            // a trailing blank
      case 1: text += '\t'; break;           // a trailing tab
      case 2: text.insert(text.size() - std::min(length, 5), "\t"); break;  // a tab inside
      case 3: text += '\r'; break;           // CR LF
      case 4: text += below(2) == 0 ? '\x1b' : '\xff'; break;
      default: break;
    }
    text += '\n';
  }
  return text;
}

struct Setting {
  const char* name;
  int width;  // the text columns the lines are built around
  void (*tweak)(SettingsRecord&, PrintJobState&);
};

const Setting kSettings[] = {
    {"defaults", 80, [](auto&, auto&) {}},
    {"noSmart", 80, [](auto& s, auto&) { s.smartMode() = 0; }},
    {"compressed", 129,
     [](auto& s, auto&) {
       s.compressOn() = 1;
       s.compressLeftMargin() = 3;
     }},
    {"leftMargin", 55,
     [](auto& s, auto&) {
       s.leftMargin() = 5;
       s.rightMargin() = 60;
     }},
    {"numbers", 74, [](auto& s, auto&) { s.lineNumbersOn() = 1; }},
    {"numbersMarginNoSmart", 40,
     [](auto& s, auto&) {
       s.lineNumbersOn() = 1;
       s.leftMargin() = 8;
       s.rightMargin() = 54;
       s.smartMode() = 0;
     }},
    {"pmode1ShortPages", 80,
     [](auto& s, auto&) {
       s.pmode() = 1;
       s.printLines() = 7;
       s.pageLength() = 10;
     }},
    {"pmode0PageLength", 80,
     [](auto& s, auto&) {
       s.printLines() = 5;
       s.pageLength() = 9;
     }},
    {"pmode2", 80, [](auto& s, auto&) { s.pmode() = 2; }},
    {"pmode3NoPaging", 80,
     [](auto& s, auto&) {
       s.pmode() = 3;
       s.printLines() = 0;
     }},
    {"noRightMargin", 130, [](auto& s, auto&) { s.rightMargin() = 0; }},
    {"narrowestWrap", 20, [](auto& s, auto&) { s.rightMargin() = 20; }},
    {"noBreak", 19, [](auto& s, auto&) { s.rightMargin() = 19; }},
    {"wideLeftMargin", 100,
     [](auto& s, auto&) {
       s.leftMargin() = 300;
       s.rightMargin() = 400;
     }},
    {"rangeAfterHeader", 80,
     [](auto& s, auto& job) {
       s.headerOff() = 0;
       s.printLines() = 12;
       ArmRange(job, PageRange::Pages(3, 8));
     }},
};

struct Outcome {
  std::string bytes;
  PrintJobState job;
  std::vector<uint32_t> pages;
};

Outcome Format(const Setting& setting, const std::string& text, size_t chunk, bool baseline) {
  PrintRig rig;
  setting.tweak(rig.settings, rig.job);
  if (baseline) {
    rig.formatter.UseBaselineVectors();
  }
  Outcome out;
  out.bytes = rig.Print(text, chunk);
  out.job = rig.job;
  out.pages = rig.hooks.pages;
  return out;
}

TEST(PlainLines, GiveTheBytesAndCountersOfTheCharacterSteps) {
  for (const Setting& setting : kSettings) {
    for (uint32_t seed : {1u, 2u, 3u}) {
      const std::string text = EdgeLines(seed, 40000, setting.width);
      const Outcome steps = Format(setting, text, 1, false);
      ASSERT_FALSE(steps.bytes.empty()) << setting.name;
      for (bool baseline : {false, true}) {
        for (size_t chunk : {size_t{65536}, size_t{2304}, size_t{300}}) {
          const Outcome quick = Format(setting, text, chunk, baseline);
          const std::string where = std::string(setting.name) + " seed " + std::to_string(seed) +
                                    " chunks of " + std::to_string(chunk) +
                                    (baseline ? " baseline" : "");
          ASSERT_EQ(quick.bytes, steps.bytes) << where;
          EXPECT_EQ(quick.pages, steps.pages) << where;
          const FormatCounters& a = quick.job.format;
          const FormatCounters& b = steps.job.format;
          EXPECT_EQ(a.column, b.column) << where;
          EXPECT_EQ(a.pageLineCount, b.pageLineCount) << where;
          EXPECT_EQ(a.lineNumber, b.lineNumber) << where;
          EXPECT_EQ(a.blankRun, b.blankRun) << where;
          EXPECT_EQ(a.afterLineFeed, b.afterLineFeed) << where;
          EXPECT_EQ(a.wrappedLine, b.wrappedLine) << where;
          EXPECT_EQ(a.pageEmpty, b.pageEmpty) << where;
          EXPECT_EQ(a.lastChar, b.lastChar) << where;
          EXPECT_EQ(quick.job.pageNumber, steps.job.pageNumber) << where;
        }
      }
    }
  }
}

}  // namespace
}  // namespace corv
