// Drives, directories and files through the DOS layer.
#include <sys/stat.h>

#include "dos_fixture.h"

namespace corv {
namespace {

// Drives the DOS layer through its public calls and compares the outcome with the host's files. A
// typical test lays out host directories in the tree, starts a Dos over them, acts through DOS
// paths or handles, and then checks both the returned value or DosError and what the tree holds.
// The current drive and each drive's current directory persist between calls, so the order of
// ChangeDirectory and SelectDrive matters within a test. Handles come from Open or Create and stay
// valid until Close or CloseAll.
TEST_F(DosTest, DrivesKeepTheirOwnCurrentDirectory) {
  tree.Dir("c/LETTERS/OLD").Dir("d/DATA");
  Dos& d = Start();
  EXPECT_EQ(d.CurrentDrive(), 2);
  EXPECT_EQ(d.SelectDrive(3), 5);  // C: and D: mapped: still at least five drives
  ASSERT_TRUE(d.ChangeDirectory("DATA"));
  // Naming another drive sets that drive's directory but does not switch to it, so D: is still
  // current on the next line.
  ASSERT_TRUE(d.ChangeDirectory("C:\\LETTERS\\OLD"));  // another drive's directory
  EXPECT_EQ(d.CurrentDrive(), 3);
  EXPECT_EQ(d.CurrentDirectory(), "DATA");
  // Drive numbers count differently here: CurrentDirectory(3) means C:, with A: as 1, while
  // SelectDrive and CurrentDrive count A: as 0 and use 3 for D:.
  EXPECT_EQ(d.CurrentDirectory(3), "LETTERS\\OLD");
  d.SelectDrive(2);
  EXPECT_EQ(d.CurrentDirectory(), "LETTERS\\OLD");
  ASSERT_TRUE(d.ChangeDirectory(".."));
  EXPECT_EQ(d.CurrentDirectory(), "LETTERS");
  ASSERT_TRUE(d.ChangeDirectory("\\"));
  EXPECT_EQ(d.CurrentDirectory(), "");
}

TEST_F(DosTest, UnmappedDrivesCannotBeMadeCurrent) {
  Dos& d = Start();
  // An unmapped drive gives no error, only the usual count, so a caller has to compare
  // CurrentDrive() afterwards to learn whether the switch took place.
  EXPECT_EQ(d.SelectDrive(7), 5);
  EXPECT_EQ(d.CurrentDrive(), 2);
  EXPECT_EQ(d.CurrentDirectory(8).error(), DosError::InvalidDrive);
  EXPECT_EQ(d.FreeSpace(8).error(), DosError::InvalidDrive);
  // In a path an unmapped letter is reported as PathNotFound, unlike the InvalidDrive of the calls
  // that take a drive number.
  EXPECT_EQ(d.ChangeDirectory("Q:\\").error(), DosError::PathNotFound);
}

TEST_F(DosTest, DriveCountIsTheHighestMappedLetter) {
  Dos& d = Start(tree.Config({{'C', "c"}, {'K', "k"}}));
  // K: is number 10 counting from zero, so the count is 11 although only two letters are mapped.
  EXPECT_EQ(d.SelectDrive(10), 11);
  EXPECT_EQ(d.CurrentDrive(), 10);
}

TEST_F(DosTest, StartsInTheWorkingDirectoryOnTheDeepestDrive) {
  tree.Dir("c/PROJECTS/CORV");
  // Both roots contain the working directory: C: is the whole tree and E: its c/PROJECTS. The
  // deeper root wins, which gives E: with the short directory CORV instead of a longer path on C:.
  DosConfig config = tree.Config({{'C', ""}, {'E', "c/PROJECTS"}});
  config.workingDirectory = tree.Path("c/PROJECTS/CORV");
  Dos& d = Start(config);
  EXPECT_EQ(d.CurrentDrive(), 4);
  EXPECT_EQ(d.CurrentDirectory(), "CORV");
  EXPECT_EQ(d.DosPathOf(tree.Path("c/PROJECTS/CORV")), "E:\\CORV");
  // Only C: holds this path, and the DOS form is in upper case.
  EXPECT_EQ(d.DosPathOf(tree.Path("c")), "C:\\C");
  EXPECT_EQ(d.DosPathOf("/nowhere/else"), std::nullopt);
}

TEST_F(DosTest, DotDotStopsAtTheDriveRoot) {
  tree.Dir("c/A").File("secret.txt", "outside");
  Dos& d = Start();
  ASSERT_TRUE(d.ChangeDirectory("A"));
  ASSERT_TRUE(d.ChangeDirectory("..\\..\\..\\.."));
  EXPECT_EQ(d.CurrentDirectory(), "");
  // secret.txt lies beside the drive's root directory on the host. Because the surplus ".." steps
  // are dropped at the root, the name is looked for inside C:, where no such file exists.
  EXPECT_EQ(d.Open("..\\..\\secret.txt", OpenMode::Read).error(), DosError::FileNotFound);
  EXPECT_EQ(d.HostPathOf("\\..\\.."), tree.Path("c"));
}

TEST_F(DosTest, CreateWriteSeekRead) {
  tree.Dir("c").Dir("d");
  Dos& d = Start();
  auto h = d.Create("NOTE.TXT");
  ASSERT_TRUE(h);
  EXPECT_EQ(d.Write(*h, Bytes("Hello, world")), 12u);
  EXPECT_EQ(d.Seek(*h, 7, SeekFrom::Start), 7u);
  std::array<uint8_t, 5> buf{};
  EXPECT_EQ(d.Read(*h, buf), 5u);
  EXPECT_EQ(std::string(buf.begin(), buf.end()), "world");
  // The text has 12 bytes, so five back from the end is 7. Two further on is 9, which leaves 3
  // bytes for the 5-byte buffer; the read after that returns 0 without an error.
  EXPECT_EQ(d.Seek(*h, -5, SeekFrom::End), 7u);
  EXPECT_EQ(d.Seek(*h, 2, SeekFrom::Current), 9u);
  EXPECT_EQ(d.Read(*h, buf), 3u);  // short read at the end
  EXPECT_EQ(d.Read(*h, buf), 0u);
  EXPECT_TRUE(d.Close(*h));
  EXPECT_EQ(d.Close(*h).error(), DosError::InvalidHandle);
  EXPECT_EQ(tree.Read("c/NOTE.TXT"), "Hello, world");
}

TEST_F(DosTest, OpenModesAreEnforced) {
  tree.File("c/a.txt", "abc").Dir("d");
  Dos& d = Start();
  auto r = d.Open("A.TXT", OpenMode::Read);
  ASSERT_TRUE(r);
  EXPECT_EQ(d.Write(*r, Bytes("x")).error(), DosError::AccessDenied);
  auto w = d.Open("a.txt", OpenMode::Write);
  ASSERT_TRUE(w);
  std::array<uint8_t, 1> one{};
  EXPECT_EQ(d.Read(*w, one).error(), DosError::AccessDenied);
  // The write starts at offset 0 and replaces one byte, so "abc" becomes "Xbc".
  EXPECT_EQ(d.Write(*w, Bytes("X")), 1u);  // opening for writing does not truncate
  d.CloseAll();
  EXPECT_EQ(tree.Read("c/a.txt"), "Xbc");
  // CloseAll ends the read handle as well, not only the one last used.
  EXPECT_EQ(d.Read(*r, one).error(), DosError::InvalidHandle);
}

TEST_F(DosTest, CreateTruncatesTheSameNameInAnyCase) {
  tree.File("c/Report.Txt", "old content").Dir("d");
  Start();
  ASSERT_TRUE(WriteAll("REPORT.TXT", "new"));
  // Create found the existing file despite the different case, emptied it and left its host
  // spelling alone; a second file REPORT.TXT would show up in this list.
  EXPECT_EQ(tree.List("c"), (Strings{"Report.Txt"}));
  EXPECT_EQ(tree.Read("c/Report.Txt"), "new");
  ASSERT_TRUE(WriteAll("Fresh.txt", "kept as typed"));
  EXPECT_EQ(tree.List("c"), (Strings{"Fresh.txt", "Report.Txt"}));
}

TEST_F(DosTest, ReadOnlyFiles) {
  tree.File("c/locked.txt", "keep").Chmod("c/locked.txt", 0444).Dir("d");
  Dos& d = Start();
  EXPECT_EQ(d.GetAttributes("LOCKED.TXT"), kAttrArchive | kAttrReadOnly);
  EXPECT_EQ(d.Delete("LOCKED.TXT").error(), DosError::AccessDenied);
  EXPECT_EQ(d.Open("LOCKED.TXT", OpenMode::Write).error(), DosError::AccessDenied);
  EXPECT_EQ(d.Create("LOCKED.TXT").error(), DosError::AccessDenied);
  EXPECT_TRUE(ReadAll("LOCKED.TXT"));
  EXPECT_EQ(tree.Read("c/locked.txt"), "keep");
  // A new file made read-only can still be written through its handle.
  auto h = d.Create("NEW.TXT", kAttrReadOnly);
  ASSERT_TRUE(h);
  EXPECT_EQ(d.Write(*h, Bytes("data")), 4u);
  EXPECT_TRUE(d.Close(*h));
  // The attribute asked for at creation is there once the handle is closed, although the write
  // before it was allowed.
  EXPECT_EQ(d.GetAttributes("NEW.TXT"), kAttrArchive | kAttrReadOnly);
}

TEST_F(DosTest, DeleteRenameAndDirectories) {
  tree.File("c/a.txt", "a").File("c/SUB/b.txt", "b").Dir("d");
  Dos& d = Start();
  ASSERT_TRUE(d.Rename("A.TXT", "SUB\\MOVED.TXT"));  // into another directory
  EXPECT_EQ(tree.Read("c/SUB/MOVED.TXT"), "a");
  // An existing target is refused, not overwritten, and it is found whatever its case: the file on
  // the host is b.txt.
  EXPECT_EQ(d.Rename("SUB\\MOVED.TXT", "SUB\\B.TXT").error(), DosError::AccessDenied);
  EXPECT_EQ(d.Rename("SUB\\MOVED.TXT", "D:\\MOVED.TXT").error(), DosError::NotSameDevice);
  EXPECT_EQ(d.Rename("NOPE.TXT", "X.TXT").error(), DosError::FileNotFound);
  EXPECT_EQ(d.Rename("SUB\\B.TXT", "NODIR\\B.TXT").error(), DosError::PathNotFound);
  // Source and target are the same file when case is ignored, so the existing-target rule must not
  // apply here.
  ASSERT_TRUE(d.Rename("sub\\b.txt", "SUB\\b.TXT"));  // a change of case only
  EXPECT_EQ(tree.List("c/SUB"), (Strings{"MOVED.TXT", "b.TXT"}));

  ASSERT_TRUE(d.MakeDirectory("NEWDIR"));
  EXPECT_EQ(d.MakeDirectory("newdir").error(), DosError::AccessDenied);
  EXPECT_EQ(d.GetAttributes("NEWDIR"), kAttrDirectory);
  ASSERT_TRUE(d.ChangeDirectory("NEWDIR"));
  // The full path makes no difference: a drive's current directory cannot be removed, which is why
  // the test steps up before removing it.
  EXPECT_EQ(d.RemoveDirectory("\\NEWDIR").error(), DosError::CurrentDirectory);
  ASSERT_TRUE(d.ChangeDirectory(".."));
  EXPECT_EQ(d.RemoveDirectory("SUB").error(), DosError::AccessDenied);  // not empty
  EXPECT_TRUE(d.RemoveDirectory("NEWDIR"));
  EXPECT_EQ(d.RemoveDirectory("NEWDIR").error(), DosError::PathNotFound);
  EXPECT_EQ(d.Delete("SUB").error(), DosError::AccessDenied);
  EXPECT_TRUE(d.Delete("SUB\\MOVED.TXT"));
  EXPECT_EQ(d.Delete("SUB\\MOVED.TXT").error(), DosError::FileNotFound);
}

TEST_F(DosTest, RenamingTheCurrentDirectoryKeepsTheDriveInIt) {
  tree.Dir("c/OLD/INNER").Dir("d");
  Dos& d = Start();
  ASSERT_TRUE(d.ChangeDirectory("OLD\\INNER"));
  // The rename hits a parent of the current directory, so the stored path has to change from
  // OLD\INNER to NEW\INNER. Otherwise the relative HERE.TXT would be looked up in a directory that
  // is gone.
  ASSERT_TRUE(d.Rename("\\OLD", "\\NEW"));
  EXPECT_EQ(d.CurrentDirectory(), "NEW\\INNER");
  EXPECT_TRUE(WriteAll("HERE.TXT", "x"));
  EXPECT_EQ(tree.Read("c/NEW/INNER/HERE.TXT"), "x");
}

TEST_F(DosTest, FileDatesArePackedInLocalTimeAndClamped) {
  tree.File("c/old.txt").SetTime("c/old.txt", 1970, 6, 1)
      .File("c/new.txt").SetTime("c/new.txt", 2023, 11, 30, 14, 7, 31)
      .Dir("d");
  Dos& d = Start();
  auto h = d.Open("NEW.TXT", OpenMode::Read);
  ASSERT_TRUE(h);
  // The date packs years since 1980, month and day: 2023 gives 43. The time packs hours, minutes
  // and seconds halved, so 31 seconds become 15 and the odd second is lost.
  const FileStamp expected{static_cast<uint16_t>((43 << 9) | (11 << 5) | 30),
                           static_cast<uint16_t>((14 << 11) | (7 << 5) | 15)};
  EXPECT_EQ(d.GetFileTime(*h), expected);
  auto old = d.Open("OLD.TXT", OpenMode::Read);
  ASSERT_TRUE(old);
  // Years before 1980 do not fit the format, so the 1970 file shows the earliest date, with the
  // time zero.
  EXPECT_EQ(d.GetFileTime(*old), (FileStamp{(0 << 9) | (1 << 5) | 1, 0}));  // 1980-01-01

  // A stamp set on a handle is what the file keeps.
  auto w = d.Create("COPY.TXT");
  ASSERT_TRUE(w);
  ASSERT_TRUE(d.SetFileTime(*w, expected));
  // Writing normally moves a file's modification time to now, so the stamp must survive this write
  // and the close that follows.
  EXPECT_EQ(d.Write(*w, Bytes("written after the stamp")), 23u);
  ASSERT_TRUE(d.Close(*w));
  struct stat st {};
  ASSERT_EQ(::stat(tree.Path("c/COPY.TXT").c_str(), &st), 0);
  // The stored 15 stands for 30 seconds, hence 30 here and not the 31 of the source file.
  EXPECT_EQ(st.st_mtime, LocalTime(2023, 11, 30, 14, 7, 30));
  d.CloseAll();
}

TEST_F(DosTest, SeeksPastFourGigabytes) {
  // The size needs more than 32 bits: cut to 32 it would be 1073741841, so a narrowed offset or
  // size anywhere on the way fails the checks.
  constexpr uint64_t kSize = (5ull << 30) + 17;
  tree.Sparse("c/big.bin", kSize).Dir("d");
  Dos& d = Start();
  auto h = d.Open("BIG.BIN", OpenMode::ReadWrite);
  ASSERT_TRUE(h);
  EXPECT_EQ(d.Seek(*h, 0, SeekFrom::End), kSize);
  EXPECT_EQ(d.Seek(*h, -1, SeekFrom::End), kSize - 1);
  // This replaces the last byte and leaves the size unchanged. Seeking back to it then allows a
  // read of just 1 of the 4 bytes asked for.
  EXPECT_EQ(d.Write(*h, Bytes("Z")), 1u);
  EXPECT_EQ(d.Seek(*h, static_cast<int64_t>(kSize - 1), SeekFrom::Start), kSize - 1);
  std::array<uint8_t, 4> buf{};
  EXPECT_EQ(d.Read(*h, buf), 1u);
  EXPECT_EQ(buf[0], 'Z');
  // A position before the start of the file is an error, not clamped to zero.
  EXPECT_EQ(d.Seek(*h, -1, SeekFrom::Start).error(), DosError::InvalidFunction);
  d.CloseAll();
  auto found = d.FindFirst("BIG.BIN", 0);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->size, kSize);
}

TEST_F(DosTest, ClockAndVersion) {
  Dos& d = Start();
  // Date and time come from the host object, so setting its clock makes the answers exact, here on
  // a leap day.
  host.SetClock(DosDateTime{DosDate{2024, 2, 29}, DosTime{23, 59, 58, 42}});
  EXPECT_EQ(d.GetDate(), (DosDate{2024, 2, 29}));
  EXPECT_EQ(d.GetTime(), (DosTime{23, 59, 58, 42}));
  EXPECT_EQ(d.Version().major, 6);
  EXPECT_EQ(d.Version().minor, 22);
  // value_or(0) turns an error into 0, so a failed query also fails this check.
  EXPECT_GT(d.FreeSpace().value_or(0), 0u);
}

}  // namespace
}  // namespace corv
