// --preview and --inspect from the command line say what the page preview
// (Alt-P) and the inspection (F8) show on the screen for the same files and
// settings; and a print stopped half-way (a signal) gives its output up.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "batch_scenario.h"
#include "platform/pc/screen_text.h"
#include "print_scenario.h"

namespace corv::testing {
namespace {

// Pages, blank runs (which Pmodes 2 and 3 drop), form feeds (which only
// Pmode 0 obeys), an indent of three blanks, tabs and a long line.
std::string Sample(int lines, int blankEvery, bool formFeeds) {
  std::string text;
  for (int i = 1; i <= lines; ++i) {
    text += "   line " + std::to_string(i) + (i % 9 == 0 ? "\tand a tab" : "") +
            (i == 33 ? std::string(120, 'w') : "") + "\n";
    if (blankEvery != 0 && i % blankEvery == 0) {
      text += "\n\n\n";
    }
    if (formFeeds && i % 40 == 0) {
      text += "\f";
    }
  }
  return text;
}

struct Sampled {
  const char* name;
  std::string text;
};

std::vector<Sampled> Samples() {
  return {{"PLAIN.TXT", Sample(150, 0, false)},
          {"BLANKS.TXT", Sample(200, 4, false)},
          {"FEEDS.TXT", Sample(130, 0, true)},
          {"EMPTY.TXT", ""},
          {"SHORT.TXT", "one\n"}};
}

// The four counts the preview window shows (rows 18 to 21).
std::string PreviewLine(const TextScreen& screen, const std::string& name) {
  std::string line = name + ":";
  for (int pmode = 0; pmode < 4; ++pmode) {
    std::istringstream count(ScreenText(screen, 18 + pmode, 31, 24));
    uint32_t pages = 0;
    count >> pages;
    line += (pmode == 0 ? " pmode" : ", pmode") + std::to_string(pmode) + " " + std::to_string(pages);
  }
  return line + " pages\n";
}

// The inspection window's four values (rows 8 to 11).
std::string InspectLine(const TextScreen& screen, const std::string& name) {
  const auto value = [&](int row) {
    std::string v = ScreenText(screen, row, 42, 4);
    v.erase(0, v.find_first_not_of(' '));
    return v == "Yes" ? std::string("yes") : v == "No" ? std::string("no") : v;
  };
  return name + ": form feeds " + value(8) + ", left margin " + value(9) + ", tabs " + value(10) +
         ", longest line " + value(11) + "\n";
}

TEST(BatchModes, PreviewAndInspectSayWhatTheScreensShow) {
  const auto settingsOf = [](int variant, SettingsRecord& s) {
    if (variant == 1) {
      s.headerOff() = 0;
      s.lineNumbersOn() = 1;
      s.rightMargin() = 40;
    }
  };
  for (int variant = 0; variant < 2; ++variant) {
    SCOPED_TRACE(variant);
    PrintScenario screens;
    settingsOf(variant, screens.settings);
    std::vector<TextScreen> previews(Samples().size()), inspections(Samples().size());
    for (const Sampled& f : Samples()) {
      screens.File(f.name, f.text);
    }
    // The list is in name order: BLANKS, EMPTY, FEEDS, PLAIN, SHORT.
    std::vector<std::string> order{"BLANKS.TXT", "EMPTY.TXT", "FEEDS.TXT", "PLAIN.TXT", "SHORT.TXT"};
    for (size_t i = 0; i < order.size(); ++i) {
      screens.host.Press("Alt-P").Capture(previews[i]).Press("Esc");
      screens.host.Press("F8").Capture(inspections[i]).Press("x").Press("Down");
    }
    screens.host.Press("Esc").Press("y");
    screens.Run();
    std::string shownPreview, shownInspect;
    for (size_t i = 0; i < order.size(); ++i) {
      shownPreview += PreviewLine(previews[i], order[i]);
      shownInspect += InspectLine(inspections[i], order[i]);
    }

    PrintScenario line;
    settingsOf(variant, line.settings);
    for (const Sampled& f : Samples()) {
      line.File(f.name, f.text);
    }
    std::vector<std::string> args{"--preview"};
    args.insert(args.end(), order.begin(), order.end());
    const BatchResult preview = RunBatchOn(line, args);
    EXPECT_EQ(preview.status, kBatchSuccess) << preview.err;
    EXPECT_EQ(preview.out, shownPreview);
    args[0] = "--inspect";
    const BatchResult inspect = RunBatchOn(line, args);
    EXPECT_EQ(inspect.status, kBatchSuccess) << inspect.err;
    EXPECT_EQ(inspect.out, shownInspect);
  }
}

TEST(BatchModes, PreviewOptionsCountAsTheSettingsWould) {
  PrintScenario saved;
  saved.settings.headerOff() = 0;
  saved.settings.pageLength() = 30;
  saved.settings.printLines() = 22;
  saved.File("PLAIN.TXT", Sample(150, 0, false));
  const BatchResult bySettings = RunBatchOn(saved, {"--preview", "PLAIN.TXT"});
  PrintScenario options;
  options.File("PLAIN.TXT", Sample(150, 0, false));
  const BatchResult byOptions = RunBatchOn(options, {"--preview", "--header", "--page-length", "30", "PLAIN.TXT"});
  EXPECT_EQ(byOptions.out, bySettings.out);
  EXPECT_NE(byOptions.out, RunBatchOn(options, {"--preview", "PLAIN.TXT"}).out);
}

// A stop (the signal's flag) half-way through: the job ends at once and
// its output is given up, whatever the destination.
TEST(BatchModes, AStoppedJobGivesItsOutputUp) {
  struct Case {
    const char* what;
    std::vector<std::string> to;
    const char* file;  // tree-relative; what it held before
    std::string before;
  };
  const std::vector<Case> cases = {
      {"appended to a file", {"--to", "OLD.PRN"}, "c/OLD.PRN", "old bytes\r\n"},
      {"the channel LPT1's file", {"--to", "lpt1"}, "d/lpt1.out", "an earlier job\r\n"},
      {"a redirect", {"--redirect", "--to", "R.TXT"}, "c/R.TXT", "the earlier redirect\r\n"},
      {"a PDF file", {"--to", "OUT.PDF"}, "c/OUT.PDF", "%PDF-earlier"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PrintScenario s;
    s.File("BIG.TXT", Sample(6000, 0, false));
    s.tree.File(c.file, c.before);
    int polls = 0;
    std::vector<std::string> args{"--print"};
    args.insert(args.end(), c.to.begin(), c.to.end());
    args.insert(args.end(), {"--copies", "3", "BIG.TXT"});
    const BatchResult r = RunBatchOn(s, args, {}, [&polls] { return ++polls > 400; });
    EXPECT_GT(polls, 400);  // it was stopped half-way
    EXPECT_EQ(r.status, kBatchFailure);
    EXPECT_EQ(s.tree.Read(c.file), c.before);
    EXPECT_EQ(s.tree.List("c").size(), c.file[0] == 'c' ? 2u : 1u);  // no temporary file left
  }
}

}  // namespace
}  // namespace corv::testing

namespace corv::testing {
namespace {

// Where the full program would ask, the command line answers as a script
// needs: no single sheets (a note), a file printed into itself refused.
TEST(BatchModes, QuestionsAreAnsweredWithoutAsking) {
  PrintScenario sheets;
  sheets.settings.singleSheet() = 1;
  sheets.File("A.TXT", Sample(100, 0, false));
  const BatchResult fed = RunBatchOn(sheets, {"--print", "--to", "-", "A.TXT"});
  EXPECT_EQ(fed.status, kBatchSuccess);
  EXPECT_EQ(fed.err, "corvantis: single sheets are not fed from the command line: the pages follow each other\n");
  PrintScenario continuous;
  continuous.File("A.TXT", Sample(100, 0, false));
  EXPECT_EQ(fed.printed, RunBatchOn(continuous, {"--print", "--to", "-", "A.TXT"}).printed);

  PrintScenario self;
  self.File("A.TXT", "alpha\n").File("LOG.TXT", "the log\n");
  const BatchResult into = RunBatchOn(self, {"--print", "--no-header", "--to", "LOG.TXT", "LOG.TXT", "A.TXT"});
  EXPECT_EQ(into.status, kBatchFailure);
  EXPECT_EQ(into.err, "corvantis: LOG.TXT: is the file printed into\n");
  EXPECT_EQ(self.tree.Read("c/LOG.TXT"), "the log\n<I>alpha\r\n\r\f<E>");  // A.TXT was appended
  // The same file under a second name is the same file.
  std::filesystem::create_hard_link(self.tree.Path("c/LOG.TXT"), self.tree.Path("c/SAME.TXT"));
  const BatchResult linked = RunBatchOn(self, {"--print", "--no-header", "--to", "SAME.TXT", "LOG.TXT"});
  EXPECT_EQ(linked.status, kBatchFailure);
  EXPECT_EQ(linked.err, "corvantis: LOG.TXT: is the file printed into\n");

  // A file redirected into itself would lose its text: refused too.
  const BatchResult redirected = RunBatchOn(self, {"--print", "--redirect", "--to", "A.TXT", "A.TXT"});
  EXPECT_EQ(redirected.status, kBatchFailure);
  EXPECT_EQ(redirected.err, "corvantis: A.TXT: is the file printed into\n");
  EXPECT_EQ(self.tree.Read("c/A.TXT"), "alpha\n");
}

}  // namespace
}  // namespace corv::testing
