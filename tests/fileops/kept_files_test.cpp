// What a copy or move keeps when it does not end whole: a file it was to
// replace stays as it was until the new one is complete, a copy being made
// never carries the destination's name, and a move deletes only the very
// file it copied.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <thread>

#include "fileops_scenario.h"
#include "support/small_disk.h"

namespace corv {
namespace {

using testing::FileOpsScenario;
using testing::SmallDisk;
using testing::TagAndRun;
using testing::Text;

const std::string kBig(3 * 1024 * 1024 + 5, 'n');  // more than one transfer step
constexpr std::string_view kOld = "the old file, whole";

// The names in the tree's folder `dir`, hidden ones too.
std::vector<std::string> Names(const FileOpsScenario& s, const std::string& dir) {
  return s.tree.List(dir);
}

// An overwrite (answered Y) that fails part way, for every way a copy can
// fail: the file that was there stays whole and nothing else is left.
TEST(OverwriteThenFailure, TheOldFileStaysWhole) {
  struct Case {
    const char* name;
    std::function<void(FaultPlan&)> faults;
    // What follows the Y: the keys or looks that make the copy fail.
    std::function<void(FileOpsScenario&)> then;
    const char* shown;  // the message's text on row 3 or 6, or "" for none
  };
  const Case cases[] = {
      {"disk full", [](FaultPlan& f) { f.diskFull = true; }, nullptr, "No room to copy file!"},
      {"write error", [](FaultPlan& f) { f.failWrite = 2; }, nullptr, "WRITE ERROR!  Disk in drive? "},
      {"failed close", [](FaultPlan& f) { f.failClose = 1; }, nullptr, "WRITE ERROR!  Disk in drive? "},
      {"rename refused", [](FaultPlan& f) { f.failRename = 1; }, nullptr, "WRITE PROTECT ON / Too many Files"},
      {"Esc", nullptr, [](FileOpsScenario& s) { s.host.WhileBusy(0).Press("Esc").WhenWaiting(); }, ""},
      {"the run's end", nullptr,
       [](FileOpsScenario& s) { s.host.WhileBusy(0).Look([](const Pc&) { throw InputEnded{}; }); }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FileOpsScenario s;
    s.tree.File("c/BIG.DAT", kBig).File("d/BIG.DAT", kOld);
    TextScreen shown;
    std::string noRoom;
    s.host.DuringPause([&](const Pc& pc) { noRoom = Text(pc.screen, 6, 9, 21); });
    TagAndRun(s, 1, "c", "D:", c.faults);
    s.host.Type("y");
    if (c.then) {
      c.then(s);
    } else {
      s.host.Capture(shown).Press("x");
    }
    s.Run();
    EXPECT_TRUE(s.tree.Read("d/BIG.DAT") == kOld);
    EXPECT_EQ(Names(s, "d"), (std::vector<std::string>{"BIG.DAT"}));
    EXPECT_TRUE(s.tree.Read("c/BIG.DAT") == kBig);
    const std::string_view text = c.shown;
    if (text == "No room to copy file!") {
      EXPECT_EQ(noRoom, text);
    } else if (!text.empty()) {
      EXPECT_EQ(Text(shown, 3, 2, static_cast<int>(text.size())), text);
    }
  }
}

// A move within one drive answered Y replaces the old file in the rename
// itself: when that rename fails, the old file and the source are both
// still there, whole.
TEST(OverwriteThenFailure, AMoveByRenameThatFailsKeepsBothFiles) {
  FileOpsScenario s;
  s.tree.Dir("c/OLD").File("c/A.TXT", "new").File("c/OLD/A.TXT", "old");
  TextScreen prompt, shown;
  s.host.Press("Down").Press("Down").Press("Space").Type("f").Type("m").Type("OLD");
  s.host.Look([&s](const Pc&) { s.program->dos().Faults().failRename = 1; });
  s.host.Press("Enter").Capture(prompt).Type("y").Capture(shown).Press("x");
  s.Run();
  EXPECT_EQ(s.tree.Read("c/OLD/A.TXT"), "old");
  EXPECT_EQ(s.tree.Read("c/A.TXT"), "new");
  EXPECT_EQ(Names(s, "c/OLD"), (std::vector<std::string>{"A.TXT"}));
  EXPECT_EQ(Text(prompt, 6, 9, 30), " File Exist!  Overwrite? (y/n)");
  EXPECT_EQ(Text(shown, 3, 2, 33), "WRITE PROTECT ON / Too many Files");
}

// While the copy runs, the destination's name shows the file that was
// there (or nothing, for a new file); the copy grows under a hidden name,
// so a run killed at that moment leaves no partial file under the name.
TEST(OverwriteThenFailure, ThePartialCopyNeverCarriesTheName) {
  for (const bool existed : {true, false}) {
    SCOPED_TRACE(existed ? "over a file" : "a new file");
    FileOpsScenario s;
    s.tree.File("c/BIG.DAT", kBig);
    if (existed) {
      s.tree.File("d/BIG.DAT", kOld);
    }
    std::vector<std::string> during;
    std::string contentDuring;
    TagAndRun(s, 1, "c", "D:");
    if (existed) {
      s.host.Type("y");
    }
    // At the check after the first step (a new file passes one more check
    // first: the one before the file, which the question comes after).
    s.host.WhileBusy(existed ? 0 : 1).Look([&](const Pc&) {
      during = Names(s, "d");
      contentDuring = s.tree.Exists("d/BIG.DAT") ? s.tree.Read("d/BIG.DAT") : "";
    });
    s.host.Press("x").WhenWaiting();
    s.Run();
    ASSERT_EQ(during.size(), existed ? 2u : 1u);
    EXPECT_EQ(contentDuring, existed ? std::string(kOld) : "");
    for (const std::string& name : during) {
      EXPECT_TRUE(name == "BIG.DAT" || name.starts_with(".BIG.DAT.")) << name;
    }
    EXPECT_TRUE(s.tree.Read("d/BIG.DAT") == kBig);
    EXPECT_EQ(Names(s, "d"), (std::vector<std::string>{"BIG.DAT"}));
  }
}

TEST(OverwriteThenFailure, AReplacedFileKeepsItsMode) {
  FileOpsScenario s;
  s.tree.File("c/A.TXT", "new").File("d/A.TXT", "old").Chmod("d/A.TXT", 0640);
  TagAndRun(s, 1, "c", "D:");
  s.host.Type("y");
  s.Run();
  EXPECT_EQ(s.tree.Read("d/A.TXT"), "new");
  struct stat st {};
  ASSERT_EQ(::stat(s.tree.Path("d/A.TXT").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

// On a real disk too small for both: "No room" and the old file stays.
TEST(OverwriteThenFailure, ARealSmallDiskWithoutRoomForBothKeepsTheOldFile) {
  for (const char* item : {"c", "m"}) {
    SCOPED_TRACE(item);
    FileOpsScenario s;
    SmallDisk disk(s.tree.Path("d"), "64k");
    if (!disk.Mounted()) {
      GTEST_SKIP() << "cannot mount a small tmpfs here (" << disk.Why() << ")";
    }
    const std::string old(20000, 'o'), big(200000, 'b');
    s.tree.File("d/B.TXT", old).File("c/B.TXT", big);
    std::string noRoom;
    s.host.DuringPause([&](const Pc& pc) { noRoom = Text(pc.screen, 6, 9, 21); });
    TagAndRun(s, 1, item, "D:");
    s.host.Type("y");
    s.Run();
    EXPECT_EQ(noRoom, *item == 'c' ? "No room to copy file!" : "No room to move file!");
    EXPECT_TRUE(s.tree.Read("d/B.TXT") == old);
    EXPECT_EQ(Names(s, "d"), (std::vector<std::string>{"B.TXT"}));
    EXPECT_TRUE(s.tree.Read("c/B.TXT") == big);
  }
}

// A move across drives whose source is changed from outside while it is
// copied (by another thread, at the keyboard check after the first step):
// the copy is what was read, and the source, no longer the file copied,
// stays, with a message.
TEST(MoveOfAChangedSource, KeepsTheSourceAndSaysSo) {
  const std::string kNewVersion(1000, 'v');
  struct Case {
    const char* name;
    std::function<void(const std::filesystem::path& source)> change;
    std::string sourceAfter;
  };
  const Case cases[] = {
      {"another file put in its place",
       [&](const std::filesystem::path& source) {
         const std::filesystem::path fresh = source.parent_path() / "fresh.tmp";
         FILE* f = std::fopen(fresh.c_str(), "wb");
         std::fwrite(kNewVersion.data(), 1, kNewVersion.size(), f);
         std::fclose(f);
         std::filesystem::rename(fresh, source);
       },
       kNewVersion},
      {"written to in place",
       [](const std::filesystem::path& source) {
         const int fd = ::open(source.c_str(), O_WRONLY);
         ASSERT_GE(fd, 0);
         ASSERT_EQ(::pwrite(fd, "N", 1, 0), 1);
         ::close(fd);
       },
       std::string(kBig).replace(0, 1, "N")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FileOpsScenario s;
    s.tree.File("c/BIG.DAT", kBig).SetTime("c/BIG.DAT", 2004, 5, 6, 7, 8, 10);
    TextScreen shown;
    TagAndRun(s, 1, "m", "D:");
    const std::filesystem::path source = s.tree.Path("c/BIG.DAT");
    // At the keyboard check after the first step (the first is before the file).
    s.host.WhileBusy(1).Look([&](const Pc&) { std::thread(c.change, source).join(); });
    s.host.Press("x").WhenWaiting().Capture(shown).Press("x");
    s.Run();
    EXPECT_EQ(Text(shown, 3, 2, 42), "FILE CHANGED WHILE MOVING!  Original kept.");
    EXPECT_TRUE(s.tree.Read("c/BIG.DAT") == c.sourceAfter);
    EXPECT_EQ(s.tree.Read("d/BIG.DAT").size(), kBig.size());
  }
}

}  // namespace
}  // namespace corv
