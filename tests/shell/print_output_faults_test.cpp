// What a print job does to the file it writes when the job does not end
// whole, and to files that are its own output: a redirect that fails or is
// stopped leaves the file it was to replace as it was, and no job prints a
// file into itself, whatever kind of channel the output is.
#include <fcntl.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <poll.h>
#include <thread>
#include <atomic>
#include <array>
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

// LPT1 a fifo that nobody reads yet, its pipe filled up with 'f' bytes:
// a write to it waits. `reader` is the read end, opened without waiting.
struct FullFifo {
  explicit FullFifo(PrintScenario& s) {
    s.tree.Dir("d").Fifo("d/lpt1.fifo");
    const std::string fifo = s.tree.Path("d/lpt1.fifo").string();
    reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    const int filler = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    const std::string block(4096, 'f');
    for (ssize_t n; filler >= 0 && (n = ::write(filler, block.data(), block.size())) > 0;) {
      filled += static_cast<size_t>(n);
    }
    if (filler >= 0) {
      ::close(filler);
    }
    s.lpt1 = PrinterChannel{PrinterChannel::Kind::Path, fifo};
  }
  int reader = -1;
  size_t filled = 0;
};

// LPT1 is a fifo whose reader stopped reading, and the pipe is full: the
// job's write waits on it, yet Esc brings the abort prompt at once (not
// after the device's time-out), and Esc there ends the job without a print
// error prompt and without the printer-not-ready window: the user stopped
// it, the device did not fail. The End code waits for the device as the
// job's bytes do, and Esc ends that wait too.
TEST(StalledDevice, EscReachesTheAbortPromptWhileTheDeviceTakesNothing) {
  PrintScenario s;
  const FullFifo fifo(s);
  const int reader = fifo.reader;
  ASSERT_GE(reader, 0);
  s.File("A.TXT", "text\n");
  TextScreen abortPrompt, after;
  s.host.Press("p").Press("p").Press("Enter");
  // Well into the wait: a short file makes only a few checks before it.
  s.host.WhileBusy(10).Press("a").Press("Esc").WhenWaiting().Capture(abortPrompt).Press("Esc");
  s.host.WhileBusy(10).Press("Esc").WhenWaiting().Capture(after);
  Quit(s);
  const auto started = std::chrono::steady_clock::now();
  s.Run();
  const auto took = std::chrono::steady_clock::now() - started;
  ::close(reader);
  EXPECT_EQ(Text(abortPrompt, 12, 10, 50), "[Esc] Abort ALL     [T]his file  or     [C]ontinue");
  EXPECT_EQ(Text(after, 5, 1, 5), "A.TXT") << "the file list, no window over it";
  EXPECT_EQ(Text(after, 2, 3, 8), ":Margins") << "row 2 is the menu bar, not the not-ready window";
  EXPECT_LT(took, std::chrono::seconds(20)) << "no wait for the device's time-out";
  EXPECT_EQ(s.host.ScriptLeft(), 0u);
}

// A fifo whose reader takes its bytes slowly: it reads nothing until the
// abort prompt is up, then a little at a time. A stop asked for while the
// job waits on it ends the write that waits (what the fifo had not taken
// of it is given up) and the job goes on as the stop says: T to the next
// tagged file, Esc to the job's end, neither a printer failure; the End
// code follows.
TEST(StalledDevice, AStopWhileTheDeviceIsWaitedForActsAsAtTheAbortPrompt) {
  struct Case {
    const char* name;
    const char* answer;
    std::string printedAfterFiller;
  };
  const Case cases[] = {
      {"T: on to the next tagged file", "t", "second\r\n\r\f<E>"},
      {"Esc: the job ends", "Esc", "<E>"},
  };
  for (const Case& c : cases) {
    PrintScenario s;
    const FullFifo fifo(s);
    const int reader = fifo.reader;
    const size_t filled = fifo.filled;
    ASSERT_GE(reader, 0);
    std::atomic<bool> reading{false};
    std::string received;
    // Once reading, it reads until the program has closed the fifo.
    std::thread slowReader([&] {
      std::array<char, 1024> piece{};
      while (!reading.load()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      for (;;) {
        pollfd p{reader, POLLIN, 0};
        if (::poll(&p, 1, 100) == 0) {
          continue;
        }
        const ssize_t n = ::read(reader, piece.data(), piece.size());
        if (n == 0 || (n < 0 && errno != EAGAIN)) {
          break;
        }
        if (n > 0) {
          received.append(piece.data(), static_cast<size_t>(n));
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
      }
    });
    s.File("A.TXT", "first\n").File("B.TXT", "second\n");
    TextScreen after;
    s.host.Press("Tab").Press("p").Press("p");  // both tagged: no confirm box
    s.host.WhileBusy(10).Press("Esc").WhenWaiting();
    s.host.Look([&](const Pc&) { reading = true; }).Press(c.answer);
    s.host.Capture(after);
    Quit(s);
    s.Run();
    reading = true;  // a run that never reached the prompt still ends the reader
    slowReader.join();
    ::close(reader);
    ASSERT_GE(received.size(), filled) << c.name;
    EXPECT_EQ(received.substr(0, filled), std::string(filled, 'f')) << c.name;
    EXPECT_EQ(received.substr(filled), c.printedAfterFiller) << c.name;
    EXPECT_EQ(Text(after, 2, 3, 8), ":Margins") << c.name << ": no printer-not-ready window";
    EXPECT_EQ(s.host.ScriptLeft(), 0u) << c.name;
  }
}

}  // namespace
}  // namespace corv
