// Stopping a print job to a CUPS queue, in the whole program against the
// private scheduler of tests/platform/cups_test.sh (skipped without it):
// Esc, then Esc cancels the job the scheduler holds, so nothing of it
// prints, raw or PDF, and the status line says so; T ends one file of the
// job, and the job prints with what it had of that file.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "print_scenario.h"
#include "support/scenario.h"

namespace corv {
namespace {

namespace fs = std::filesystem;
using testing::PrintScenario;
using testing::Text;

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return std::getenv("CORV_CUPS_TEST") != nullptr && v != nullptr ? v : "";
}

// Whether the queue still has jobs that are not done (pending, held,
// printing).
bool QueueBusy(const std::string& queue) {
  const std::string command = "lpstat -o " + queue + " 2>/dev/null | grep -q .";
  return std::system(command.c_str()) == 0;
}

// Waits until the queue has nothing left to do.
void AwaitIdle(const std::string& queue) {
  for (int i = 0; i < 200 && QueueBusy(queue); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
}

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The whole screen's text, row after row.
std::string ScreenWords(const TextScreen& screen) {
  std::string words;
  for (int row = 0; row < 25; ++row) {
    words += Text(screen, row, 0, 80) + "\n";
  }
  return words;
}

TEST(CupsStop, EscThenEscCancelsTheSpooledJobAndNothingPrints) {
  struct Case {
    const char* name;
    const char* channel;  // the channel's form before the queue's name
    const char* queueVar;
    const char* outVar;
    int checksBeforeEsc;  // far enough that the scheduler holds a job
  };
  // A PDF job goes out in pieces of 1 MiB, a few hundred pages each.
  const Case cases[] = {
      {"raw", "cups:", "CORV_CUPS_QUEUE", "CORV_CUPS_OUT", 1500},
      {"PDF", "pdf:", "CORV_CUPS_PDFQ", "CORV_CUPS_PDF_OUT", 6000},
  };
  for (const Case& c : cases) {
    const std::string queue = Env(c.queueVar);
    const fs::path out = Env(c.outVar);
    if (queue.empty()) {
      GTEST_SKIP() << "needs a CUPS daemon: run tests/platform/cups_test.sh";
    }
    fs::remove(out);
    PrintScenario s;
    s.lpt1 = DosConfig::ParsePrinterChannel(c.channel + queue);
    std::string text;
    for (int line = 1; text.size() < 8'000'000; ++line) {
      text += "Line " + std::to_string(line) + " of a long letter, long enough to take a while.\n";
    }
    s.File("A.TXT", text);
    TextScreen prompt, after;
    s.host.Press("p").Press("p").Press("Enter");
    s.host.WhileBusy(c.checksBeforeEsc).Press("Esc").WhenWaiting().Capture(prompt).Press("Esc");
    s.host.Capture(after);
    s.host.Press("Esc").Press("y");
    s.Run();
    AwaitIdle(queue);
    EXPECT_EQ(Text(prompt, 12, 10, 15), "[Esc] Abort ALL") << c.name;
    EXPECT_FALSE(fs::exists(out)) << c.name << ": nothing of the job printed";
    const std::string status = Text(after, 0, 22, 40);
    EXPECT_TRUE(status.starts_with("Job ") && status.find(" cancelled") != std::string::npos)
        << c.name << ": " << status;
    EXPECT_EQ(ScreenWords(after).find("not ready"), std::string::npos) << c.name;
  }
}

TEST(CupsStop, TEndsOneFileAndTheJobPrintsWithWhatItHadOfIt) {
  const std::string queue = Env("CORV_CUPS_QUEUE");
  const fs::path out = Env("CORV_CUPS_OUT");
  if (queue.empty()) {
    GTEST_SKIP() << "needs a CUPS daemon: run tests/platform/cups_test.sh";
  }
  fs::remove(out);
  PrintScenario s;
  s.lpt1 = DosConfig::ParsePrinterChannel("cups:" + queue);
  s.File("A.TXT", std::string(2'000'000, 'x')).File("B.TXT", "second\n");
  TextScreen after;
  s.host.Press("Tab").Press("p").Press("p");  // both tagged: no confirm box
  s.host.WhileBusy(200).Press("Esc").WhenWaiting().Press("t");
  s.host.Capture(after);
  s.host.Press("Esc").Press("y");
  s.Run();
  AwaitIdle(queue);
  for (int i = 0; i < 100 && !fs::exists(out); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  const std::string printed = Read(out);
  EXPECT_TRUE(printed.starts_with("<I>xxxx")) << "what the job had of A.TXT printed";
  EXPECT_LT(printed.size(), 2'000'000u) << "A.TXT ended early";
  EXPECT_TRUE(printed.ends_with("second\r\n\r\f<E>")) << "B.TXT printed after it, and the End code";
  const std::string status = Text(after, 0, 22, 40);
  EXPECT_TRUE(status.starts_with("Job ") && status.find(" sent to " + queue) != std::string::npos)
      << status;
}

}  // namespace
}  // namespace corv
