// Copy and move of tagged files between directories and drives, with every
// refusal and failure leaving the sources byte for byte as they were.
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>

#include "fileops_scenario.h"
#include "support/golden_screen.h"
#include "support/small_disk.h"

namespace corv {
namespace {

using testing::FileOpsScenario;
using testing::ExpectRefusalOverTheStatusRows;
using testing::TagAndRun;
using testing::Text;


struct SameDirectoryCase {
  const char* typed;
  bool viaSecondLetter;  // E: is mapped over the same folder as C:
};

TEST(CopyRefused, IntoTheCurrentDirectoryByAnyRoute) {
  const SameDirectoryCase cases[] = {
      {"\\", false},      // the root, typed from the root
      {"C:\\", false},    // as a full path
      {"C:", false},      // the drive's root
      {"E:\\", true},     // another drive letter over the same directory
      {"\\LINK", false},  // a link back to the root
  };
  for (const auto& c : cases) {
    FileOpsScenario s;
    s.tree.File("c/A.TXT", "alpha").Symlink("c/LINK", s.tree.Path("c"));
    if (c.viaSecondLetter) {
      s.extraDrives.emplace_back('E', "c");
    }
    TextScreen refusal, after;
    s.host.DuringPause([&](const Pc& pc) { refusal = pc.screen; });
    TagAndRun(s, 1, "c", c.typed);
    s.host.Capture(after);
    const auto before = s.Snapshot("c");
    s.Run();
    SCOPED_TRACE(c.typed);
    ExpectRefusalOverTheStatusRows(refusal, after);
    EXPECT_EQ(s.Snapshot("c"), before) << c.typed;
    EXPECT_GE(s.ErrorBeeps(), 1) << c.typed;
  }
}

TEST(CopyRefused, OntoABindMountOfTheSameDirectory) {
  FileOpsScenario s;
  s.tree.File("c/A.TXT", "alpha");
  testing::BindMount bind(s.tree.Path("c"), s.tree.Path("d"));
  if (!bind.Mounted()) {
    GTEST_SKIP() << "cannot bind-mount here (" << bind.Why() << ")";
  }
  TextScreen refusal;
  s.host.DuringPause([&](const Pc& pc) { refusal = pc.screen; });
  TagAndRun(s, 1, "c", "D:");
  const auto before = s.Snapshot("c");
  s.Run();
  EXPECT_EQ(Text(refusal, 2, 3, 27), "Cannot copy file to itself!");
  EXPECT_EQ(s.Snapshot("c"), before);
}

TEST(Copy, TaggedFilesGoAcrossWithTheirDatesAndLeaveTheSources) {
  FileOpsScenario s;
  s.tree.File("c/A.TXT", "alpha").File("c/B.TXT", "skip me").File("c/C.TXT", "gamma");
  s.tree.SetTime("c/A.TXT", 2001, 2, 3, 4, 5, 6).SetTime("c/C.TXT", 1999, 12, 31, 23, 59, 58);
  s.tree.Chmod("c/C.TXT", 0640);
  // A, C tagged; B between them untagged.
  s.host.Press("Down").Press("Space").Press("Down").Press("Space");
  TextScreen after;
  s.host.Type("f").Type("c").Type("D:").Press("Enter").Capture(after);
  const auto before = s.Snapshot("c");
  s.Run();
  EXPECT_EQ(s.tree.List("d"), (std::vector<std::string>{"A.TXT", "C.TXT"}));
  EXPECT_EQ(s.tree.Read("d/A.TXT"), "alpha");
  EXPECT_EQ(s.tree.Read("d/C.TXT"), "gamma");
  EXPECT_EQ(s.Snapshot("c"), before);
  struct stat a {}, c {};
  ASSERT_EQ(::stat(s.tree.Path("d/A.TXT").c_str(), &a), 0);
  ASSERT_EQ(::stat(s.tree.Path("d/C.TXT").c_str(), &c), 0);
  EXPECT_EQ(a.st_mtime, LocalTime(2001, 2, 3, 4, 5, 6));
  EXPECT_EQ(c.st_mtime, LocalTime(1999, 12, 31, 23, 59, 58));
  EXPECT_EQ(c.st_mode & 0777, 0640u);
  // The copied entries are untagged, the list is not read again.
  EXPECT_EQ(after.At(6, 13).ch, 0xB3);
  EXPECT_EQ(after.At(8, 13).ch, 0xB3);
  EXPECT_EQ(after.At(7, 13).ch, 0xB3);
}

TEST(Copy, NewCopyDateGivesTheCopyTodaysDate) {
  FileOpsScenario s;
  s.settings.newCopyDate() = 1;
  s.tree.File("c/A.TXT", "alpha").SetTime("c/A.TXT", 2001, 2, 3);
  TagAndRun(s, 1, "c", "D:");
  s.Run();
  struct stat a {};
  ASSERT_EQ(::stat(s.tree.Path("d/A.TXT").c_str(), &a), 0);
  EXPECT_NE(a.st_mtime, LocalTime(2001, 2, 3));
}

// A DOS stamp holds even seconds only; the host's copy keeps the time
// exactly, and a copy older than its source would look stale to the tools
// that compare them.
TEST(Copy, AndAMoveAcrossDrivesKeepTheSourcesTimeExactly) {
  for (const char* item : {"c", "m"}) {
    FileOpsScenario s;
    s.tree.File("c/A.TXT", "alpha");
    const timespec odd{LocalTime(2001, 2, 3, 4, 5, 7), 123456789};
    const timespec times[2] = {odd, odd};
    ASSERT_EQ(::utimensat(AT_FDCWD, s.tree.Path("c/A.TXT").c_str(), times, 0), 0);
    TagAndRun(s, 1, item, "D:");
    s.Run();
    struct stat st {};
    ASSERT_EQ(::stat(s.tree.Path("d/A.TXT").c_str(), &st), 0) << item;
    EXPECT_EQ(st.st_mtim.tv_sec, odd.tv_sec) << item;
    EXPECT_EQ(st.st_mtim.tv_nsec, odd.tv_nsec) << item;
  }
}

TEST(Copy, FilesOfOneBufferAndOneByteMoreCopyWhole) {
  FileOpsScenario s;
  std::string exact(9216, 'x'), more(9217, 'y');
  exact[9215] = 'E';
  more[9216] = 'M';
  s.tree.File("c/EXACT.DAT", exact).File("c/MORE.DAT", more);
  TagAndRun(s, 2, "c", "D:\\");
  s.Run();
  EXPECT_EQ(s.tree.Read("d/EXACT.DAT"), exact);
  EXPECT_EQ(s.tree.Read("d/MORE.DAT"), more);
}

TEST(Copy, AReadOnlySourceGivesAWritableCopy) {
  FileOpsScenario s;
  s.tree.File("c/RO.TXT", "keep").Chmod("c/RO.TXT", 0444);
  TagAndRun(s, 1, "c", "D:");
  s.Run();
  struct stat st {};
  ASSERT_EQ(::stat(s.tree.Path("d/RO.TXT").c_str(), &st), 0);
  EXPECT_NE(st.st_mode & S_IWUSR, 0u);
  EXPECT_EQ(s.tree.Read("d/RO.TXT"), "keep");
}

// The destination's path rules: a path without a drive is from the root, a
// drive alone is its root, a drive with a relative path is from that
// drive's current directory.
TEST(Destination, PathRules) {
  struct Case {
    const char* typed;
    const char* landsIn;  // folder of the tree
  };
  const Case cases[] = {
      {"LETTERS", "c/LETTERS"},    // \LETTERS\ of C:, not below the current directory
      {"\\LETTERS\\", "c/LETTERS"},
      {"d:", "d"},
      {"D:OLD", "d/WORK/OLD"},  // D:'s current directory is \WORK
      {"D:\\WORK", "d/WORK"},
  };
  for (const auto& c : cases) {
    FileOpsScenario s;
    s.tree.Dir("c/LETTERS").Dir("c/SUB/LETTERS").Dir("d/WORK/OLD");
    s.tree.File("c/SUB/A.TXT", "alpha");
    s.Build();
    ASSERT_TRUE(s.program->dos().ChangeDirectory("D:\\WORK"));
    // Into SUB (row 7 after CFG and LETTERS), then tag A.TXT (after the
    // root marker, ".." and LETTERS).
    s.host.Press("Down").Press("Down").Press("Enter").Press("Enter");
    s.host.Press("Down").Press("Down").Press("Down").Press("Space");
    s.host.Type("f").Type("c").Type(c.typed).Press("Enter");
    s.Run();
    EXPECT_EQ(s.tree.Read(std::string(c.landsIn) + "/A.TXT"), "alpha") << c.typed;
    // Nothing moved where the user was.
    EXPECT_EQ(s.program->dos().CurrentDirectory(4).value_or("?"), "WORK") << c.typed;
  }
}

TEST(Destination, EmptyOrMissingDirectoryDoesNothing) {
  for (const char* typed : {"", "NOSUCH", "Q:\\"}) {
    FileOpsScenario s;
    s.tree.File("c/A.TXT", "alpha");
    TagAndRun(s, 1, "c", typed);
    const auto before = s.Snapshot("c");
    s.Run();
    EXPECT_EQ(s.Snapshot("c"), before) << typed;
    EXPECT_TRUE(s.tree.List("d").empty()) << typed;
    EXPECT_GE(s.ErrorBeeps(), 1) << typed;
  }
}

TEST(Move, WithinADriveKeepsTheDateWhateverNewCopyDate) {
  for (const uint8_t newCopyDate : {0, 1}) {
    FileOpsScenario s;
    s.settings.newCopyDate() = newCopyDate;
    s.tree.Dir("c/OLD").File("c/A.TXT", "alpha").SetTime("c/A.TXT", 2002, 6, 7, 8, 9, 10);
    // CFG, OLD, then A.TXT on row 7.
    s.host.Press("Down").Press("Down").Press("Space");
    s.host.Type("f").Type("m").Type("OLD").Press("Enter");
    s.Run();
    EXPECT_FALSE(s.tree.Exists("c/A.TXT"));
    EXPECT_EQ(s.tree.Read("c/OLD/A.TXT"), "alpha");
    struct stat st {};
    ASSERT_EQ(::stat(s.tree.Path("c/OLD/A.TXT").c_str(), &st), 0);
    EXPECT_EQ(st.st_mtime, LocalTime(2002, 6, 7, 8, 9, 10)) << int(newCopyDate);
  }
}

TEST(Move, AReadOnlyFileMovedAcrossDrivesStaysAsWell) {
  FileOpsScenario s;
  s.tree.File("c/RO.TXT", "keep").Chmod("c/RO.TXT", 0444);
  TagAndRun(s, 1, "m", "D:");
  s.Run();
  EXPECT_EQ(s.tree.Read("c/RO.TXT"), "keep");
  EXPECT_EQ(s.tree.Read("d/RO.TXT"), "keep");
}

TEST(Move, AcrossDrivesCopiesThenDeletes) {
  FileOpsScenario s;
  s.tree.File("c/A.TXT", "alpha").File("c/B.TXT", "bravo").SetTime("c/A.TXT", 2003, 1, 2);
  TextScreen after;
  TagAndRun(s, 1, "m", "D:");
  s.host.Capture(after);
  s.Run();
  EXPECT_EQ(Text(after, 6, 1, 5), "B.TXT");  // the list was read again
  EXPECT_FALSE(s.tree.Exists("c/A.TXT"));
  EXPECT_EQ(s.tree.Read("d/A.TXT"), "alpha");
  struct stat st {};
  ASSERT_EQ(::stat(s.tree.Path("d/A.TXT").c_str(), &st), 0);
  EXPECT_EQ(st.st_mtime, LocalTime(2003, 1, 2));
}

TEST(Overwrite, YesReplacesNoSkipsEscEnds) {
  struct Case {
    const char* answer;
    const char* expectA;
    const char* expectB;
  };
  const Case cases[] = {
      {"y", "new a", "new b"},  // both asked, both yes
      {"n", "old a", "new b"},  // A skipped, B still copied
  };
  for (const auto& c : cases) {
    FileOpsScenario s;
    s.tree.File("c/A.TXT", "new a").File("c/B.TXT", "new b").File("d/A.TXT", "old a");
    TextScreen prompt;
    TagAndRun(s, 2, "c", "D:");
    s.host.Capture(prompt).Type(c.answer);
    s.Run();
    testing::ExpectBox(prompt, Rect{5, 1, 7, 78}, R"(
╔════════════════════════════════════════════════════════════════════════════╗
║        File Exist!  Overwrite? (y/n)                                       ║
╚════════════════════════════════════════════════════════════════════════════╝)");
    EXPECT_EQ(Text(prompt, 6, 9, 30), " File Exist!  Overwrite? (y/n)");
    EXPECT_EQ(s.tree.Read("d/A.TXT"), c.expectA) << c.answer;
    EXPECT_EQ(s.tree.Read("d/B.TXT"), c.expectB) << c.answer;
  }
  FileOpsScenario s;
  s.tree.File("c/A.TXT", "new a").File("c/B.TXT", "new b").File("d/A.TXT", "old a");
  TagAndRun(s, 2, "c", "D:");
  s.host.Press("Esc");
  const auto before = s.Snapshot("c");
  s.Run();
  EXPECT_EQ(s.Snapshot("c"), before);
  EXPECT_EQ(s.tree.Read("d/A.TXT"), "old a");
  EXPECT_FALSE(s.tree.Exists("d/B.TXT"));
}

TEST(Overwrite, AMoveByRenameAsksWithoutLookingFirst) {
  FileOpsScenario s;
  s.tree.Dir("c/OLD").File("c/A.TXT", "new").File("c/OLD/A.TXT", "old");
  s.host.Press("Down").Press("Down").Press("Space");
  TextScreen prompt;
  s.host.Type("f").Type("m").Type("OLD").Press("Enter").Capture(prompt).Type("y");
  s.Run();
  EXPECT_EQ(Text(prompt, 6, 9, 30), " File Exist!  Overwrite? (y/n)");
  EXPECT_EQ(s.tree.Read("c/OLD/A.TXT"), "new");
  EXPECT_FALSE(s.tree.Exists("c/A.TXT"));
}

}  // namespace
}  // namespace corv

namespace corv {
namespace {

// A destination longer than the status row is cut from the left, so the
// file's own name stays in view: "Copying to: D:\...\FOLDER06\A.TXT".
TEST(Copy, ALongDestinationShowsItsEndWithTheFilesName) {
  for (const char* item : {"c", "m"}) {
    testing::FileOpsScenario s;
    const std::string dirs = "FOLDER01/FOLDER02/FOLDER03/FOLDER04/FOLDER05/FOLDER06";
    s.tree.File("c/A.TXT", "new").File("d/" + dirs + "/A.TXT", "old");
    std::string typed = "D:\\" + dirs;
    std::replace(typed.begin(), typed.end(), '/', '\\');
    TextScreen asked;
    s.host.Press("Down").Press("Space").Type("f").Type(item).Type(typed).Press("Enter").Capture(asked).Type("n");
    s.Run();
    const std::string full = typed + "\\A.TXT";
    ASSERT_GT(full.size(), 57u);
    const std::string shown = testing::Text(asked, 2, 15, 57);
    EXPECT_EQ(shown, "D:\\..." + full.substr(full.size() - 51)) << item;
    EXPECT_TRUE(shown.ends_with("FOLDER06\\A.TXT")) << item;
  }
}

}  // namespace
}  // namespace corv
