// The printers and jobs screens without a CUPS scheduler (a socket that
// nobody listens on): how they are reached, that they say so plainly and
// leave every other screen as it was, and the choices file read at start.
// tests/shell/printers_cups_test.cpp has them against a real scheduler.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/printing/printer_choices.h"
#include "settings_scenario.h"

namespace corv {
namespace {

using testing::Scenario;
using testing::SettingsScenario;
using testing::Text;

// No scheduler answers: the test's own socket path, where nothing listens.
void NoScheduler() { ::setenv("CUPS_SERVER", "/nonexistent/corvantis-test/cups.sock", 1); }

bool SameCells(const TextScreen& a, const TextScreen& b) {
  for (int row = 0; row < kScreenRows; ++row) {
    for (int col = 0; col < kScreenCols; ++col) {
      if (!(a.At(row, col) == b.At(row, col))) {
        ADD_FAILURE() << "differs at " << row << "," << col;
        return false;
      }
    }
  }
  return true;
}

constexpr int kTitleRow = 1, kTitleCol = 3;
constexpr std::string_view kPrintersTitle = " PRINTERS  ::: [Esc] to leave ";
constexpr std::string_view kJobsTitle = " PRINT JOBS  ::: [Esc] to leave ";
constexpr int kAnswerRow = 4, kNoteRow = 18;

// The list's answer without a scheduler (or without the library).
bool SaysPrintingGoesOn(const TextScreen& s) {
  return Text(s, kAnswerRow, 2, 72).find("printing goes on to devices and files") !=
         std::string::npos;
}

TEST(PrintersScreen, TheSettingsScreenShowsLInItsEmptyRowAndLOrAClickOpensIt) {
  NoScheduler();
  SettingsScenario s;
  TextScreen settings, byKey, back, byClick, after;
  s.OpenSettings();
  s.host.Capture(settings).Press("l").Capture(byKey).Press("Esc").Capture(back);
  s.host.Click(16, 54).Capture(byClick).Press("Esc").Capture(after).Press("Esc");
  s.QuitAndRun();
  const SettingsRecord d;
  EXPECT_EQ(Text(settings, 16, 54, 11), "L: printers");
  EXPECT_EQ(settings.At(16, 54).attr, d.HIGHLITE());
  EXPECT_EQ(settings.At(16, 55).attr, d.MARK());
  // The rest of its row stays empty inside the frame.
  EXPECT_EQ(Text(settings, 16, 2, 52), std::string(52, ' '));
  EXPECT_EQ(Text(settings, 16, 65, 7), std::string(7, ' '));
  for (const TextScreen* opened : {&byKey, &byClick}) {
    EXPECT_EQ(Text(*opened, kTitleRow, kTitleCol, static_cast<int>(kPrintersTitle.size())),
              kPrintersTitle);
    EXPECT_TRUE(SaysPrintingGoesOn(*opened)) << Text(*opened, kAnswerRow, 0, 80);
  }
  EXPECT_TRUE(SameCells(settings, back));
  EXPECT_TRUE(SameCells(settings, after));
  // Looking changes no setting.
  EXPECT_EQ(s.Stored(), SettingsScenario::Unchanged());
  EXPECT_FALSE(s.tree.Exists(kPrinterChoicesFile));
}

TEST(PrintersScreen, AltLAndAltJOnTheFileListOpenTheScreensAndEscGivesTheListBack) {
  NoScheduler();
  Scenario s;
  s.tree.File("a.txt", "text");
  TextScreen list, printers, jobs, fromPrinters, back1, back2;
  s.host.Press("x").Capture(list);
  s.host.Press("Alt-L").Capture(printers).Press("j").Capture(fromPrinters).Press("Esc");
  s.host.Press("Esc").Capture(back1);
  s.host.Press("Alt-J").Capture(jobs).Press("Esc").Capture(back2);
  s.Run();
  EXPECT_EQ(Text(printers, kTitleRow, kTitleCol, static_cast<int>(kPrintersTitle.size())),
            kPrintersTitle);
  EXPECT_TRUE(SaysPrintingGoesOn(printers));
  for (const TextScreen* j : {&jobs, &fromPrinters}) {
    EXPECT_EQ(Text(*j, kTitleRow, kTitleCol, static_cast<int>(kJobsTitle.size())), kJobsTitle);
    const std::string answer = Text(*j, kAnswerRow, 2, 40);
    EXPECT_TRUE(answer.starts_with("No CUPS scheduler answers.") ||
                answer.starts_with("CUPS is not installed"))
        << answer;
  }
  EXPECT_TRUE(SameCells(list, back1));
  EXPECT_TRUE(SameCells(list, back2));
}

TEST(PrintersScreen, TheChoicesFileConnectsThePortsAtStartAndABadLineIsOnlyNoted) {
  NoScheduler();
  const std::string choices = "lpt1 office pdf\nlpt9 office raw\nlpt2 matrix raw\n";
  Scenario s;
  s.tree.File(std::string(kPrinterChoicesFile), choices);
  TextScreen printers;
  s.host.Press("x").Press("Alt-L").Capture(printers).Press("Esc");
  s.Run();
  const std::string note = "Left out of printers.cfg, line 2: lpt9 office raw";
  EXPECT_EQ(Text(printers, kNoteRow, 2, static_cast<int>(note.size())), note);
  const PrinterChannel& lpt1 = s.program->dos().PortChannel(0);
  EXPECT_EQ(lpt1.kind, PrinterChannel::Kind::PdfQueue);
  EXPECT_EQ(lpt1.target, "office");
  EXPECT_EQ(s.program->dos().PortChannel(1).kind, PrinterChannel::Kind::CupsQueue);
  // Nothing was chosen: the file stays as it was, its bad line too.
  EXPECT_EQ(s.tree.Read(kPrinterChoicesFile), choices);
}

TEST(PrintersScreen, CorvLptWinsOverTheChoicesFile) {
  NoScheduler();
  Scenario s;
  s.tree.File(std::string(kPrinterChoicesFile), "lpt1 office pdf\nlpt2 matrix raw\n");
  DosConfig config = s.tree.Config();
  config.printers[0] = DosConfig::ParsePrinterChannel("pdffile:/tmp/elsewhere.pdf");
  config.printerSetByEnvironment[0] = true;
  s.program = std::make_unique<Program>(s.host, config);
  s.host.Press("x");
  s.Run();
  EXPECT_EQ(s.program->dos().PortChannel(0).kind, PrinterChannel::Kind::PdfFile);
  EXPECT_EQ(s.program->dos().PortChannel(1).target, "matrix");
}

}  // namespace
}  // namespace corv
