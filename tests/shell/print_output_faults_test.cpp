// What a print job does to the file it writes when the job does not end
// whole, and to files that are its own output: a redirect that fails or is
// stopped leaves the file it was to replace as it was, and no job prints a
// file into itself, whatever kind of channel the output is.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "print_scenario.h"
#include "support/scenario.h"
#include "support/small_disk.h"

namespace corv {
namespace {

using testing::PrintScenario;
using testing::SmallDisk;
using testing::Text;

constexpr std::string_view kOld = "the old file, whole";
const std::string kLong(300000, 'x');  // many chunks: time to stop it

void Quit(PrintScenario& s) { s.host.Press("Esc").Press("y"); }

// R onto D:\OUT.TXT, which exists, answered Y; then what stops the job.
TEST(RedirectThatFails, LeavesTheFileItWasToReplace) {
  struct Case {
    const char* name;
    std::function<void(PrintScenario&)> stop;
    std::function<void(FaultPlan&)> faults;
  };
  const Case cases[] = {
      {"Esc, Esc at the abort prompt",
       [](PrintScenario& s) { s.host.WhileBusy(3).Press("Esc").WhenWaiting().Press("Esc"); }, nullptr},
      {"Esc, T at the abort prompt",
       [](PrintScenario& s) { s.host.WhileBusy(3).Press("Esc").WhenWaiting().Press("t"); }, nullptr},
      {"a write error given up",
       [](PrintScenario& s) { s.host.Press("Esc").Press("x"); },
       [](FaultPlan& f) { f.failWrite = 2; }},
      {"a full disk given up",
       [](PrintScenario& s) { s.host.Press("Esc").Press("x"); },
       [](FaultPlan& f) { f.diskFullFrom = 2; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PrintScenario s;
    s.File("A.TXT", kLong);
    s.tree.File("d/OUT.TXT", kOld);
    s.host.Press("r").Type("D:\\OUT.TXT").Press("Enter");
    if (c.faults) {
      s.host.Look([&](const Pc&) { c.faults(s.program->dos().Faults()); });
    }
    s.host.Press("y");
    c.stop(s);
    Quit(s);
    s.Run();
    EXPECT_EQ(s.tree.Read("d/OUT.TXT"), kOld);
    for (const std::string& name : s.tree.List("d")) {
      EXPECT_NE(name[0], '.') << "a new file left behind: " << name;
    }
  }
}

// On a real disk with room for the old file but not for both.
TEST(RedirectThatFails, ARealFullDiskLeavesTheOldFile) {
  PrintScenario s;
  s.tree.Dir("d/SMALL");
  SmallDisk disk(s.tree.Path("d/SMALL"), "64k");
  if (!disk.Mounted()) {
    GTEST_SKIP() << "cannot mount a small tmpfs here (" << disk.Why() << ")";
  }
  const std::string old(20000, 'o');
  s.File("A.TXT", kLong);
  s.tree.File("d/SMALL/OUT.TXT", old);
  TextScreen prompt;
  s.host.Press("r").Type("D:\\SMALL\\OUT.TXT").Press("Enter").Press("y");
  s.host.Capture(prompt).Press("Esc").Press("x");
  Quit(s);
  s.Run();
  EXPECT_EQ(Text(prompt, 6, 22, 12), "Print Error!");
  EXPECT_TRUE(s.tree.Read("d/SMALL/OUT.TXT") == old);
  EXPECT_EQ(s.tree.List("d/SMALL"), (std::vector<std::string>{"OUT.TXT"}));
}

// A job file that is the output's own file, by whatever name the output
// reaches it: refused like one that cannot be opened, with the error tone,
// and it keeps its bytes but for the job's codes. (Should it be printed,
// the 30th write fails and Esc at the prompt ends the job.)
TEST(PrintingAFileIntoItself, IsRefusedForEveryKindOfOutput) {
  struct Case {
    const char* name;
    std::function<void(PrintScenario&)> output;
  };
  const Case cases[] = {
      {"LPT1 is the file",
       [](PrintScenario& s) {
         s.lpt1 = PrinterChannel{PrinterChannel::Kind::Path, s.tree.Path("c/A.TXT").string()};
       }},
      {"LPT1 is another name of the file (a hard link)",
       [](PrintScenario& s) {
         s.tree.Dir("d");
         std::filesystem::create_hard_link(s.tree.Path("c/A.TXT"), s.tree.Path("d/LINK.PRN"));
         s.lpt1 = PrinterChannel{PrinterChannel::Kind::Path, s.tree.Path("d/LINK.PRN").string()};
       }},
      {"a typed device name",
       [](PrintScenario& s) {
         s.settings.deviceSelect() = 2;
         s.SetDeviceName("C:\\A.TXT");
       }},
  };
  const std::string text(20000, 't');
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PrintScenario s;
    s.File("A.TXT", text);
    c.output(s);
    TextScreen missing;
    s.host.Look([&](const Pc&) { s.program->dos().Faults().failWrite = 30; });
    s.host.Press("p").Press("p").Press("Enter").Capture(missing).Press("x");
    Quit(s);
    s.Build();
    s.host.ClearTones();
    s.Run();
    EXPECT_EQ(Text(missing, 3, 2, 28), "File not found!  Press a key");
    const std::string after = s.tree.Read("c/A.TXT");
    EXPECT_LT(after.size(), text.size() + 100);
    EXPECT_EQ(after.find('t', text.size()), std::string::npos) << "no text printed after it";
    ASSERT_FALSE(s.host.Tones().empty());
    EXPECT_EQ(s.host.Tones().front().frequency, 392);  // the error tone
  }
}

// LPT1 is a fifo whose reader stopped reading, and the pipe is full: the
// job's write waits on it, yet Esc brings the abort prompt at once (not
// after the device's time-out), and Esc there ends the job as a printer
// that is not ready, without a print error prompt between.
TEST(StalledDevice, EscReachesTheAbortPromptWhileTheDeviceTakesNothing) {
  PrintScenario s;
  s.tree.Dir("d").Fifo("d/lpt1.fifo");
  const std::string fifo = s.tree.Path("d/lpt1.fifo").string();
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  const int filler = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
  ASSERT_GE(filler, 0);
  const std::string block(4096, 'f');
  while (::write(filler, block.data(), block.size()) > 0) {
  }
  ::close(filler);
  s.lpt1 = PrinterChannel{PrinterChannel::Kind::Path, fifo};
  s.File("A.TXT", "text\n");
  TextScreen abortPrompt, after;
  s.host.Press("p").Press("p").Press("Enter");
  // Well into the wait: a short file makes only a few checks before it.
  s.host.WhileBusy(10).Press("a").Press("Esc").WhenWaiting().Capture(abortPrompt).Press("Esc");
  s.host.Capture(after).Press("x");
  Quit(s);
  s.Run();
  ::close(reader);
  EXPECT_EQ(Text(abortPrompt, 12, 10, 50), "[Esc] Abort ALL     [T]his file  or     [C]ontinue");
  EXPECT_EQ(Text(after, 2, 2, 31), " Printer not ready. Press a key");
  EXPECT_EQ(s.host.ScriptLeft(), 0u);
}

}  // namespace
}  // namespace corv
