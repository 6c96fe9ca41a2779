// The page preview: its window, the four counts, the empty last page of
// Pmode 0, and Esc during the count.
#include "print/job/page_preview.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <thread>

#include "support/golden_screen.h"
#include "support/temp_tree.h"
#include "support/toolkit_rig.h"

namespace corv {
namespace {

std::string Lines(int n) {
  std::string text;
  for (int i = 1; i <= n; ++i) {
    text += "line " + std::to_string(i) + "\n";
  }
  return text;
}

struct PreviewRig : testing::ToolkitRig {
  PreviewRig() {
    settings.headerOff() = 1;
    settings.pageLength() = 66;
    settings.skipLines() = 8;
    settings.printLines() = 58;
    settings.pmode() = 1;
  }
  void Preview(std::string_view name, PreviewWay way = PreviewWay::Shared) {
    run.SetCurrentName(name);
    PrintContext ctx{*tk, dos, run, job, none};
    PagePreview(ctx, way);
  }
  TempTree tree;
  Dos dos{tree.Config(), host};
  RunState run;
  PrintJobState job;
  JobFileList none;
};

// The count column of each Pmode's row.
std::string Count(const TextScreen& s, int pmode) { return ScreenText(s, 18 + pmode, 45, 15); }

TEST(PagePreview, DrawsItsWindowAndCountsTheFourPmodes) {
  PreviewRig rig;
  rig.tree.File("MEMO.TXT", Lines(116));
  rig.FillPattern();
  const std::string before = ScreenDump(rig.pc->screen);
  TextScreen shown;
  rig.host.Capture(shown).Press("x");
  rig.Preview("MEMO.TXT");
  testing::ExpectBox(shown, Rect{15, 0, 22, 79}, R"(
╔══════════════════════════════════════════════════════════════════════════════╗
║MEMO.TXT     In print mode   ║                 will print                     ║
║══════════════════════════════════════════════════════════════════════════════║
║                       0     ║                  2 page(s).                    ║
║                       1     ║                  3 page(s).                    ║
║                       2     ║                  3 page(s).                    ║
║                       3     ║                  3 page(s).                    ║
╚══════════════════════════════════════════════════════════════════════════════╝)");
  EXPECT_EQ(ScreenText(shown, 15, 0, 3), "╔══");
  EXPECT_EQ(ScreenText(shown, 16, 1, 12), "MEMO.TXT    ");
  EXPECT_EQ(ScreenText(shown, 16, 13, 50), " In print mode   ║                 will print     ");
  std::string rule;
  for (int i = 0; i < 78; ++i) {
    rule += "═";
  }
  EXPECT_EQ(ScreenText(shown, 17, 1, 78), rule);
  EXPECT_EQ(ScreenText(shown, 18, 1, 30), std::string(23, ' ') + "0     ║");
  // 116 lines with printLines 58: Pmode 0 pages at the page length (66),
  // the others at 58 lines, the first page holding 57.
  EXPECT_EQ(Count(shown, 0), "    2 page(s). ");
  EXPECT_EQ(Count(shown, 1), "    3 page(s). ");
  EXPECT_EQ(Count(shown, 2), "    3 page(s). ");
  EXPECT_EQ(Count(shown, 3), "    3 page(s). ");
  EXPECT_EQ(shown.At(18, 45).attr, testing::kToday);
  EXPECT_EQ(ScreenDump(rig.pc->screen), before);
  EXPECT_EQ(rig.settings.pmode(), 1);
  EXPECT_FALSE(rig.job.previewMode());
}

TEST(PagePreview, EscDuringTheCountLeavesTheRemainingRowsAtOnePage) {
  PreviewRig rig;
  // Longer than the blocks the counts share, so Esc comes while the file
  // is still being read.
  const int lines = 1000000;
  rig.tree.File("LONG.TXT", Lines(lines));
  TextScreen shown;
  rig.host.WhileBusy(0).Press("Esc").WhenWaiting().Capture(shown).Press("x");
  rig.Preview("LONG.TXT");
  const std::string pmode0 = Count(shown, 0);
  EXPECT_LT(std::stoi(pmode0.substr(0, 5)), lines / 66);
  for (int pmode = 1; pmode < 4; ++pmode) {
    EXPECT_EQ(Count(shown, pmode), "    1 page(s). ") << pmode;
  }
  EXPECT_EQ(rig.host.ScriptLeft(), 0u);
}

// Esc while the counts wait for the next block (they have formatted all
// that was read): the stop is not the end of the file, so no count that
// Esc cut short shows as made.
TEST(PagePreview, EscWhileTheCountsWaitForABlockCountsNoneAsDone) {
  PreviewRig rig;
  const int lines = 200000;  // several blocks
  rig.tree.File("LONG.TXT", Lines(lines));
  TextScreen shown;
  // The program's first look at the keyboard comes after the first block;
  // the pause there gives the counts time to take all of it.
  rig.host.WhileBusy(0)
      .Look([](const Pc&) { std::this_thread::sleep_for(std::chrono::milliseconds(300)); })
      .Press("Esc")
      .WhenWaiting()
      .Capture(shown)
      .Press("x");
  rig.Preview("LONG.TXT");
  EXPECT_LT(std::stoi(Count(shown, 0).substr(0, 5)), lines / 66);
  for (int pmode = 1; pmode < 4; ++pmode) {
    EXPECT_EQ(Count(shown, pmode), "    1 page(s). ") << pmode;
  }
}

// A UTF-8 file is counted by its characters: each line of 19 characters (23 bytes) fits the 20 columns once, so the
// counts are those of 116 short lines; by its bytes each line would wrap.
TEST(PagePreview, AUtf8FileIsCountedByItsCharacters) {
  std::string text = "\xEF\xBB\xBF";
  for (int i = 0; i < 116; ++i) {
    text += "caf\xC3\xA9 caf\xC3\xA9 caf\xC3\xA9 caf\xC3\xA9\n";
  }
  PreviewRig rig;
  rig.settings.rightMargin() = 20;
  rig.tree.File("CAFE.TXT", text);
  TextScreen shown;
  rig.host.Capture(shown).Press("x");
  rig.Preview("CAFE.TXT");
  EXPECT_EQ(Count(shown, 0), "    2 page(s). ");
  for (int pmode = 1; pmode < 4; ++pmode) {
    EXPECT_EQ(Count(shown, pmode), "    3 page(s). ") << pmode;
  }
}

TEST(PagePreview, TheRightButtonClosesTheWindowAndTheLeftDoesNot) {
  PreviewRig rig;
  rig.tree.File("MEMO.TXT", Lines(3));
  rig.host.Click(16, 5).MoveMouse(16, 5).PressButton(MouseButton::Right).ReleaseButton(
      MouseButton::Right);
  rig.Preview("MEMO.TXT");
  EXPECT_EQ(rig.host.ScriptLeft(), 0u);
}

}  // namespace
}  // namespace corv

namespace corv {
namespace {

// What a preview leaves: the four rows as shown, and the job state the
// next job starts from.
struct PreviewResult {
  std::array<std::string, 4> rows;
  uint32_t blankRun, pagesCounted, column, pageLineCount, lineNumber;
  bool afterLineFeed, pageEmpty, wrappedLine;
  uint8_t lastChar;
  size_t tones;
  friend bool operator==(const PreviewResult&, const PreviewResult&) = default;
};

std::ostream& operator<<(std::ostream& os, const PreviewResult& r) {
  for (const std::string& row : r.rows) {
    os << "[" << row << "]";
  }
  return os << " blankRun " << r.blankRun << " pages " << r.pagesCounted << " column "
            << r.column << " lines " << r.pageLineCount << " number " << r.lineNumber
            << " afterLF " << r.afterLineFeed << " empty " << r.pageEmpty << " wrapped "
            << r.wrappedLine << " last " << int(r.lastChar) << " tones " << r.tones;
}

using Arrange = std::function<void(SettingsRecord&, PrintJobState&)>;

PreviewResult PreviewOf(const std::string& text, const Arrange& setup, PreviewWay way) {
  PreviewRig rig;
  rig.tree.File("TEXT.TXT", text);
  setup(rig.settings, rig.job);
  TextScreen shown;
  rig.host.Capture(shown).Press("x");
  rig.Preview("TEXT.TXT", way);
  PreviewResult r{};
  for (int pmode = 0; pmode < 4; ++pmode) {
    r.rows[pmode] = ScreenText(shown, 18 + pmode, 31, 48);
  }
  const PrintJobState& j = rig.job;
  r.blankRun = j.format.blankRun;
  r.pagesCounted = j.pagesCounted;
  r.column = j.format.column;
  r.pageLineCount = j.format.pageLineCount;
  r.lineNumber = j.format.lineNumber;
  r.afterLineFeed = j.format.afterLineFeed;
  r.pageEmpty = j.format.pageEmpty;
  r.wrappedLine = j.format.wrappedLine;
  r.lastChar = j.format.lastChar;
  r.tones = rig.host.Tones().size();
  return r;
}

void Plain(SettingsRecord&, PrintJobState&) {}

TEST(PagePreview, OneSharedPassCountsAsFourPassesDo) {
  std::string paragraphs;
  for (int i = 0; i < 400; ++i) {
    paragraphs += "Some words of paragraph " + std::to_string(i) +
                  " that run on, and on - past the margin_of the page.\r\n";
    paragraphs += i % 7 == 0 ? "\r\n\r\n\r\n" : i % 3 == 0 ? "\n" : "";
  }
  std::string big;  // more blocks than the ring holds
  while (big.size() < (size_t{5} << 20)) {
    big += paragraphs;
  }
  const std::string feeds = "one\ntwo\fthree\n\n\n\nfour\f\f" + Lines(90) + "\f";
  struct Case {
    const char* what;
    std::string text;
    Arrange setup;
  };
  const Case cases[] = {
      {"116 lines", Lines(116), Plain},
      {"empty", "", Plain},
      {"form feeds and blank runs", feeds, Plain},
      {"paragraphs at a right margin of 30", paragraphs,
       [](SettingsRecord& s, PrintJobState&) { s.rightMargin() = 30; }},
      {"line-feed strip, no smart mode", paragraphs,
       [](SettingsRecord& s, PrintJobState&) {
         s.linefeedStrip() = 1;
         s.smartMode() = 0;
       }},
      {"trimmed, numbered, header, margin", "x\t\tgo\n   \n\n  \t\n" + paragraphs,
       [](SettingsRecord& s, PrintJobState&) {
         s.trimLeading() = 1;
         s.lineNumbersOn() = 1;
         s.headerOff() = 0;
         s.leftMargin() = 4;
       }},
      {"compressed, filtered, box graphics", "\xC9\xCD\x1B[1m" + paragraphs,
       [](SettingsRecord& s, PrintJobState&) {
         s.compressOn() = 1;
         s.compressRightMargin() = 45;
         s.filterOn() = 1;
         s.boxTranslate() = 1;
       }},
      {"no paging", paragraphs, [](SettingsRecord& s, PrintJobState&) { s.printLines() = 0; }},
      {"a skip beyond the print lines", feeds,
       [](SettingsRecord& s, PrintJobState&) {
         s.pageLength() = 20;
         s.printLines() = 12;
       }},
      // What an earlier job left behind matters to a file that starts with
      // blank lines: such a file is counted one Pmode after the other.
      {"starts with blank lines after a job", "\n\n\n\n" + Lines(60),
       [](SettingsRecord& s, PrintJobState& j) {
         s.printLines() = 2;  // every line kept or dropped changes a count
         j.format.blankRun = 3;
         j.format.afterLineFeed = true;
         j.format.pageEmpty = true;
       }},
      {"starts with a blank", "  a\n\n\nb\n", Plain},
      {"more pages than five places", Lines(100500),
       [](SettingsRecord& s, PrintJobState&) { s.printLines() = 1; }},
      {"large", big, Plain},
      // A file that ends within its first block is counted on the calling
      // thread; one a byte longer, by the counts' threads.
      {"one block exactly", Lines(40000).substr(0, size_t{256} << 10), Plain},
      {"one block and a byte", Lines(40000).substr(0, (size_t{256} << 10) + 1), Plain},
  };
  for (const Case& c : cases) {
    const PreviewResult four = PreviewOf(c.text, c.setup, PreviewWay::FourPasses);
    const PreviewResult shared = PreviewOf(c.text, c.setup, PreviewWay::Shared);
    EXPECT_EQ(shared, four) << c.what;
    EXPECT_NE(four.rows[1], std::string(48, ' ')) << c.what;
  }
  // A count past five places shows in full.
  const PreviewResult many =
      PreviewOf(Lines(100500), [](SettingsRecord& s, PrintJobState&) { s.printLines() = 1; },
                PreviewWay::Shared);
  EXPECT_EQ(many.rows[1].substr(13, 16), "100501 page(s). ");
}

TEST(PagePreview, OneSharedPassCountsAsFourPassesDoOnRandomText) {
  std::mt19937 random(1234);
  const std::string alphabet = "aaaaaaaaaaaaabbbbbbcccdd   ,.-_\n\n\n\n\t\r\f\x1B\xC9\xFF{";
  for (int round = 0; round < 40; ++round) {
    std::string text = "T";
    const size_t length = 200 + random() % 6000;
    for (size_t i = 0; i < length; ++i) {
      text += alphabet[random() % alphabet.size()];
    }
    const uint32_t bits = static_cast<uint32_t>(random());
    const Arrange setup = [bits](SettingsRecord& s, PrintJobState&) {
      s.rightMargin() = (bits & 1) != 0 ? 25 : 80;
      s.leftMargin() = (bits & 2) != 0 ? 3 : 0;
      s.linefeedStrip() = (bits >> 2) & 1;
      s.smartMode() = (bits >> 3) & 1;
      s.trimLeading() = (bits >> 4) & 1;
      s.lineNumbersOn() = (bits >> 5) & 1;
      s.headerOff() = (bits >> 6) & 1;
      s.filterOn() = (bits >> 7) & 1;
      s.printLines() = static_cast<uint16_t>(5 + (bits >> 8) % 20);
      s.pageLength() = static_cast<uint16_t>(s.printLines() + (bits >> 13) % 5);
    };
    EXPECT_EQ(PreviewOf(text, setup, PreviewWay::Shared),
              PreviewOf(text, setup, PreviewWay::FourPasses))
        << "round " << round;
  }
}

// With the file's own margin deleted the counts are those of the text
// without it, as Print finds and deletes it, by either way of counting.
TEST(PagePreview, ADeletedMarginIsCountedAsPrintFindsIt) {
  std::string indented = "title\nsub\n", flush = indented;
  for (int i = 0; i < 200; ++i) {
    indented += std::string(40, ' ') + std::string(50, 'x') + "\n";
    flush += std::string(50, 'x') + "\n";
  }
  const Arrange deleting = [](SettingsRecord& s, PrintJobState&) { s.deleteLeftMargin() = 1; };
  const auto rows = [](const PreviewResult& r) { return r.rows; };
  for (const PreviewWay way : {PreviewWay::Shared, PreviewWay::FourPasses}) {
    const PreviewResult deleted = PreviewOf(indented, deleting, way);
    EXPECT_EQ(rows(deleted), rows(PreviewOf(flush, Plain, way)));
    EXPECT_NE(rows(deleted), rows(PreviewOf(indented, Plain, way)));  // the margin counts
  }
}

// A file that cannot be opened gets the job's window, not a count.
TEST(PagePreview, AFileThatCannotBeOpenedIsNotFound) {
  for (const PreviewWay way : {PreviewWay::Shared, PreviewWay::FourPasses}) {
    PreviewRig rig;
    rig.tree.Dir("SUB");
    for (const char* name : {"GONE.TXT", "SUB"}) {
      TextScreen shown;
      rig.host.Capture(shown).Press("x");
      rig.host.ClearTones();
      rig.Preview(name, way);
      EXPECT_EQ(ScreenText(shown, 2, 2, 8).substr(0, std::string(name).size()), name);
      EXPECT_EQ(ScreenText(shown, 3, 2, 28), "File not found!  Press a key") << name;
      EXPECT_EQ(shown.At(2, 2).attr, 0x40) << name;
      EXPECT_NE(ScreenText(shown, 18, 31, 20), "                  1 ") << name;  // no count
      ASSERT_FALSE(rig.host.Tones().empty()) << name;
      EXPECT_EQ(rig.host.Tones().front().frequency, 392) << name;
      EXPECT_EQ(rig.host.ScriptLeft(), 0u) << name;
    }
  }
}

TEST(PagePreview, EscStopsTheFourPassesAsWell) {
  PreviewRig rig;
  rig.tree.File("LONG.TXT", Lines(200000));
  TextScreen shown;
  rig.host.WhileBusy(50).Press("Esc").WhenWaiting().Capture(shown).Press("x");
  rig.Preview("LONG.TXT", PreviewWay::FourPasses);
  EXPECT_NE(Count(shown, 0), "    1 page(s). ");
  for (int pmode = 1; pmode < 4; ++pmode) {
    EXPECT_EQ(Count(shown, pmode), "    1 page(s). ") << pmode;
  }
}

}  // namespace
}  // namespace corv
