// The printer service and the CUPS channels' reports against a real CUPS
// daemon. tests/platform/cups_test.sh starts a private one with a raw queue,
// a queue that takes application/pdf through a PPD, a stopped one with a
// reason and one that rejects jobs, and runs these with CORV_CUPS_TEST=1.
#include <cups/cups.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "dos_fixture.h"
#include "support/cups_job_attribute.h"
#include "platform/printing/printer_service.h"

namespace corv {
namespace {

// Exercises the printer service and the printer channels against a running CUPS daemon, with queue
// names taken from the environment or a fallback. Jobs go out through the fixture's Dos object;
// TakeSentJob then gives the job's id, by which its attributes are read back from the scheduler.
// When a job fails, LastPrinterTrouble holds the reason. Queue listing, job listing and cancelling
// go through Printers(). One test stands outside the fixture because it needs the daemon stopped.
std::string Env(const char* name, const char* fallback) {
  const char* v = std::getenv(name);
  return v != nullptr ? v : fallback;
}

using testing::JobAttribute;

// Shares the queue names and the way of printing one job. A test must call StartWith before
// PrintJob, which works through dos.
class PrinterServiceCups : public DosTest {
 protected:
  void SetUp() override {
    // Skipping in SetUp also keeps the test body from running, so without a daemon no test here
    // sends a job.
    if (std::getenv("CORV_CUPS_TEST") == nullptr) {
      GTEST_SKIP() << "needs a CUPS daemon: run tests/platform/cups_test.sh";
    }
    raw = Env("CORV_CUPS_QUEUE", "testraw");
    pdf = Env("CORV_CUPS_PDFQ", "pdfq");
    stopped = Env("CORV_CUPS_DISABLED", "disabled");
    rejecting = Env("CORV_CUPS_REJECTING", "rejecting");
  }


  // One job: opened, named, written, closed.
  DosResult<void> PrintJob(std::string_view device, const std::string& bytes,
                           std::string_view title = {}) {
    auto h = dos->Open(device, OpenMode::Write);
    if (!h) {
      return Fail(h.error());
    }
    // The name is given before the first write, because a raw job's start codes are held until the
    // name is known.
    if (!title.empty()) {
      dos->NameJob(*h, title);
    }
    // After a failed write the handle is still closed, but the result of that close is dropped so
    // that the caller gets the write's own error.
    if (auto n = dos->Write(*h, Bytes(bytes)); !n) {
      (void)dos->Close(*h);
      return Fail(n.error());
    }
    // The result of closing counts as the job's result, so a failure that shows only at the end
    // still reaches the caller.
    return dos->Close(*h);
  }

  std::string raw, pdf, stopped, rejecting;
};

// Matches the whole name, so looking for a queue never finds one of its instances. The pointer
// leads into the given list and is good only while that list lives unchanged; null means no such
// name.
const Destination* Named(const std::vector<Destination>& list, const std::string& name) {
  const auto it = std::find_if(list.begin(), list.end(), [&](const Destination& d) { return d.name == name; });
  return it == list.end() ? nullptr : &*it;
}

TEST_F(PrinterServiceCups, TheDestinationsInTheSchedulersWords) {
  Dos& d = StartWith({});
  auto list = d.Printers().Destinations();
  ASSERT_TRUE(list) << list.error().Words();
  EXPECT_TRUE(std::is_sorted(list->begin(), list->end(),
                             [](const Destination& a, const Destination& b) { return a.name < b.name; }));
  struct Expect {
    std::string name;
    bool isDefault, accepting, raw, takesPdf;
    PrinterState state;
    SendAs sendAs;
  };
  // State and accepting are independent: the stopped queue still accepts jobs, while the rejecting
  // one is idle. Raw queues default to SendAs::Raw even though they also count as taking PDF.
  const Expect expected[] = {
      {raw, true, true, true, true, PrinterState::Idle, SendAs::Raw},  // a raw queue takes anything
      {pdf, false, true, false, true, PrinterState::Idle, SendAs::Pdf},
      {stopped, false, true, true, true, PrinterState::Stopped, SendAs::Raw},
      {rejecting, false, false, true, true, PrinterState::Idle, SendAs::Raw},
  };
  for (const Expect& e : expected) {
    const Destination* dest = Named(*list, e.name);
    // Ends the test on a missing queue, before the pointer is used.
    ASSERT_NE(dest, nullptr) << e.name;
    EXPECT_EQ(dest->isDefault, e.isDefault) << e.name;
    EXPECT_EQ(dest->accepting, e.accepting) << e.name;
    EXPECT_EQ(dest->raw, e.raw) << e.name;
    EXPECT_EQ(dest->takesPdf, e.takesPdf) << e.name;
    EXPECT_EQ(dest->state, e.state) << e.name;
    EXPECT_EQ(dest->DefaultSendAs(), e.sendAs) << e.name;
  }
  // The loop has already asserted that each expected name is present, so these lookups are used
  // without a null check.
  const Destination* p = Named(*list, pdf);
  EXPECT_EQ(p->description, "Office PDF");
  EXPECT_EQ(p->location, "Room 4");
  EXPECT_EQ(p->makeAndModel, "PDF Test Printer");
  const Destination* s = Named(*list, stopped);
  EXPECT_EQ(s->reasons, std::vector<std::string>{"paused"});
  EXPECT_EQ(s->stateMessage, "paper jam");
  EXPECT_EQ(StateWords(s->state), "stopped");
  EXPECT_EQ(Named(*list, raw)->description, "");  // a raw queue has no make and model to show
}

TEST_F(PrinterServiceCups, APdfJobCarriesItsOptionsAndTheFilesNameAndIsReportedSent) {
  PrinterChannel channel = DosConfig::ParsePrinterChannel("pdf:" + pdf);
  channel.options = PdfJobOptions{Sides::LongEdge, 2, MediaChoice::Letter};
  // The first channel becomes LPT1 and the second LPT2, so one Dos object serves both the PDF job
  // and the raw one.
  Dos& d = StartWith(channel, DosConfig::ParsePrinterChannel("cups:" + raw));
  const std::string document = "%PDF-1.5\n% pages\ntrailer\n%%EOF\n";
  ASSERT_TRUE(PrintJob("LPT1", document, "Meeting notes.txt"));
  // Taking the job also clears it, so it is kept in a local for its id; the second call below
  // finds nothing.
  const auto sent = d.TakeSentJob();
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->printer, pdf);
  EXPECT_FALSE(d.TakeSentJob()) << "a job is reported once";
  // Asked of the scheduler by job id, so these checks cover what CUPS received and not just what
  // was configured. LongEdge, for instance, must arrive as two-sided-long-edge.
  EXPECT_EQ(JobAttribute(sent->id, "sides"), "two-sided-long-edge");
  EXPECT_EQ(JobAttribute(sent->id, "number-up"), "2");
  EXPECT_EQ(JobAttribute(sent->id, "media"), "na_letter_8.5x11in");
  EXPECT_EQ(d.PaperSize(Handle{0}), Paper::A4);  // no such handle: the configured paper
  EXPECT_EQ(JobAttribute(sent->id, "job-name"), "Meeting notes.txt");
  // A raw job takes none of them; its start codes wait for its name.
  ASSERT_TRUE(PrintJob("LPT2", "\x1B@ raw bytes\r\n", "a.txt"));
  const auto rawJob = d.TakeSentJob();
  ASSERT_TRUE(rawJob);
  EXPECT_EQ(JobAttribute(rawJob->id, "job-name"), "a.txt");
  EXPECT_EQ(JobAttribute(rawJob->id, "number-up"), "");
  EXPECT_EQ(JobAttribute(rawJob->id, "sides"), "");
}

TEST_F(PrinterServiceCups, EachReasonAPrinterIsNotReady) {
  using Kind = PrinterTrouble::Kind;
  struct Case {
    std::string channel;
    Kind kind;
    std::string words;  // what follows " Printer not ready. Press a key"
  };
  const Case cases[] = {
      {"cups:no-such-queue", Kind::NoSuchPrinter, "no such printer: no-such-queue"},
      {"cups:" + stopped, Kind::Stopped, "the printer is stopped: paper jam"},
      {"pdf:" + rejecting, Kind::NotAccepting, "not accepting jobs: out of paper"},
      {"none", Kind::NotConnected, "no printer is connected to this port"},
  };
  for (const Case& c : cases) {
    Dos& d = StartWith(DosConfig::ParsePrinterChannel(c.channel));
    // The failure may come from opening, writing or closing; PrintJob folds them into one result,
    // and the reason is read separately.
    EXPECT_FALSE(PrintJob("LPT1", "text\r\n"));
    EXPECT_EQ(d.LastPrinterTrouble().kind, c.kind) << c.channel;
    EXPECT_EQ(d.LastPrinterTrouble().Words(), c.words) << c.channel;
    EXPECT_FALSE(d.TakeSentJob());
  }
  // A job the printer fails: aborted, with the scheduler's own words.
  Dos& d = StartWith(DosConfig::ParsePrinterChannel("cups:" + Env("CORV_CUPS_FAILING", "failing")));
  EXPECT_FALSE(PrintJob("LPT1", "cannot be delivered\r\n", "a.txt"));
  EXPECT_EQ(d.LastPrinterTrouble().kind, Kind::JobAborted);
  // Only the start is compared, since the rest is the scheduler's own wording.
  EXPECT_TRUE(d.LastPrinterTrouble().Words().starts_with("the job was aborted"));
  // A later open that works clears the reason.
  StartWith(DosConfig::ParsePrinterChannel("cups:" + raw));
  ASSERT_TRUE(PrintJob("LPT1", "fine\r\n"));
  // Read through dos because d was bound before StartWith was called again for the raw queue.
  EXPECT_EQ(dos->LastPrinterTrouble().kind, Kind::None);
}

TEST_F(PrinterServiceCups, JobsComeNewestFirstAndAHeldJobIsCancelled) {
  Dos& d = StartWith(DosConfig::ParsePrinterChannel("cups:" + raw));
  ASSERT_TRUE(PrintJob("LPT1", "first\r\n", "first.txt"));
  // The id is kept to find this job in the list later and to try cancelling it once it is
  // finished.
  const int first = d.TakeSentJob()->id;
  // A job held from outside, as `lp -H hold` makes one.
  tree.File("held.txt", "held back\n");
  const std::string held = tree.Path("held.txt").string();
  // The hold keeps the job from printing, so it is still there to be cancelled. It is submitted
  // last, which puts it at the front of the list.
  const std::string command = "lp -d " + raw + " -H hold -t held.txt " + held + " >/dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
  auto jobs = d.Printers().Jobs();
  ASSERT_TRUE(jobs);
  // At least two, not exactly two: jobs from other tests may be listed as well, which is why the
  // first job is looked up by id.
  ASSERT_GE(jobs->size(), 2u);
  EXPECT_TRUE(std::is_sorted(jobs->begin(), jobs->end(),
                             [](const QueueJob& a, const QueueJob& b) { return a.id > b.id; }));
  const QueueJob& newest = jobs->front();
  EXPECT_EQ(newest.title, "held.txt");
  EXPECT_EQ(newest.printer, raw);
  EXPECT_EQ(newest.state, JobState::Held);
  EXPECT_GT(newest.created.date.year, 2000);
  const auto firstJob = std::find_if(jobs->begin(), jobs->end(), [&](const QueueJob& j) { return j.id == first; });
  ASSERT_NE(firstJob, jobs->end());
  EXPECT_EQ(firstJob->state, JobState::Completed);
  EXPECT_EQ(firstJob->title, "first.txt");

  // newest refers into the current list, so its id has to be used before the assignment below
  // replaces that list.
  ASSERT_TRUE(d.Printers().Cancel(newest.id));
  jobs = d.Printers().Jobs();
  ASSERT_TRUE(jobs);
  // Cancelling does not remove the job from the list; it keeps its id and so its place at the
  // front.
  EXPECT_EQ(jobs->front().state, JobState::Cancelled);
  // A finished job cannot be cancelled: the scheduler's refusal in words.
  const auto again = d.Printers().Cancel(first);
  ASSERT_FALSE(again);
  EXPECT_EQ(again.error().kind, PrinterTrouble::Kind::JobRefused);
  EXPECT_FALSE(again.error().detail.empty());
}

// Run by the script after it has stopped the daemon.
TEST(PrinterServiceStopped, NoSchedulerIsSaidSoEverywhere) {
  // Has a variable of its own, since these checks hold only with the daemon down and the fixture's
  // tests need it running.
  if (std::getenv("CORV_CUPS_STOPPED") == nullptr) {
    GTEST_SKIP() << "needs a stopped CUPS daemon: run tests/platform/cups_test.sh";
  }
  // Built by hand in place of the fixture. The tree and host are declared before dos and so
  // outlive it, as locals are destroyed in reverse order.
  TempTree tree;
  HeadlessHost host;
  DosConfig config = tree.Config();
  // Index 0 is LPT1, the device opened below.
  config.printers[0] = DosConfig::ParsePrinterChannel("cups:" + Env("CORV_CUPS_QUEUE", "testraw"));
  Dos dos(config, host);
  EXPECT_EQ(dos.Printers().Destinations().error().kind, PrinterTrouble::Kind::NoScheduler);
  EXPECT_EQ(dos.Printers().Jobs().error().kind, PrinterTrouble::Kind::NoScheduler);
  EXPECT_EQ(dos.Printers().Cancel(1).error().kind, PrinterTrouble::Kind::NoScheduler);
  // Opening already fails here, before anything is written.
  EXPECT_FALSE(dos.Open("LPT1", OpenMode::Write));
  EXPECT_EQ(dos.LastPrinterTrouble().Words(), "the CUPS scheduler does not answer");
}

TEST_F(PrinterServiceCups, WhatEachPrinterOffersItsInstancesAndTheDefaultLpoptionsNames) {
  const std::string onesided = Env("CORV_CUPS_ONESIDED", "onesided");
  const std::string wide = raw + "/wide";
  // The first command saves the option under the instance, and the second makes that instance the
  // user's default, which the isDefault checks below rely on.
  ASSERT_EQ(std::system(("lpoptions -p " + wide + " -o cpi=17 >/dev/null").c_str()), 0);
  ASSERT_EQ(std::system(("lpoptions -d " + wide + " >/dev/null").c_str()), 0);
  Dos& d = StartWith({});
  // Fetched while the instance still exists; the list keeps its entries after lpoptions -x removes
  // it.
  auto list = d.Printers().Destinations();
  // The user's file as it was (in the daemon's own home), for every later test.
  EXPECT_EQ(std::system(("lpoptions -x " + wide + " >/dev/null").c_str()), 0);
  ASSERT_TRUE(list) << list.error().Words();
  const auto at = [&](const std::string& name) {
    return std::find_if(list->begin(), list->end(), [&](const Destination& x) { return x.name == name; });
  };
  ASSERT_NE(at(wide), list->end());
  // The queue's name is a prefix of the instance's, so it sorts first: testraw, then testraw/wide.
  EXPECT_EQ(at(wide), at(raw) + 1) << "an instance comes after its queue";
  EXPECT_TRUE(at(wide)->isDefault);
  // The default belongs to one entry only: with the instance chosen, the queue itself no longer
  // carries the mark.
  EXPECT_FALSE(at(raw)->isDefault);
  EXPECT_EQ(at(wide)->instanceOptions, (std::vector<std::pair<std::string, std::string>>{{"cpi", "17"}}));
  EXPECT_EQ(at(wide)->description, "instance of " + raw + ": cpi=17");

  ASSERT_NE(at(pdf), list->end());
  EXPECT_EQ(at(pdf)->offers.sides,
            (std::vector<std::string>{"one-sided", "two-sided-long-edge", "two-sided-short-edge"}));
  EXPECT_EQ(at(pdf)->offers.media, (std::vector<std::string>{"iso_a4_210x297mm", "na_letter_8.5x11in"}));
  EXPECT_TRUE(at(pdf)->offers.OffersNumberUp(4));
  ASSERT_NE(at(onesided), list->end());
  EXPECT_EQ(at(onesided)->offers.sides, std::vector<std::string>{"one-sided"});
  // False means this queue does list its media and Letter is not among them, as an empty list
  // would rule nothing out.
  EXPECT_FALSE(at(onesided)->offers.Offers(MediaChoice::Letter));
}

}  // namespace
}  // namespace corv
