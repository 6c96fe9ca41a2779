// Faults while copying and moving, injected through the DOS layer and, where
// the machine allows, met for real on a small disk: no source byte ever
// changes, no half-made destination stays, and the user is told.
#include "fileops_scenario.h"
#include "support/golden_screen.h"
#include "support/small_disk.h"
#include "fileops/file_ops.h"
#include <sys/stat.h>
#include <functional>

namespace corv {
namespace {

using testing::FileOpsScenario;
using testing::TagAndRun;
using testing::SmallDisk;
using testing::Text;


void ThreeFiles(FileOpsScenario& s) {
  s.tree.File("c/A.TXT", "alpha").File("c/B.TXT", "bravo").File("c/C.TXT", "charlie");
}

TEST(DiskFull, TheSecondOfThreeIsLeftOutAndTheThirdStillTried) {
  FileOpsScenario s;
  ThreeFiles(s);
  TextScreen noRoom, after;
  s.host.DuringPause([&](const Pc& pc) { noRoom = pc.screen; });
  TagAndRun(s, 3, "c", "D:", [](FaultPlan& f) {
    f.shortenWrite = 2;
    f.shortenTo = 2;
  });
  s.host.Capture(after);
  const auto before = s.Snapshot("c");
  s.Run();
  EXPECT_EQ(Text(noRoom, 6, 9, 21), "No room to copy file!");
  testing::ExpectBox(noRoom, Rect{5, 1, 7, 78}, R"(
╔════════════════════════════════════════════════════════════════════════════╗
║       No room to copy file!                                                ║
╚════════════════════════════════════════════════════════════════════════════╝)");
  EXPECT_EQ(s.tree.List("d"), (std::vector<std::string>{"A.TXT", "C.TXT"}));
  EXPECT_EQ(s.Snapshot("c"), before);
  // The last file fitted: no disk-full window, and B stays tagged.
  EXPECT_NE(Text(after, 2, 4, 30), " DISK FULL! Save not complete.");
  EXPECT_EQ(after.At(7, 13).ch, 0x11);
  EXPECT_EQ(after.At(6, 13).ch, 0xB3);
}

TEST(DiskFull, WhenTheLastFileFailsTooTheMainLoopSaysSo) {
  for (const CopyMode mode : {CopyMode::Copy, CopyMode::Move}) {
    FileOpsScenario s;
    ThreeFiles(s);
    TextScreen noRoom, window;
    s.host.DuringPause([&](const Pc& pc) { noRoom = pc.screen; });
    TagAndRun(s, 3, mode == CopyMode::Copy ? "c" : "m", "D:", [](FaultPlan& f) { f.diskFull = true; });
    s.host.Capture(window);
    const auto before = s.Snapshot("c");
    s.Run();
    EXPECT_EQ(Text(noRoom, 6, 9, 21), mode == CopyMode::Copy ? "No room to copy file!" : "No room to move file!");
    EXPECT_EQ(Text(window, 2, 4, 30), " DISK FULL! Save not complete.");
    testing::ExpectBox(window, Rect{1, 1, 3, 78}, R"(
╔════════════════════════════════════════════════════════════════════════════╗
║   DISK FULL! Save not complete.                                            ║
╚════════════════════════════════════════════════════════════════════════════╝)");
    EXPECT_TRUE(s.tree.List("d").empty());
    EXPECT_EQ(s.Snapshot("c"), before);
  }
}

TEST(DiskFull, ARealSmallDiskTakesWhatFitsAndNoPartOfTheRest) {
  for (const char* item : {"c", "m"}) {
    FileOpsScenario s;
    SmallDisk disk(s.tree.Path("d"), "64k");
    if (!disk.Mounted()) {
      GTEST_SKIP() << "cannot mount a small tmpfs here (" << disk.Why() << ")";
    }
    const std::string a(8000, 'a'), b(200000, 'b'), c(8000, 'c');
    s.tree.File("c/A.TXT", a).File("c/B.TXT", b).File("c/C.TXT", c);
    TextScreen noRoom;
    s.host.DuringPause([&](const Pc& pc) { noRoom = pc.screen; });
    TagAndRun(s, 3, item, "D:");
    s.Run();
    EXPECT_EQ(Text(noRoom, 6, 9, 21), *item == 'c' ? "No room to copy file!" : "No room to move file!");
    EXPECT_EQ(s.tree.List("d"), (std::vector<std::string>{"A.TXT", "C.TXT"})) << item;
    EXPECT_EQ(s.tree.Read("d/A.TXT"), a);
    EXPECT_EQ(s.tree.Read("d/C.TXT"), c);
    EXPECT_EQ(s.tree.Read("c/B.TXT"), b);  // the one that did not fit stays, whole
    EXPECT_EQ(s.tree.Exists("c/A.TXT"), *item == 'c') << item;
  }
}

// A write error at each write of a two-file copy and move in turn.
TEST(WriteError, AtEveryWriteEndsTheOperationAndLeavesNothingHalfMade) {
  for (const char* item : {"c", "m"}) {
    for (int failing = 1; failing <= 2; ++failing) {
      FileOpsScenario s;
      s.tree.File("c/A.TXT", "alpha").File("c/B.TXT", std::string(20000, 'b'));
      TextScreen window;
      TagAndRun(s, 2, item, "D:", [failing](FaultPlan& f) { f.failWrite = failing; });
      s.host.Capture(window).Press("x");
      const auto before = s.Snapshot("c");
      s.Run();
      const std::string what = std::string(item) + " failing write " + std::to_string(failing);
      EXPECT_EQ(Text(window, 3, 2, 29), "WRITE ERROR!  Disk in drive? ") << what;
      const auto copied = s.tree.List("d");
      if (failing == 1) {
        EXPECT_TRUE(copied.empty()) << what;  // the operation ended at the first
      } else {
        EXPECT_EQ(copied, (std::vector<std::string>{"A.TXT"})) << what;
      }
      if (std::string(item) == "c" || failing == 1) {
        EXPECT_EQ(s.Snapshot("c"), before) << what;
      } else {
        EXPECT_FALSE(s.tree.Exists("c/A.TXT")) << what;  // moved before the fault
        EXPECT_EQ(s.tree.Read("c/B.TXT"), std::string(20000, 'b')) << what;
      }
    }
  }
}

TEST(ReadError, IsNeverTakenAsDataAndAMoveKeepsItsSource) {
  for (const char* item : {"c", "m"}) {
    FileOpsScenario s;
    s.tree.File("c/A.TXT", "alpha");
    TextScreen window;
    TagAndRun(s, 1, item, "D:", [](FaultPlan& f) { f.failRead = 1; });
    s.host.Capture(window).Press("x");
    const auto before = s.Snapshot("c");
    s.Run();
    EXPECT_EQ(Text(window, 3, 2, 29), "WRITE ERROR!  Disk in drive? ") << item;
    EXPECT_TRUE(s.tree.List("d").empty()) << item;
    EXPECT_EQ(s.Snapshot("c"), before) << item;
  }
}

TEST(CreateRefused, ShowsTheWriteProtectWindow) {
  FileOpsScenario s;
  s.tree.File("c/A.TXT", "alpha");
  TextScreen window;
  TagAndRun(s, 1, "c", "D:", [](FaultPlan& f) { f.refuseCreate = true; });
  s.host.Capture(window).Press("x");
  const auto before = s.Snapshot("c");
  s.Run();
  EXPECT_EQ(s.Snapshot("c"), before);
  EXPECT_EQ(Text(window, 3, 2, 33), "WRITE PROTECT ON / Too many Files");
  EXPECT_TRUE(s.tree.List("d").empty());
}

TEST(OpenRefused, OffersTheNextFileOrQuit) {
  FileOpsScenario s;
  s.tree.File("c/A.TXT", "alpha").File("c/B.TXT", "bravo");
  TextScreen window;
  TagAndRun(s, 2, "c", "D:", [](FaultPlan& f) { f.refuseOpen = true; });
  s.host.Capture(window).Type("n").Type("q");
  const auto before = s.Snapshot("c");
  s.Run();
  EXPECT_EQ(s.Snapshot("c"), before);
  EXPECT_EQ(Text(window, 2, 3, 35), "Path not found [N]ext file   [Q]uit");
  EXPECT_TRUE(s.tree.List("d").empty());
}

TEST(Esc, DuringALargeCopyRemovesThePartAndEndsTheOperation) {
  FileOpsScenario s;
  const std::string big(3 * 1024 * 1024 + 5, 'z');
  s.tree.File("c/BIG.DAT", big).File("c/SMALL.TXT", "small");
  TagAndRun(s, 2, "c", "D:");
  // Past the check before the first file, at the one after the first step.
  s.host.WhileBusy(1).Press("Esc").WhenWaiting();
  const auto before = s.Snapshot("c");
  s.Run();
  EXPECT_TRUE(s.tree.List("d").empty());
  EXPECT_EQ(s.Snapshot("c"), before);
}

// The terminal closed (or a signal to end) while a large file is copied:
// the program ends the normal way, and no part-made file with the source's
// name is left behind to pass for a copy.
TEST(InputEnded, DuringALargeCopyOrMoveRemovesThePart) {
  for (const char* item : {"c", "m"}) {
    FileOpsScenario s;
    const std::string big(3 * 1024 * 1024 + 5, 'z');
    s.tree.File("c/BIG.DAT", big);
    TagAndRun(s, 1, item, "D:");
    s.host.WhileBusy(1).Look([](const Pc&) { throw InputEnded{}; });
    s.Run();
    EXPECT_TRUE(s.tree.List("d").empty()) << item;
    EXPECT_EQ(s.tree.Read("c/BIG.DAT"), big) << item;
  }
}

// A source that grew or shrank between the start and the end of its copy:
// the window says the file changed, no copy is kept and a move keeps the
// source as it now is.
TEST(ChangedSource, WhileCopiedIsReportedAndNotKept) {
  struct Case {
    const char* item;
    bool grows;
  };
  const Case cases[] = {{"c", true}, {"c", false}, {"m", true}, {"m", false}};
  for (const Case& c : cases) {
    FileOpsScenario s;
    s.tree.File("c/BIG.DAT", std::string(2 * 1024 * 1024 + 5, 'z'));
    const std::string changed = c.grows ? std::string(3 * 1024 * 1024, 'n') : "short now";
    TextScreen window;
    TagAndRun(s, 1, c.item, "D:");
    // After the first megabyte the file is rewritten in place (the key that
    // comes with it is read and dropped).
    s.host.WhileBusy(1).Look([&](const Pc&) { s.tree.File("c/BIG.DAT", changed); });
    s.host.Press("x").WhenWaiting();
    s.host.Capture(window).Press("x");
    s.Run();
    const std::string what = std::string(c.item) + (c.grows ? " grown" : " shrunk");
    EXPECT_EQ(Text(window, 3, 2, 40), "FILE CHANGED WHILE COPYING!  Not copied.") << what;
    EXPECT_TRUE(s.tree.List("d").empty()) << what;
    EXPECT_EQ(s.tree.Read("c/BIG.DAT"), changed) << what;
  }
}

TEST(Progress, ALongCopyShowsHowFarItHasGot) {
  FileOpsScenario s;
  const std::string big(4 * 1024 * 1024, 'p');
  s.tree.File("c/BIG.DAT", big);
  TextScreen seen;
  TagAndRun(s, 1, "c", "D:");
  // After the first step two seconds pass; after the second the status
  // row's end is looked at (each key in between is read and dropped).
  s.host.WhileBusy(1).Look([&s](const Pc&) {
    DosDateTime t = s.host.Now();
    t.time = TimeFromHundredths(HundredthsOfDay(t.time) + 200);
    s.host.SetClock(t);
  });
  s.host.Press("x").WhileBusy(0).Look([&](const Pc& pc) { seen = pc.screen; }).Press("x").WhenWaiting();
  s.Run();
  EXPECT_EQ(Text(seen, 2, 73, 4), " 50%");
  EXPECT_EQ(s.tree.Read("d/BIG.DAT"), big);
}

TEST(Esc, BetweenFilesEndsBeforeTheNext) {
  FileOpsScenario s;
  s.tree.File("c/A.TXT", "alpha").File("c/B.TXT", "bravo");
  TagAndRun(s, 2, "c", "D:");
  s.host.WhileBusy(1).Press("Esc").WhenWaiting();
  s.Run();
  EXPECT_EQ(s.tree.List("d"), (std::vector<std::string>{"A.TXT"}));
}

TEST(Move, AcrossAMountPointOnOneDriveIsACopyAndADelete) {
  FileOpsScenario s;
  s.tree.Dir("c/MNT");
  SmallDisk disk(s.tree.Path("c/MNT"), "1m");
  if (!disk.Mounted()) {
    GTEST_SKIP() << "cannot mount a small tmpfs here (" << disk.Why() << ")";
  }
  s.tree.File("c/A.TXT", "alpha").SetTime("c/A.TXT", 2004, 5, 6, 7, 8, 10);
  // CFG, MNT, then A.TXT.
  s.host.Press("Down").Press("Down").Press("Space");
  s.host.Type("f").Type("m").Type("MNT").Press("Enter");
  s.Run();
  EXPECT_FALSE(s.tree.Exists("c/A.TXT"));
  EXPECT_EQ(s.tree.Read("c/MNT/A.TXT"), "alpha");
  struct stat st {};
  ASSERT_EQ(::stat(s.tree.Path("c/MNT/A.TXT").c_str(), &st), 0);
  EXPECT_EQ(st.st_mtime, LocalTime(2004, 5, 6, 7, 8, 10));
}

}  // namespace
}  // namespace corv
