// The printers and jobs screens in the whole program against a real CUPS
// daemon (tests/platform/cups_test.sh starts it and runs these with
// CORV_CUPS_TEST=1): connecting the PDF queue, switching it, its options,
// all kept for the next run; "Job N sent"; a job's life on the jobs screen;
// cancelling a held job; and each reason a printer is not ready.
#include <cups/cups.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "platform/printing/printer_choices.h"
#include "support/cups_job_attribute.h"
#include "support/scenario.h"

namespace corv {
namespace {

using testing::JobAttribute;
using testing::Scenario;
using testing::Text;

std::string Env(const char* name, const char* fallback) {
  const char* v = std::getenv(name);
  return v != nullptr ? v : fallback;
}

bool CupsHere() { return std::getenv("CORV_CUPS_TEST") != nullptr; }

// The newest job of the scheduler.
cups_job_t Newest(int& count) {
  cups_job_t* jobs = nullptr;
  count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, nullptr, 0, CUPS_WHICHJOBS_ALL);
  cups_job_t newest{};
  for (int i = 0; i < count; ++i) {
    if (jobs[i].id > newest.id) {
      newest = jobs[i];
      newest.dest = newest.title = newest.user = newest.format = nullptr;
    }
  }
  cupsFreeJobs(count, jobs);
  return newest;
}

void WaitForState(int jobId, ipp_jstate_t state) {
  for (int i = 0; i < 200; ++i) {
    int count = 0;
    cups_job_t* jobs = nullptr;
    count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, nullptr, 0, CUPS_WHICHJOBS_ALL);
    bool reached = false;
    for (int j = 0; j < count; ++j) {
      reached = reached || (jobs[j].id == jobId && jobs[j].state == state);
    }
    cupsFreeJobs(count, jobs);
    if (reached) {
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  ADD_FAILURE() << "job " << jobId << " never reached state " << state;
}

// A held job of the raw queue, made from outside as `lp -H hold` does.
int HeldJob(const Scenario& s) {
  const std::string command = "lp -d " + Env("CORV_CUPS_QUEUE", "testraw") + " -H hold -t held.txt " +
                              s.tree.Path("a.txt").string() + " >/dev/null";
  EXPECT_EQ(std::system(command.c_str()), 0);
  int count = 0;
  return Newest(count).id;
}

// Moves the bar of the printers screen down to `queue` ("office", or
// "office/wide" for an instance): the list is in name order, each queue's
// instances after it.
void BarTo(HeadlessHost& host, const std::string& queue) {
  cups_dest_t* dests = nullptr;
  const int n = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
  std::vector<std::pair<std::string, std::string>> names;
  for (int i = 0; i < n; ++i) {
    names.emplace_back(dests[i].name, dests[i].instance != nullptr ? "/" + std::string(dests[i].instance) : "");
  }
  cupsFreeDests(n, dests);
  std::sort(names.begin(), names.end());
  for (const auto& [name, instance] : names) {
    if (name + instance == queue) {
      return;
    }
    host.Press("Down");
  }
  ADD_FAILURE() << "no queue " << queue;
}

constexpr int kListTop = 3, kSendsCol = 54, kPortCol = 61, kNoteRow = 18;

TEST(PrintersCups, AConnectedPdfQueuePrintsWithItsOptionsAndIsKeptForTheNextRun) {
  if (!CupsHere()) {
    GTEST_SKIP() << "needs a CUPS daemon: run tests/platform/cups_test.sh";
  }
  const std::string pdfq = Env("CORV_CUPS_PDFQ", "pdfq");
  Scenario s;
  s.tree.File("a.txt", "Dear Ann,\nthe pages arrive.\n");
  TextScreen connected, switched, status;
  s.host.Press("x").Press("Alt-L");
  BarTo(s.host, pdfq);
  s.host.Press("1").Capture(connected);
  s.host.Press("k").Press("k").Capture(switched);  // raw, and PDF again
  // Two-sided on the long edge, 2 a sheet, Letter (the printer's paper, A4, Letter).
  s.host.Press("t").Press("n").Press("p").Press("p").Press("Esc");
  s.host.Press("p").Press("p").Press("Enter").Capture(status).Press("Down");
  s.host.Press("Esc").Press("y");
  s.Run();
  EXPECT_NE(Text(connected, kNoteRow, 2, 60).find("Lpt1 prints to " + pdfq + " as PDF pages."),
            std::string::npos)
      << Text(connected, kNoteRow, 0, 80);
  int row = -1;
  for (int r = kListTop; r < kListTop + 10; ++r) {
    if (Text(connected, r, 3, static_cast<int>(pdfq.size())) == pdfq) {
      row = r;
    }
  }
  ASSERT_GE(row, 0);
  EXPECT_EQ(Text(connected, row, kSendsCol, 3), "PDF");
  EXPECT_EQ(Text(connected, row, kPortCol, 4), "Lpt1");
  EXPECT_EQ(Text(switched, row, kSendsCol, 3), "PDF");

  int count = 0;
  const cups_job_t job = Newest(count);
  const std::string sent = "Job " + std::to_string(job.id) + " sent to " + pdfq;
  EXPECT_EQ(Text(status, 0, 22, static_cast<int>(sent.size())), sent);
  EXPECT_EQ(JobAttribute(job.id, "sides") + " " + JobAttribute(job.id, "number-up") + " " +
                JobAttribute(job.id, "media"),
            "two-sided-long-edge 2 na_letter_8.5x11in");
  // The file's choices are kept, and the next run connects LPT1 again.
  const PrinterChoices kept = PrinterChoices::Parse(s.tree.Read(kPrinterChoicesFile));
  ASSERT_TRUE(kept.ports[0]);
  EXPECT_EQ(*kept.ports[0], (PortConnection{pdfq, SendAs::Pdf}));
  ASSERT_NE(kept.Find(pdfq), nullptr);
  EXPECT_EQ(kept.Find(pdfq)->options, (PdfJobOptions{Sides::LongEdge, 2, MediaChoice::Letter}));
  // The pages are drawn on the paper chosen for the printer, not the
  // run's own (A4).
  std::ifstream pdfFile(Env("CORV_CUPS_PDF_OUT", ""), std::ios::binary);
  const std::string document(std::istreambuf_iterator<char>(pdfFile), {});
  EXPECT_TRUE(document.starts_with("%PDF-"));
  EXPECT_NE(document.find("/MediaBox [ 0 0 612 792 ]"), std::string::npos);

  HeadlessHost again;
  Program next(again, s.tree.Config());
  again.Press("x");
  next.Run();
  EXPECT_EQ(next.dos().PortChannel(0).kind, PrinterChannel::Kind::PdfQueue);
  EXPECT_EQ(next.dos().PortChannel(0).target, pdfq);
  EXPECT_EQ(next.dos().PortChannel(0).options.numberUp, 2);
}

std::string Trimmed(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// A job's row on the jobs screen: its title and state ("held.txt held").
std::string JobRow(const TextScreen& screen, int jobId) {
  const std::string id = std::to_string(jobId);
  for (int r = kListTop; r < kListTop + 16; ++r) {
    if (Text(screen, r, 9 - static_cast<int>(id.size()), static_cast<int>(id.size())) == id) {
      return Trimmed(Text(screen, r, 29, 18)) + " " + Trimmed(Text(screen, r, 55, 11));
    }
  }
  return {};
}

TEST(PrintersCups, TheJobsScreenFollowsAJobToCompletedAndCCancelsAHeldOne) {
  if (!CupsHere()) {
    GTEST_SKIP() << "needs a CUPS daemon: run tests/platform/cups_test.sh";
  }
  Scenario s;
  s.tree.File("a.txt", "text\n");
  const int resumed = HeldJob(s);
  TextScreen held, done, beforeCancel, cancelled;
  s.host.Press("x").Press("Alt-J").Capture(held);
  // Let the job go from outside; a second later the screen shows its end.
  s.host.Look([&](const Pc&) {
    const std::string command = "lp -i " + std::to_string(resumed) + " -H resume >/dev/null";
    EXPECT_EQ(std::system(command.c_str()), 0);
    WaitForState(resumed, IPP_JSTATE_COMPLETED);
    DosDateTime now = s.host.Now();
    now.time.second = static_cast<uint8_t>((now.time.second + 2) % 60);
    now.time.minute = static_cast<uint8_t>(now.time.minute + (now.time.second < 2 ? 1 : 0));
    s.host.SetClock(now);
  });
  s.host.Press("x").Capture(done).Press("Esc");
  int cancelledId = 0;
  s.host.Look([&](const Pc&) { cancelledId = HeldJob(s); });
  s.host.Press("Alt-J").Capture(beforeCancel).Press("c").Capture(cancelled).Press("Esc");
  s.Run();
  EXPECT_EQ(JobRow(held, resumed), "held.txt held");
  EXPECT_EQ(JobRow(done, resumed), "held.txt completed");
  EXPECT_EQ(JobRow(beforeCancel, cancelledId), "held.txt held");
  EXPECT_EQ(JobRow(cancelled, cancelledId), "held.txt cancelled");
  const std::string result = "Job " + std::to_string(cancelledId) + " cancelled.";
  EXPECT_EQ(Text(cancelled, 20, 2, static_cast<int>(result.size())), result);
}

TEST(PrintersCups, EachReasonFollowsPrinterNotReadyOnItsRow) {
  if (!CupsHere()) {
    GTEST_SKIP() << "needs a CUPS daemon: run tests/platform/cups_test.sh";
  }
  struct Case {
    std::string channel, reason;
  };
  const Case cases[] = {
      {"cups:nosuch", "(no such printer: nosuch)"},
      {"cups:" + Env("CORV_CUPS_DISABLED", "disabled"), "(the printer is stopped: paper jam)"},
      {"pdf:" + Env("CORV_CUPS_REJECTING", "rejecting"),
       "(not accepting jobs: out of paper)"},
  };
  for (const Case& c : cases) {
    Scenario s;
    s.tree.File("a.txt", "text\n");
    DosConfig config = s.tree.Config();
    config.printers[0] = DosConfig::ParsePrinterChannel(c.channel);
    config.printerSetByEnvironment[0] = true;
    s.program = std::make_unique<Program>(s.host, config);
    TextScreen alert;
    // The device cannot be opened: the alert comes before any confirm box.
    s.host.Press("x").Press("p").Press("p").Capture(alert).Press("x");
    s.Run();
    const std::string line = " Printer not ready. Press a key  " + c.reason;
    EXPECT_EQ(Text(alert, 2, 2, static_cast<int>(line.size())), line) << c.channel;
  }
}

// The options of the last job, as the scheduler keeps them.
std::string LastJobOptions() {
  int count = 0;
  const int id = Newest(count).id;
  return JobAttribute(id, "sides") + " " + JobAttribute(id, "number-up") + " " + JobAttribute(id, "media");
}

TEST(PrintersCups, TheKeptOptionsGoWithAJobToTheQueueCorvlpt1Names) {
  if (!CupsHere()) {
    GTEST_SKIP() << "needs a CUPS daemon: run tests/platform/cups_test.sh";
  }
  const std::string pdfq = Env("CORV_CUPS_PDFQ", "pdfq");
  // "cups:" follows the printer's kept way of sending, "pdf:" sends PDF.
  for (const std::string& channel : {"pdf:" + pdfq, "cups:" + pdfq}) {
    Scenario s;
    s.tree.File("a.txt", "Dear Ann,\n");
    s.tree.File(kPrinterChoicesFile, "printer " + pdfq + " pdf sides=two-sided-short-edge number-up=4 media=a4\n");
    DosConfig config = s.tree.Config();
    config.printers[0] = DosConfig::ParsePrinterChannel(channel);
    config.printerSetByEnvironment[0] = true;
    s.program = std::make_unique<Program>(s.host, config);
    TextScreen status;
    s.host.Press("x").Press("p").Press("p").Press("Enter").Capture(status).Press("Down");
    s.host.Press("Esc").Press("y");
    s.Run();
    int count = 0;
    const std::string sent = "Job " + std::to_string(Newest(count).id) + " sent to " + pdfq;
    EXPECT_EQ(Text(status, 0, 22, static_cast<int>(sent.size())), sent) << channel;
    EXPECT_EQ(LastJobOptions(), "two-sided-short-edge 4 iso_a4_210x297mm") << channel;
  }
}

// The page view asks the queue a Print goes to how it is sent: kept as PDF
// (drawn pages) it shows the characters CP437 lacks as themselves, kept raw
// the printer's bytes, a '¿' for each.
TEST(PrintersCups, ThePageViewShowsWhatTheQueuesWayOfSendingPrints) {
  if (!CupsHere()) {
    GTEST_SKIP() << "needs a CUPS daemon: run tests/platform/cups_test.sh";
  }
  const std::string pdfq = Env("CORV_CUPS_PDFQ", "pdfq");
  const std::string line = "\xCE\x91\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1 \xE2\x82\xAC 5 \xE2\x80\xA6";
  struct Way {
    std::string kept;
    std::string shown;
  };
  for (const Way& way : {Way{"pdf", line}, Way{"raw", "\xC2\xBF\xC2\xBF\xC2\xBF\xC2\xBF\xCE\xB1 \xC2\xBF 5 \xC2\xBF"}}) {
    SCOPED_TRACE(way.kept);
    Scenario s;
    s.tree.File("a.txt", "Dear Ann, " + line + "\n");
    s.tree.File(kPrinterChoicesFile, "printer " + pdfq + " " + way.kept + "\n");
    DosConfig config = s.tree.Config();
    config.printers[0] = DosConfig::ParsePrinterChannel("cups:" + pdfq);
    config.printerSetByEnvironment[0] = true;
    s.program = std::make_unique<Program>(s.host, config);
    TextScreen view;
    s.host.Press("x").Press("Alt-V").Capture(view).Press("Esc").Press("Esc").Press("y");
    s.Run();
    std::string rows;
    for (int row = 0; row < 24; ++row) {
      rows += ShownText(view, row, 0, 80) + "\n";
    }
    EXPECT_NE(rows.find("Dear Ann, " + way.shown + " "), std::string::npos) << rows;
  }
}

TEST(PrintersCups, AChoiceThePrinterDoesNotOfferIsNotTakenAndAKeptOneIsLeftOut) {
  if (!CupsHere()) {
    GTEST_SKIP() << "needs a CUPS daemon: run tests/platform/cups_test.sh";
  }
  const std::string onesided = Env("CORV_CUPS_ONESIDED", "onesided");
  Scenario s;
  s.tree.File("a.txt", "text\n");
  s.tree.File(kPrinterChoicesFile, "printer " + onesided + " pdf sides=two-sided-long-edge number-up=2 media=letter\n");
  TextScreen opened, sides, a4, paper, pages;
  s.host.Press("x").Press("Alt-L").Capture(opened);
  BarTo(s.host, onesided);
  s.host.Press("t").Capture(sides).Press("p").Capture(a4).Press("p").Capture(paper);
  s.host.Press("n").Capture(pages).Press("Esc");
  s.host.Press("Esc").Press("y");
  s.Run();
  EXPECT_EQ(Trimmed(Text(opened, kNoteRow, 2, 76)), onesided + " does not offer two-sided, long edge: left out.");
  EXPECT_EQ(Trimmed(Text(sides, kNoteRow, 2, 76)), "Two-sided printing is not offered by this printer.");
  // The paper goes to A4, then past Letter back to the printer's own;
  // pages per sheet from 2 to 4.
  constexpr int kSentAsRow = 17, kSentAsCol = 16;
  EXPECT_EQ(Trimmed(Text(a4, kSentAsRow, kSentAsCol, 62)), "PDF pages: one-sided, 2 pages per sheet, A4");
  EXPECT_EQ(Trimmed(Text(paper, kSentAsRow, kSentAsCol, 62)),
            "PDF pages: one-sided, 2 pages per sheet, the printer's paper");
  EXPECT_EQ(Trimmed(Text(pages, kSentAsRow, kSentAsCol, 62)),
            "PDF pages: one-sided, 4 pages per sheet, the printer's paper");
  const PrinterChoices kept = PrinterChoices::Parse(s.tree.Read(kPrinterChoicesFile));
  ASSERT_NE(kept.Find(onesided), nullptr);
  EXPECT_EQ(kept.Find(onesided)->options, (PdfJobOptions{Sides::OneSided, 4, MediaChoice::PrinterDefault}));
}

TEST(PrintersCups, TheJobsScreenShowsSizeAndWhyAndRReleasesAHeldJob) {
  if (!CupsHere()) {
    GTEST_SKIP() << "needs a CUPS daemon: run tests/platform/cups_test.sh";
  }
  Scenario s;
  s.tree.File("a.txt", std::string(3000, 'x') + "\n");
  const int held = HeldJob(s);
  TextScreen before, released;
  s.host.Press("x").Press("Alt-J").Capture(before).Press("r").Capture(released).Press("Esc");
  s.Run();
  const std::string id = std::to_string(held);
  int row = -1;
  for (int r = kListTop; r < kListTop + 15; ++r) {
    if (Text(before, r, 9 - static_cast<int>(id.size()), static_cast<int>(id.size())) == id) {
      row = r;
    }
  }
  ASSERT_GE(row, 0);
  EXPECT_EQ(Text(before, row, 48, 5), "   3k");
  EXPECT_EQ(Trimmed(Text(before, 19, 2, 76)), "Why: job-hold-until-specified");
  EXPECT_EQ(Trimmed(Text(released, 20, 2, 76)), "Job " + id + " released.");
  WaitForState(held, IPP_JSTATE_COMPLETED);
}

TEST(PrintersCups, AnInstanceIsListedAndConnectedAndItsJobsCarryItsOptions) {
  if (!CupsHere()) {
    GTEST_SKIP() << "needs a CUPS daemon: run tests/platform/cups_test.sh";
  }
  const std::string wide = Env("CORV_CUPS_QUEUE", "testraw") + "/wide";
  ASSERT_EQ(std::system(("lpoptions -p " + wide + " -o cpi=17 >/dev/null").c_str()), 0);
  Scenario s;
  s.tree.File("a.txt", "text\n");
  TextScreen connected;
  s.host.Press("x").Press("Alt-L");
  BarTo(s.host, wide);
  s.host.Press("1").Capture(connected).Press("Esc");
  s.host.Press("p").Press("p").Press("Enter").Press("Down").Press("Esc").Press("y");
  s.Run();
  // The user's file as it was, for the later tests.
  EXPECT_EQ(std::system(("lpoptions -x " + wide + " >/dev/null").c_str()), 0);
  EXPECT_EQ(Trimmed(Text(connected, kNoteRow, 2, 76)), "Lpt1 prints to " + wide + " as raw bytes.");
  EXPECT_EQ(Trimmed(Text(connected, 14, 16, 62)), "instance of " + Env("CORV_CUPS_QUEUE", "testraw") + ": cpi=17");
  int count = 0;
  EXPECT_EQ(JobAttribute(Newest(count).id, "cpi"), "17");
}

}  // namespace
}  // namespace corv
