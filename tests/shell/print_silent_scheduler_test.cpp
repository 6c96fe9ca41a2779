// The full-screen program with a CUPS scheduler that stops answering
// (tests/platform/cups_test.sh runs these with CORV_CUPS_PID, its private
// daemon's process, which each case stops with SIGSTOP as it needs): the
// print menu opens with the port marked not ready, Esc during a send the
// scheduler stalls brings the abort prompt, after which the job ends, and a
// key ends the printers screen's wait for the list and is taken there.
#include <signal.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "print_scenario.h"
#include "support/scenario.h"
#include "support/scheduler_awake.h"

namespace corv {
namespace {

using testing::PrintScenario;
using testing::Text;

struct SilentScheduler : PrintScenario {
  SilentScheduler() {
    if (const char* pid = std::getenv("CORV_CUPS_PID")) {
      scheduler = static_cast<pid_t>(std::atoi(pid));
    }
    const char* queue = std::getenv("CORV_CUPS_QUEUE");
    lpt1 = PrinterChannel{PrinterChannel::Kind::CupsQueue, queue != nullptr ? queue : "testraw"};
  }
  ~SilentScheduler() {
    if (scheduler > 0) {
      testing::WakeScheduler(scheduler);
    }
  }
  void Silence() const { ::kill(scheduler, SIGSTOP); }
  // The scheduler stops at this point of the script (at a wait, or at a
  // keyboard check after WhileBusy).
  void SilenceHere() {
    host.Look([this](const Pc&) { Silence(); });
  }
  pid_t scheduler = 0;
};

class PrintSilentScheduler : public ::testing::Test {
 protected:
  void SetUp() override {
    if (s.scheduler <= 0) {
      GTEST_SKIP() << "needs a CUPS daemon to stop: run tests/platform/cups_test.sh";
    }
    ASSERT_TRUE(testing::WakeScheduler(s.scheduler)) << "the scheduler answers before the case";
  }
  SilentScheduler s;
};

constexpr int kDeviceRow = 4, kDeviceCol = 25;

TEST_F(PrintSilentScheduler, ThePrintMenuOpensWithThePortMarkedNotReady) {
  s.File("A.TXT", "text\n");
  TextScreen menu;
  s.SilenceHere();
  s.host.Press("p").Capture(menu).Press("Esc");
  s.host.Press("Esc").Press("y");
  s.Run();
  EXPECT_EQ(Text(menu, kDeviceRow, kDeviceCol, 16), "Lpt1 (not ready)");
  EXPECT_NE(Text(menu, 8, 25, 10).find("rint"), std::string::npos) << Text(menu, 8, 0, 80);
}

TEST_F(PrintSilentScheduler, EscDuringAStalledSendBringsTheAbortPrompt) {
  // The scheduler stops as the job begins: the job's creation stalls.
  s.File("A.TXT", std::string(1 << 20, 'x'));
  TextScreen prompt, after;
  s.host.Press("p").Press("p").Press("Enter");
  s.host.WhileBusy(0);
  s.SilenceHere();
  s.host.WhileBusy(20).Press("Esc").WhenWaiting().Capture(prompt).Press("Esc");
  s.host.Capture(after).Press("Esc").Press("y");
  s.Run();
  EXPECT_NE(Text(prompt, 12, 0, 80).find("[Esc] Abort ALL"), std::string::npos)
      << Text(prompt, 12, 0, 80);
  EXPECT_EQ(Text(after, 12, 0, 80).find("[Esc] Abort ALL"), std::string::npos);
}

// Esc while the printers screen waits for the list: the wait ends after a
// second (not after the question's 3 s), and the Esc leaves the screen.
TEST_F(PrintSilentScheduler, AKeyEndsThePrintersScreensWaitAndIsTakenThere) {
  s.File("A.TXT", "text\n");
  TextScreen left;
  s.SilenceHere();
  s.host.Press("Alt-L").WhileBusy(2).Press("Esc").WhenWaiting().Capture(left);
  s.host.Press("Esc").Press("y");
  const auto start = std::chrono::steady_clock::now();
  s.Run();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_LT(seconds, 2.5);
  EXPECT_NE(Text(left, 5, 0, 80).find("A.TXT"), std::string::npos) << Text(left, 5, 0, 80);
}

}  // namespace
}  // namespace corv
