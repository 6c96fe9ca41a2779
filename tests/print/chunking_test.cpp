// The formatted bytes do not depend on where the chunks of a file begin:
// the same texts (long lines, tabs, wraps, blank runs, control and box
// characters) in chunks of 1, 7, 2,304 and 65,536 bytes give the same bytes
// and leave the same counters.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "print_rig.h"

namespace corv {
namespace {

// A text mixing everything the formatter treats apart.
std::string MixedText(uint32_t seed, size_t size) {
  std::mt19937 rng(seed);
  static const char* const kPieces[] = {
      "the", "quick", "brown", "fox,", "jumps.", "over", "well-known", "snake_case", "{brace}",
      " ", " ", "  ", "\t", "\n", "\n", "\r\n", "\n\n\n", "\f", "\x1b", "\x01", "\xff",
      "\xc9\xcd\xbb", "\xb3", "\x82", "   \n", "\t\t", "verylongwordwithoutanybreakatall",
  };
  std::string text;
  while (text.size() < size) {
    size_t pick = rng() % std::size(kPieces);
    if (rng() % 200 == 0) {
      text.append(200 + rng() % 500, static_cast<char>('a' + rng() % 26));  // a very long word
    } else {
      text += kPieces[pick];
      if (rng() % 3 != 0) {
        text += ' ';
      }
    }
  }
  return text;
}

struct Variant {
  const char* name;
  void (*tweak)(SettingsRecord&, PrintJobState&, InspectionResult&);
};

const Variant kVariants[] = {
    {"defaults", [](auto&, auto&, auto&) {}},
    {"narrowSmart", [](auto& s, auto&, auto&) { s.rightMargin() = 24; }},
    {"numbersMargins",
     [](auto& s, auto&, auto&) {
       s.lineNumbersOn() = 1;
       s.leftMargin() = 7;
       s.rightMargin() = 50;
       s.pmode() = 1;
       s.printLines() = 20;
     }},
    {"stripTrimPmode2",
     [](auto& s, auto&, auto&) {
       s.linefeedStrip() = 1;
       s.trimLeading() = 1;
       s.pmode() = 2;
       s.rightMargin() = 33;
     }},
    {"boxFilterPmode3",
     [](auto& s, auto&, auto&) {
       s.boxTranslate() = 1;
       s.filterOn() = 1;
       s.pmode() = 3;
       s.rightMargin() = 21;
     }},
    {"noRightMargin", [](auto& s, auto&, auto&) { s.rightMargin() = 0; }},
    {"noBreakBoxes",
     [](auto& s, auto&, auto&) {
       s.rightMargin() = 15;
       s.boxTranslate() = 1;
     }},
    {"rangeWithHeader",
     [](auto& s, auto& job, auto&) {
       s.headerOff() = 0;
       s.pmode() = 1;
       s.printLines() = 12;
       s.rightMargin() = 40;
       ArmRange(job, PageRange::Pages(4, 9));
     }},
    {"deleteMargin",
     [](auto& s, auto&, auto& ins) {
       s.deleteLeftMargin() = 1;
       ins.hasLeftMargin = true;
       ins.fileLeftMargin = 2;
     }},
};

TEST(Chunking, SameBytesWhateverTheChunkSize) {
  for (const Variant& v : kVariants) {
    for (uint32_t seed : {1u, 2u, 3u}) {
      std::string text = MixedText(seed, 30000);
      std::string first;
      PrintJobState firstState;
      for (size_t chunk : {size_t{65536}, size_t{2304}, size_t{7}, size_t{1}}) {
        PrintRig rig;
        v.tweak(rig.settings, rig.job, rig.inspection);
        std::string out = rig.Print(text, chunk);
        if (first.empty()) {
          first = out;
          firstState = rig.job;
          ASSERT_FALSE(first.empty()) << v.name;
          continue;
        }
        ASSERT_EQ(out, first) << v.name << " seed " << seed << " chunks of " << chunk;
        EXPECT_EQ(rig.job.pageNumber, firstState.pageNumber) << v.name;
        EXPECT_EQ(rig.job.format.lineNumber, firstState.format.lineNumber) << v.name;
        EXPECT_EQ(rig.job.format.pageLineCount, firstState.format.pageLineCount) << v.name;
        EXPECT_EQ(rig.job.format.pageEmpty, firstState.format.pageEmpty) << v.name;
        EXPECT_EQ(rig.job.format.lastChar, firstState.format.lastChar) << v.name;
        EXPECT_EQ(rig.job.format.column, firstState.format.column) << v.name;
      }
    }
  }
}

// With word wrap on, no output line passes the right margin and no
// character of the text is lost: the printable characters come out in
// their order.
TEST(Chunking, WrappedLinesStayInsideTheMarginAndLoseNothing) {
  std::string text = MixedText(7, 20000);
  PrintRig rig;
  rig.settings.rightMargin() = 30;
  rig.settings.smartMode() = 0;
  rig.settings.printLines() = 0;
  std::string out = rig.Print(text, 7);
  size_t lineStart = 0;
  for (size_t i = 0; i <= out.size(); ++i) {
    if (i == out.size() || out[i] == '\r') {
      EXPECT_LE(i - lineStart, 30u) << out.substr(lineStart, i - lineStart);
      lineStart = i + 2;
    }
  }
  auto printable = [](const std::string& s) {
    std::string kept;
    for (unsigned char c : s) {
      if (c > 0x20 && c != 0xFF) {
        kept += static_cast<char>(c);
      }
    }
    return kept;
  };
  EXPECT_EQ(printable(out), printable(text));
}

}  // namespace
}  // namespace corv
