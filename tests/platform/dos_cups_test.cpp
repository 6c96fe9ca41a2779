// Printing through a real CUPS daemon. tests/platform/cups_test.sh starts a
// private one with raw queues that write to files and runs these cases with
// CORV_CUPS_TEST=1; without it they are skipped.
#include <cups/cups.h>
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "dos_fixture.h"
#include "platform/printing/printer_service.h"
#include "support/scheduler_awake.h"

namespace corv {
namespace {

std::string EnvOr(const char* name, const char* fallback) {
  const char* v = std::getenv(name);
  return v != nullptr ? v : fallback;
}

std::string FileContent(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The bytes a printer must receive unchanged: every byte value, escape
// codes, CR LF line ends and form feeds.
std::string PrinterStream() {
  std::string s = "\x1B@\x1B(s3B";
  for (int i = 0; i < 256; ++i) {
    s += static_cast<char>(i);
  }
  s += "Line one\r\nLine two\r\n\x0C";
  s += std::string("\x00\x1A\xFF\r\n", 5) + "\x0C";
  return s;
}

int JobCount(const std::string& queue) {
  cups_job_t* jobs = nullptr;
  const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.c_str(), 0, CUPS_WHICHJOBS_ALL);
  cupsFreeJobs(n, jobs);
  return n;
}

bool PrinterOperation(ipp_op_t op, const std::string& queue) {
  ipp_t* request = ippNewRequest(op);
  char uri[HTTP_MAX_URI];
  httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0,
                   "/printers/%s", queue.c_str());
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
  // A connection of its own: the job under test is being sent meanwhile.
  http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 5000, nullptr);
  if (http == nullptr) {
    ippDelete(request);
    return false;
  }
  ippDelete(cupsDoRequest(http, request, "/admin/"));
  httpClose(http);
  return cupsLastError() <= IPP_STATUS_OK_CONFLICTING;
}

class DosCupsTest : public DosTest {
 protected:
  void SetUp() override {
    if (std::getenv("CORV_CUPS_TEST") == nullptr) {
      GTEST_SKIP() << "needs a CUPS daemon: run tests/platform/cups_test.sh";
    }
    queue = EnvOr("CORV_CUPS_QUEUE", "testraw");
    out = EnvOr("CORV_CUPS_OUT", "");
    std::remove(out.c_str());
  }


  // One job in several writes, as the print engine sends it.
  DosResult<void> PrintJob(std::string_view device, const std::string& bytes) {
    auto h = dos->Open(device, OpenMode::Write);
    if (!h) {
      return Fail(h.error());
    }
    for (size_t at = 0; at < bytes.size(); at += 100) {
      auto n = dos->Write(*h, Bytes(std::string_view(bytes).substr(at, 100)));
      if (!n) {
        (void)dos->Close(*h);
        return Fail(n.error());
      }
    }
    return dos->Close(*h);
  }

  std::string queue;
  std::string out;
};

TEST_F(DosCupsTest, BytesArriveUnchangedThroughANamedQueue) {
  StartWith(DosConfig::ParsePrinterChannel("cups:" + queue));
  ASSERT_TRUE(PrintJob("LPT1", PrinterStream()));
  EXPECT_EQ(FileContent(out), PrinterStream());
  // A stream that starts like a compressed file is not unpacked.
  const std::string gzipLike("\x1F\x8B\x08\x00 raw bytes\r\n", 16);
  ASSERT_TRUE(PrintJob("PRN", gzipLike));
  EXPECT_EQ(FileContent(out), gzipLike);
}

TEST_F(DosCupsTest, BytesArriveUnchangedThroughTheDefaultDestination) {
  StartWith(DosConfig::ParsePrinterChannel("cups"));
  ASSERT_TRUE(PrintJob("PRN", PrinterStream()));
  EXPECT_EQ(FileContent(out), PrinterStream());
}

TEST_F(DosCupsTest, OpeningAndClosingWithoutWritingPrintsNothing) {
  Dos& d = StartWith(DosConfig::ParsePrinterChannel("cups:" + queue));
  const int before = JobCount(queue);
  for (int i = 0; i < 3; ++i) {
    auto h = d.Open("LPT1", OpenMode::Write);
    ASSERT_TRUE(h);
    EXPECT_EQ(d.Write(*h, {}), 0u);  // an empty flush is no output either
    EXPECT_TRUE(d.Close(*h));
  }
  EXPECT_EQ(JobCount(queue), before);
}

TEST_F(DosCupsTest, AMissingQueueCannotBeOpened) {
  Dos& d = StartWith(DosConfig::ParsePrinterChannel("cups:no-such-queue"));
  EXPECT_EQ(d.Open("LPT1", OpenMode::Write).error(), DosError::FileNotFound);
}

TEST_F(DosCupsTest, AStoppedOrRefusingQueueIsNotReady) {
  Dos& d = StartWith(DosConfig::ParsePrinterChannel("cups:" + EnvOr("CORV_CUPS_DISABLED", "disabled")),
                     DosConfig::ParsePrinterChannel("cups:" + EnvOr("CORV_CUPS_REJECTING", "rejecting")));
  EXPECT_EQ(d.Open("LPT1", OpenMode::Write).error(), DosError::NotReady);
  EXPECT_EQ(d.Open("LPT2", OpenMode::Write).error(), DosError::NotReady);
}

TEST_F(DosCupsTest, AFailingJobIsReportedAtClose) {
  StartWith(DosConfig::ParsePrinterChannel("cups:" + EnvOr("CORV_CUPS_FAILING", "failing")));
  EXPECT_EQ(PrintJob("LPT1", "this job cannot be delivered\r\n").error(), DosError::WriteFault);
}

// A job whose backend hangs: the close waits for the job's end, asking the
// DOS layer's wait check between its polls; the check's "enough" ends the
// wait at once, the job handed over.
TEST_F(DosCupsTest, TheWaitForAHangingJobEndsWhenTheWaitCheckSaysSo) {
  Dos& d = StartWith(DosConfig::ParsePrinterChannel("cups:" + EnvOr("CORV_CUPS_HANGING", "hanging")));
  int asked = 0;
  d.SetWaitCheck([&asked] { return ++asked == 3; });
  auto h = d.Open("LPT1", OpenMode::Write);
  ASSERT_TRUE(h);
  ASSERT_TRUE(d.Write(*h, Bytes(std::string_view("a job that hangs\r\n"))));
  EXPECT_TRUE(d.Close(*h));
  EXPECT_EQ(asked, 3);
}

TEST_F(DosCupsTest, AJobHeldByAPrinterStoppedMeanwhileIsCancelledAndReported) {
  const std::string held = EnvOr("CORV_CUPS_PAUSABLE", "pausable");
  Dos& d = StartWith(DosConfig::ParsePrinterChannel("cups:" + held));
  auto h = d.Open("LPT1", OpenMode::Write);
  ASSERT_TRUE(h);
  EXPECT_EQ(d.Write(*h, Bytes("held back\r\n")), 11u);
  ASSERT_TRUE(PrinterOperation(IPP_OP_PAUSE_PRINTER, held));
  EXPECT_EQ(d.Close(*h).error(), DosError::NotReady);
  ASSERT_TRUE(PrinterOperation(IPP_OP_RESUME_PRINTER, held));
  cups_job_t* jobs = nullptr;
  const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, held.c_str(), 0, CUPS_WHICHJOBS_ACTIVE);
  cupsFreeJobs(n, jobs);
  EXPECT_EQ(n, 0) << "the reported job must not print later";
}

// The format of the queue's newest job.
std::string LastJobFormat(const std::string& queue) {
  cups_job_t* jobs = nullptr;
  const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.c_str(), 0, CUPS_WHICHJOBS_ALL);
  std::string format;
  int newest = 0;
  for (int i = 0; i < n; ++i) {
    if (jobs[i].id > newest && jobs[i].format != nullptr) {
      newest = jobs[i].id;
      format = jobs[i].format;
    }
  }
  cupsFreeJobs(n, jobs);
  return format;
}

TEST_F(DosCupsTest, APdfChannelSendsOneApplicationPdfDocument) {
  const std::string document = "%PDF-1.5\n% a page or two\ntrailer\n%%EOF\n";
  Dos& d = StartWith(DosConfig::ParsePrinterChannel("pdf:" + queue),
                     DosConfig::ParsePrinterChannel("pdf:"));
  auto h = d.Open("LPT1", OpenMode::Write);
  ASSERT_TRUE(h);
  EXPECT_TRUE(d.TakesPdf(*h));
  ASSERT_TRUE(d.Close(*h));
  ASSERT_TRUE(PrintJob("LPT1", document));
  EXPECT_EQ(FileContent(out), document);
  EXPECT_EQ(LastJobFormat(queue), "application/pdf");
  ASSERT_TRUE(PrintJob("LPT2", document));  // the default destination
  EXPECT_EQ(FileContent(out), document);

  // Printer bytes on their own (a form feed) are no document: no job. A
  // document cut short is cancelled and reported.
  const int before = JobCount(queue);
  ASSERT_TRUE(PrintJob("LPT1", "\x0c"));
  EXPECT_EQ(JobCount(queue), before);
  std::remove(out.c_str());
  EXPECT_EQ(PrintJob("LPT1", document.substr(0, 20)).error(), DosError::WriteFault);
  EXPECT_EQ(FileContent(out), "");
}

// The jobs of `queue` not yet done (pending, held, printing).
int ActiveJobs(const std::string& queue) {
  cups_job_t* jobs = nullptr;
  const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.c_str(), 0, CUPS_WHICHJOBS_ACTIVE);
  cupsFreeJobs(n, jobs);
  return n;
}

// Esc, then Esc in a job to a queue: the job is cancelled before its
// document ends, so nothing of it prints, and it is named as cancelled.
TEST_F(DosCupsTest, AJobTheUserStopsIsCancelledAndPrintsNothing) {
  Dos& d = StartWith(DosConfig::ParsePrinterChannel("cups:" + queue));
  auto h = d.Open("LPT1", OpenMode::Write);
  ASSERT_TRUE(h);
  d.NameJob(*h, "stopped.txt");
  ASSERT_TRUE(d.Write(*h, Bytes("a job the user stops\r\n")));
  EXPECT_TRUE(d.Cancel(*h));
  const std::optional<SentJob> job = d.TakeSentJob();
  ASSERT_TRUE(job);
  EXPECT_TRUE(job->cancelled);
  EXPECT_GT(job->id, 0);
  for (int i = 0; i < 100 && ActiveJobs(queue) > 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_EQ(ActiveJobs(queue), 0) << "the job is gone from the queue";
  EXPECT_FALSE(std::filesystem::exists(out)) << "nothing printed";
}

// A job cancelled from outside (as `cancel` does) while it is sent: the
// scheduler would take the rest and throw it away; the channel asks after
// the job now and then and stops sending, saying why.
TEST_F(DosCupsTest, AJobCancelledFromOutsideIsSentNoFurther) {
  Dos& d = StartWith(DosConfig::ParsePrinterChannel("cups:" + queue));
  auto h = d.Open("LPT1", OpenMode::Write);
  ASSERT_TRUE(h);
  d.NameJob(*h, "long.txt");
  const std::string piece(64 * 1024, 'x');
  ASSERT_TRUE(d.Write(*h, Bytes(piece)));  // the job is made
  const std::string command = "cancel -a " + queue + " >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const auto cancelled = std::chrono::steady_clock::now();
  DosResult<size_t> written = piece.size();
  while (written && std::chrono::steady_clock::now() - cancelled < std::chrono::seconds(10)) {
    written = d.Write(*h, Bytes(piece));
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_FALSE(written) << "the writes stop";
  EXPECT_LT(std::chrono::steady_clock::now() - cancelled, std::chrono::seconds(5));
  EXPECT_EQ(d.LastPrinterTrouble().Words(), "the job was cancelled from outside");
  EXPECT_FALSE(d.Close(*h));
  EXPECT_FALSE(std::filesystem::exists(out)) << "nothing printed";
}

// A scheduler that stops answering (SIGSTOP: it still takes connections),
// for the cases the script runs with CORV_CUPS_PID, the private daemon's
// process: each stops it as its case needs and starts it again after.
class DosCupsSilent : public DosTest {
 protected:
  void SetUp() override {
    const char* pid = std::getenv("CORV_CUPS_PID");
    if (pid == nullptr) {
      GTEST_SKIP() << "needs a CUPS daemon to stop: run tests/platform/cups_test.sh";
    }
    scheduler = static_cast<pid_t>(std::atoi(pid));
    queue = EnvOr("CORV_CUPS_QUEUE", "testraw");
    ASSERT_TRUE(testing::WakeScheduler(scheduler)) << "the scheduler answers before the case";
  }
  void TearDown() override {
    if (scheduler > 0) {
      EXPECT_TRUE(testing::WakeScheduler(scheduler)) << "the scheduler answers after the case";
    }
  }
  void Silence() { ASSERT_EQ(::kill(scheduler, SIGSTOP), 0); }
  static double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }

  pid_t scheduler = 0;
  std::string queue;
};

// Finding the queue, and the printers screen's question, give up in a
// bounded time: the printer is not ready, the scheduler does not answer.
TEST_F(DosCupsSilent, QuestionsEndAsNotReadyInBoundedTime) {
  Dos& d = StartWith(DosConfig::ParsePrinterChannel("cups:" + queue),
                     DosConfig::ParsePrinterChannel("cups"));
  Silence();
  for (const char* port : {"LPT1", "LPT2"}) {
    SCOPED_TRACE(port);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(d.Open(port, OpenMode::Write).error(), DosError::NotReady);
    EXPECT_LT(SecondsSince(start), 3.0);
    EXPECT_EQ(d.LastPrinterTrouble().kind, PrinterTrouble::Kind::NoScheduler);
  }
  PrinterService service;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(service.Destinations().error().kind, PrinterTrouble::Kind::NoScheduler);
  EXPECT_LT(SecondsSince(start), 6.0);
}

// A job whose scheduler stops answering while its data goes out: the write
// that stalls asks the wait check every few milliseconds, and the check's
// "stop" ends it at once as a failed write; the close gives the job up in
// a bounded time too.
TEST_F(DosCupsSilent, AStalledSendEndsWhenTheWaitCheckSaysSo) {
  Dos& d = StartWith(DosConfig::ParsePrinterChannel("cups:" + queue));
  int asked = 0;
  d.SetWaitCheck([&asked] { return ++asked >= 5; });
  auto h = d.Open("LPT1", OpenMode::Write);
  ASSERT_TRUE(h);
  d.NameJob(*h, "stalled");
  const std::string piece(64 * 1024, 'x');
  ASSERT_TRUE(d.Write(*h, Bytes(piece)));  // the job is under way
  Silence();
  asked = 0;
  const auto start = std::chrono::steady_clock::now();
  DosResult<size_t> written = 0u;
  for (int i = 0; i < 1000 && written; ++i) {  // until the scheduler's socket is full
    written = d.Write(*h, Bytes(piece));
  }
  ASSERT_FALSE(written);
  EXPECT_EQ(written.error(), DosError::WriteFault);
  EXPECT_GE(asked, 5);
  EXPECT_LT(SecondsSince(start), 5.0);
  const auto closing = std::chrono::steady_clock::now();
  (void)d.Close(*h);
  EXPECT_LT(SecondsSince(closing), 2.0);
}

// Run by the script after it has stopped the daemon.
TEST(DosCupsStopped, AStoppedSchedulerIsNotReady) {
  if (std::getenv("CORV_CUPS_STOPPED") == nullptr) {
    GTEST_SKIP() << "needs a stopped CUPS daemon: run tests/platform/cups_test.sh";
  }
  TempTree tree;
  HeadlessHost host;
  DosConfig config = tree.Config();
  config.printers[0] = DosConfig::ParsePrinterChannel("cups:" + EnvOr("CORV_CUPS_QUEUE", "testraw"));
  config.printers[1] = DosConfig::ParsePrinterChannel("cups");
  Dos dos(config, host);
  EXPECT_EQ(dos.Open("LPT1", OpenMode::Write).error(), DosError::NotReady);
  EXPECT_EQ(dos.Open("LPT2", OpenMode::Write).error(), DosError::NotReady);
}

}  // namespace
}  // namespace corv
