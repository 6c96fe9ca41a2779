// Delete: into the trash can on the same or another drive, for good with a
// count, and Alt-D on the entry under the cursor.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <optional>

#include "fileops_scenario.h"
#include "support/golden_screen.h"
#include "support/small_disk.h"

namespace corv {
namespace {

using testing::FileOpsScenario;
using testing::ExpectRefusalOverTheStatusRows;
using testing::Text;

constexpr uint8_t kDeletedMark = 0xB1, kPlainMark = 0xB3, kTagMark = 0x11;

void TagFiles(FileOpsScenario& s, int n) {
  s.host.Press("Down");
  for (int i = 0; i < n; ++i) {
    s.host.Press("Space");
  }
}

TEST(TrashcanDelete, OnTheSameDriveMovesTheTaggedFilesIn) {
  FileOpsScenario s;
  s.tree.File("c/A.TXT", "alpha").File("c/B.TXT", "bravo").File("c/KEEP.TXT", "keep");
  s.tree.SetTime("c/A.TXT", 2005, 1, 1, 10, 0, 0);
  TagFiles(s, 2);
  s.host.Type("f").Type("d");
  TextScreen after;
  s.host.Capture(after);
  s.Run();
  EXPECT_EQ(s.tree.List("c/TRASHCAN/files"), (std::vector<std::string>{"A.TXT", "B.TXT"}));
  EXPECT_EQ(s.tree.List("c/TRASHCAN/info"),
            (std::vector<std::string>{"A.TXT.trashinfo", "B.TXT.trashinfo"}));
  EXPECT_EQ(s.tree.Read("c/TRASHCAN/files/A.TXT"), "alpha");
  EXPECT_FALSE(s.tree.Exists("c/A.TXT"));
  EXPECT_EQ(s.tree.Read("c/KEEP.TXT"), "keep");
  struct stat st {};
  ASSERT_EQ(::stat(s.tree.Path("c/TRASHCAN/files/A.TXT").c_str(), &st), 0);
  EXPECT_EQ(st.st_mtime, LocalTime(2005, 1, 1, 10, 0, 0));
  // The list was read again: CFG, TRASHCAN, KEEP.TXT.
  EXPECT_EQ(Text(after, 6, 1, 8), "TRASHCAN");
  EXPECT_EQ(Text(after, 7, 1, 8), "KEEP.TXT");
  EXPECT_EQ(s.program->dos().CurrentDirectory(3).value_or("?"), "");
}

// One file system shown as two drives: the host renames the files into
// the can on the other drive, a read-only one too, dates kept.
TEST(TrashcanDelete, OnAnotherDriveOfTheSameFileSystemRenames) {
  FileOpsScenario s(FileOpsScenario::CanOn::D);
  s.tree.File("c/A.TXT", "alpha").File("c/RO.TXT", "read only").Chmod("c/RO.TXT", 0444);
  s.tree.SetTime("c/A.TXT", 2005, 1, 1, 10, 0, 0);
  TagFiles(s, 2);
  s.host.Type("f").Type("d");
  s.Run();
  EXPECT_EQ(s.tree.Read("d/TRASHCAN/files/A.TXT"), "alpha");
  EXPECT_TRUE(s.tree.Exists("d/TRASHCAN/info/A.TXT.trashinfo"));
  EXPECT_FALSE(s.tree.Exists("c/A.TXT"));
  EXPECT_EQ(s.tree.Read("d/TRASHCAN/files/RO.TXT"), "read only");
  EXPECT_FALSE(s.tree.Exists("c/RO.TXT"));
  struct stat st {};
  ASSERT_EQ(::stat(s.tree.Path("d/TRASHCAN/files/A.TXT").c_str(), &st), 0);
  EXPECT_EQ(st.st_mtime, LocalTime(2005, 1, 1, 10, 0, 0));
  // Neither drive's current directory moved.
  EXPECT_EQ(s.program->dos().CurrentDirectory(4).value_or("?"), "");
  EXPECT_EQ(s.program->dos().CurrentDirectory(3).value_or("?"), "");
}

// Nothing in the can is ever replaced: a name it holds already, as a file
// or as a record, gets a number before its extension, by either delete.
TEST(TrashcanDelete, ANameAlreadyInTheCanGetsANumber) {
  struct Case {
    const char* what;
    const char* keys;  // from A.TXT on row 7 (after CFG and TRASHCAN)
    bool recordOnly;   // only the record of the name is there (its file went)
  };
  const Case cases[] = {
      {"tagged delete", " fd", false},
      {"Alt-D", "", false},
      {"a record without its file", " fd", true},
  };
  for (const Case& c : cases) {
    FileOpsScenario s;
    s.tree.File("c/A.TXT", "newer").File("c/TRASHCAN/info/A.TXT.trashinfo", "[Trash Info]\n");
    if (!c.recordOnly) {
      s.tree.File("c/TRASHCAN/files/A.TXT", "older");
    }
    s.host.Press("Down").Press("Down").Type(c.keys);
    if (*c.keys == '\0') {
      s.host.Press("Alt-D").Type("y");
    }
    s.Run();
    EXPECT_FALSE(s.tree.Exists("c/A.TXT")) << c.what;
    EXPECT_EQ(s.tree.Read("c/TRASHCAN/files/A.2.TXT"), "newer") << c.what;
    EXPECT_TRUE(s.tree.Read("c/TRASHCAN/info/A.2.TXT.trashinfo").starts_with("[Trash Info]\nPath=")) << c.what;
    EXPECT_EQ(s.tree.Read("c/TRASHCAN/info/A.TXT.trashinfo"), "[Trash Info]\n") << c.what;
    EXPECT_EQ(s.tree.Exists("c/TRASHCAN/files/A.TXT"), !c.recordOnly) << c.what;
  }
}

// The record holds the host path the entry had, percent-encoded, and the
// local date and time of its deletion, as the desktop's trash reads them.
TEST(TrashcanDelete, TheRecordTellsWhereTheFileWasAndWhenItWent) {
  FileOpsScenario s;
  s.tree.Dir("c/Old Notes").File("c/Old Notes/caf\xC3\xA9 & 100%.txt", "menu");
  s.startIn = "c/Old Notes";
  s.host.Press("Down").Press("Down").Press("Space").Type("fd");
  s.Run();
  EXPECT_EQ(s.tree.Read("c/TRASHCAN/files/caf\xC3\xA9 & 100%.txt"), "menu");
  const std::string record = s.tree.Read("c/TRASHCAN/info/caf\xC3\xA9 & 100%.txt.trashinfo");
  const DosDate d = s.host.Now().date;
  const DosTime t = s.host.Now().time;
  char date[32];
  std::snprintf(date, sizeof date, "%04u-%02u-%02uT%02u:", unsigned{d.year}, unsigned{d.month}, unsigned{d.day},
                unsigned{t.hour});
  EXPECT_EQ(record.substr(0, record.find("DeletionDate=")),
            "[Trash Info]\nPath=" + s.tree.Path("c").string() + "/Old%20Notes/caf%C3%A9%20%26%20100%25.txt\n");
  EXPECT_TRUE(record.find(std::string("\nDeletionDate=") + date) != std::string::npos) << record;
  EXPECT_EQ(record.back(), '\n');
}

TEST(TrashcanDelete, InsideTheCanItselfDeletesNothing) {
  FileOpsScenario s;
  s.tree.File("c/TRASHCAN/files/A.TXT", "alpha").File("c/TRASHCAN/info/A.TXT.trashinfo", "record");
  s.startIn = "c/TRASHCAN/files";
  TextScreen refusal, after;
  s.host.DuringPause([&](const Pc& pc) { refusal = pc.screen; });
  // Its only file after the root marker and "..".
  s.host.Press("Down").Press("Down").Press("Space").Type("f").Type("d").Capture(after);
  s.Run();
  ExpectRefusalOverTheStatusRows(refusal, after);
  EXPECT_EQ(s.tree.Read("c/TRASHCAN/files/A.TXT"), "alpha");
  EXPECT_EQ(s.tree.Read("c/TRASHCAN/info/A.TXT.trashinfo"), "record");
}

// Deleting an entry of the can for good, or moving it out by either route,
// takes its record with it; a rename inside the can takes it along.
TEST(TrashcanDelete, AnEntryLeavingTheCanTakesItsRecord) {
  struct Case {
    const char* what;
    uint8_t trashcanOn;
    const char* keys;  // from A.TXT on row 7 of the can
    const char* arrived;  // where the file is afterwards, or nothing
    const char* record;   // the record that remains, or nothing
  };
  const Case cases[] = {
      {"tagged delete for good", 0, " fdy", nullptr, nullptr},
      {"Alt-D for good", 0, "\x01", nullptr, nullptr},
      {"tagged move out", 1, " fmD:\r", "d/A.TXT", nullptr},
      {"rename inside the can", 1, "\x02" "B.TXT\r", "c/TRASHCAN/files/B.TXT", "c/TRASHCAN/info/B.TXT.trashinfo"},
  };
  for (const Case& c : cases) {
    FileOpsScenario s;
    s.settings.trashcanOn() = c.trashcanOn;
    s.tree.File("c/TRASHCAN/files/A.TXT", "alpha").File("c/TRASHCAN/info/A.TXT.trashinfo", "record");
    s.startIn = "c/TRASHCAN/files";
    s.host.Press("Down").Press("Down");
    for (const char* k = c.keys; *k != '\0'; ++k) {
      if (*k == '\x01') {
        s.host.Press("Alt-D").Type("y");
      } else if (*k == '\x02') {
        s.host.Press("Alt-R");
      } else if (*k == '\r') {
        s.host.Press("Enter");
      } else {
        s.host.Type(std::string(1, *k));
      }
    }
    s.Run();
    EXPECT_FALSE(s.tree.Exists("c/TRASHCAN/files/A.TXT")) << c.what;
    EXPECT_FALSE(s.tree.Exists("c/TRASHCAN/info/A.TXT.trashinfo")) << c.what;
    if (c.arrived != nullptr) {
      EXPECT_EQ(s.tree.Read(c.arrived), "alpha") << c.what;
    }
    if (c.record != nullptr) {
      EXPECT_EQ(s.tree.Read(c.record), "record") << c.what;
    }
  }
}

// A trash that cannot be made (a file in its place, a home that cannot be
// written): nothing is deleted, and the user is told.
TEST(TrashcanDelete, ACanThatCannotBeMadeDeletesNothing) {
  for (const char* inTheWay : {"c/TRASHCAN", "c/TRASHCAN/info"}) {
    FileOpsScenario s;
    s.tree.File(inTheWay, "a file where the trash would be").File("c/A.TXT", "alpha");
    // CFG (and TRASHCAN), then A.TXT.
    s.host.Press("Down");
    if (std::string(inTheWay) != "c/TRASHCAN") {
      s.host.Press("Down");
    }
    TextScreen told;
    s.host.Press("Space").Type("f").Type("d").Capture(told);
    s.Run();
    EXPECT_EQ(s.tree.Read("c/A.TXT"), "alpha") << inTheWay;
    EXPECT_GE(s.ErrorBeeps(), 1) << inTheWay;
    // The folder at fault and why.
    const std::string where = std::string(inTheWay) == "c/TRASHCAN" ? "C:\\TRASHCAN" : "C:\\TRASHCAN\\INFO";
    EXPECT_EQ(Text(told, 3, 2, 76),
              "WRITE PROTECT ON / Too many Files  " + where + ": Not a directory" +
                  std::string(76 - 35 - where.size() - 17, ' '))
        << inTheWay;
  }
}

TEST(TrashcanDelete, AHomeThatCannotBeWrittenIsReported) {
  if (::geteuid() == 0) {
    GTEST_SKIP() << "root writes every directory";
  }
  FileOpsScenario s;
  s.tree.File("c/A.TXT", "alpha").Chmod("c", 0555);
  TextScreen told;
  s.host.Press("Down").Press("Space").Type("f").Type("d").Capture(told);
  s.Run();
  s.tree.Chmod("c", 0755);
  EXPECT_EQ(s.tree.Read("c/A.TXT"), "alpha");
  EXPECT_EQ(Text(told, 3, 2, 33), "WRITE PROTECT ON / Too many Files");
  EXPECT_FALSE(s.tree.Exists("c/TRASHCAN"));
}

// A tagged delete into the trash from a folder the user may not change:
// by a rename into the can, or by a copy into the home trash from another
// file system (its own trash cannot be made there), the file cannot leave
// its folder, so nothing moves, nothing is listed as deleted, and the user
// is told which file and why. Root changes every folder, so as root the
// scenario runs as nobody, in a child process of its own.
TEST(TrashcanDelete, AReadOnlyFolderMovesNothingIn) {
  constexpr uid_t kNobody = 65534;
  const bool root = ::geteuid() == 0;
  for (const bool otherFileSystem : {false, true}) {
    SCOPED_TRACE(otherFileSystem ? "a copy from another file system" : "a rename");
    if (otherFileSystem && !root) {
      continue;  // mounting a tmpfs takes root
    }
    FileOpsScenario s;
    const std::string folder = otherFileSystem ? "c/MNT/DOCS" : "c/DOCS";
    std::optional<testing::SmallDisk> disk;
    if (otherFileSystem) {
      s.tree.Dir("c/MNT");
      disk.emplace(s.tree.Path("c/MNT"), "1m");
      ASSERT_TRUE(disk->Mounted()) << disk->Why();
      s.tree.File("c/MNT/.Trash-" + std::to_string(root ? kNobody : ::getuid()), "not a folder");
    }
    s.tree.File(folder + "/A.TXT", "alpha").File(folder + "/B.TXT", "bravo");
    s.startIn = folder;
    if (root) {
      ASSERT_EQ(::chown(s.tree.Root().c_str(), kNobody, kNobody), 0);
      for (const auto& e : std::filesystem::recursive_directory_iterator(s.tree.Root())) {
        ASSERT_EQ(::lchown(e.path().c_str(), kNobody, kNobody), 0);
      }
    }
    s.tree.Chmod(folder, 0555);
    const pid_t child = root ? ::fork() : 0;
    ASSERT_GE(child, 0);
    if (child == 0) {
      if (root && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) {
        ::_exit(2);
      }
      TextScreen told;
      TagFiles(s, 2);
      s.host.Type("f").Type("d").Capture(told).Press("Enter");
      s.Run();
      // The file, as the host names it, and why.
      const std::string row = Text(told, 3, 2, 76);
      EXPECT_TRUE(row.starts_with("WRITE PROTECT ON / Too many Files  ")) << row;
      EXPECT_NE(row.find("/A.TXT: Permission denied"), std::string::npos) << row;
      EXPECT_GE(s.ErrorBeeps(), 1);
      if (root) {
        ::_exit(::testing::Test::HasFailure() ? 1 : 0);
      }
    } else {
      int status = 0;
      ASSERT_EQ(::waitpid(child, &status, 0), child);
      ASSERT_TRUE(WIFEXITED(status));
      EXPECT_EQ(WEXITSTATUS(status), 0) << "the run as nobody failed (2: could not become nobody)";
    }
    s.tree.Chmod(folder, 0755);
    EXPECT_EQ(s.tree.Read(folder + "/A.TXT"), "alpha");
    EXPECT_EQ(s.tree.Read(folder + "/B.TXT"), "bravo");
    const auto empty = [&](const std::string& dir) {
      return !s.tree.Exists(dir) || s.tree.List(dir).empty();
    };
    EXPECT_TRUE(empty("c/TRASHCAN/files") && empty("c/TRASHCAN/info")) << "listed as deleted";
  }
}

TEST(RealDelete, CountsWhatWentAndLeavesTheReadOnlyFile) {
  FileOpsScenario s;
  s.settings.trashcanOn() = 0;
  s.tree.File("c/A.TXT").File("c/B.TXT").Chmod("c/B.TXT", 0444).File("c/C.TXT").File("c/D.TXT");
  TextScreen ask, count, after;
  TagFiles(s, 3);
  s.host.DuringPause([&](const Pc& pc) { count = pc.screen; });
  s.host.Type("f").Type("d").Capture(ask).Type("y").Capture(after);
  s.Run();
  testing::ExpectBox(ask, Rect{1, 1, 4, 78}, R"(
╔════════════════════════════════════════════════════════════════════════════╗
║                                                                            ║
║ DELETE ALL OF THE MARK FILES !! (y/n)                                      ║
╚════════════════════════════════════════════════════════════════════════════╝)");
  EXPECT_EQ(Text(ask, 3, 3, 37), "DELETE ALL OF THE MARK FILES !! (y/n)");
  EXPECT_EQ(Text(count, 3, 6, 20), "  2 File(s) Deleted.");
  EXPECT_FALSE(s.tree.Exists("c/A.TXT"));
  EXPECT_EQ(s.tree.List("c"), (std::vector<std::string>{"B.TXT", "CFG", "D.TXT"}));
  EXPECT_EQ(Text(after, 6, 1, 5), "B.TXT");  // read again
}

// Long names show as numbered aliases. When the first tagged file goes,
// the second must still be the file the user tagged, not the untagged one
// that the numbering would now give its alias to.
TEST(TaggedFilesWithAliases, EachOperationTakesTheFilesThatWereTagged) {
  struct Case {
    const char* what;
    uint8_t trashcanOn;
    const char* item;
    const char* destination;  // for a move
    const char* arrivedIn;    // where the tagged files end up, or nothing
  };
  const Case cases[] = {
      {"delete for good", 0, "dy", "", nullptr},
      {"delete into the trash can", 1, "d", "", "c/TRASHCAN/files"},
      {"move by rename", 1, "m", "\\OLD", "c/OLD"},
      {"move to another drive", 1, "m", "D:", "d"},
  };
  for (const Case& c : cases) {
    FileOpsScenario s;
    s.settings.trashcanOn() = c.trashcanOn;
    s.tree.Dir("c/OLD")
        .File("c/Long name a.txt", "a")
        .File("c/Long name b.txt", "b")
        .File("c/Long name c.txt", "c");
    // CFG and OLD come first: the files start on row 7.
    s.host.Press("Down");
    TagFiles(s, 2);
    s.host.Type("f").Type(c.item);
    if (*c.destination != '\0') {
      s.host.Type(c.destination).Press("Enter");
    }
    s.Run();
    EXPECT_EQ(s.tree.Read("c/Long name c.txt"), "c") << c.what;
    EXPECT_FALSE(s.tree.Exists("c/Long name a.txt")) << c.what;
    EXPECT_FALSE(s.tree.Exists("c/Long name b.txt")) << c.what;
    if (c.arrivedIn != nullptr) {
      EXPECT_EQ(s.tree.List(c.arrivedIn).size(), 2u) << c.what;
    }
  }
}

TEST(RealDelete, NOrEscChangesNothing) {
  for (const char* answer : {"n", "\x1b"}) {
    FileOpsScenario s;
    s.settings.trashcanOn() = 0;
    s.tree.File("c/A.TXT", "alpha");
    TagFiles(s, 1);
    s.host.Type("f").Type("d").Type(answer);
    s.Run();
    EXPECT_EQ(s.tree.Read("c/A.TXT"), "alpha");
  }
}

TEST(RealDelete, EscStopsBeforeTheNextFile) {
  FileOpsScenario s;
  s.settings.trashcanOn() = 0;
  s.tree.File("c/A.TXT").File("c/B.TXT").File("c/C.TXT");
  TextScreen count;
  TagFiles(s, 3);
  s.host.DuringPause([&](const Pc& pc) { count = pc.screen; });
  s.host.Type("f").Type("d").Type("y").WhileBusy(1).Press("Esc").WhenWaiting();
  s.Run();
  EXPECT_EQ(Text(count, 3, 6, 20), "  1 File(s) Deleted.");
  EXPECT_EQ(s.tree.List("c"), (std::vector<std::string>{"B.TXT", "C.TXT", "CFG"}));
}

struct AltDCase {
  const char* what;
  int downs;           // from row 6, the ".." entry
  bool deleted;
  const char* remains;  // what must (not) be there afterwards
};

TEST(AltD, OnEachKindOfEntry) {
  const AltDCase cases[] = {
      {"a file", 3, true, "c/SUB/A.TXT"},
      {"an empty directory", 1, true, "c/SUB/EMPTY"},
      {"a directory with files", 2, false, "c/SUB/FULL/X.TXT"},
      {"the parent entry", 0, false, "c/SUB"},
  };
  for (const auto& c : cases) {
    FileOpsScenario s;
    s.settings.trashcanOn() = 0;
    s.tree.Dir("c/SUB/EMPTY").File("c/SUB/FULL/X.TXT", "x").File("c/SUB/A.TXT", "alpha");
    s.startIn = "c/SUB";
    // In SUB: the root marker, "..", EMPTY, FULL, A.TXT (rows 5 to 9).
    s.host.Press("Down");
    for (int i = 0; i < c.downs; ++i) {
      s.host.Press("Down");
    }
    TextScreen ask, failed, after;
    s.host.Press("Alt-D").Capture(ask).Type("y").Capture(after).Press("Space").Capture(failed);
    s.Run();
    const int row = 6 + c.downs;
    EXPECT_EQ(Text(ask, 1, 8, 22), " DELETE  FILE?  (y/n) ") << c.what;
    EXPECT_EQ(s.tree.Exists(c.remains), !c.deleted) << c.what;
    EXPECT_EQ(after.At(row, 13).ch == kDeletedMark, c.deleted) << c.what;
    if (c.deleted) {
      EXPECT_EQ(failed.At(row, 13).ch, kDeletedMark) << "Space does not tag it: " << c.what;
    }
  }
}

// The page is not read again after Alt-D: the entry below a deleted one
// must still name the file it shows.
TEST(AltD, TheNextAliasOnThePageStillNamesItsOwnFile) {
  FileOpsScenario s;
  s.settings.trashcanOn() = 0;
  s.tree.File("c/Long name a.txt", "a").File("c/Long name b.txt", "b").File("c/Long name c.txt", "c");
  s.host.Press("Down").Press("Alt-D").Type("y").Press("Down").Press("Alt-D").Type("y");
  s.Run();
  EXPECT_FALSE(s.tree.Exists("c/Long name a.txt"));
  EXPECT_FALSE(s.tree.Exists("c/Long name b.txt"));
  EXPECT_EQ(s.tree.Read("c/Long name c.txt"), "c");
}

TEST(AltD, WithTheCanOnMovesTheFileIntoIt) {
  FileOpsScenario s;
  s.tree.File("c/A.TXT", "alpha");
  TextScreen after;
  s.tree.File("c/B.TXT");
  s.host.Press("Down").Press("Alt-D").Type("y").Press("Down").Capture(after);
  s.Run();
  EXPECT_EQ(s.tree.Read("c/TRASHCAN/files/A.TXT"), "alpha");
  EXPECT_TRUE(s.tree.Read("c/TRASHCAN/info/A.TXT.trashinfo").starts_with("[Trash Info]\nPath="));
  EXPECT_FALSE(s.tree.Exists("c/A.TXT"));
  EXPECT_EQ(after.At(6, 13).ch, kDeletedMark);
  EXPECT_EQ(after.At(6, 1).attr, 0x4E);
}

TEST(AltD, RefusesWhereTheCanCannotTakeTheFile) {
  {
    // In the can itself nothing is done, and nothing is marked as done.
    FileOpsScenario s;
    s.tree.File("c/TRASHCAN/files/A.TXT", "alpha");
    s.startIn = "c/TRASHCAN/files";
    TextScreen after;
    s.host.Press("Down").Press("Down").Press("Alt-D").Type("y").Capture(after);
    s.Run();
    EXPECT_EQ(s.tree.Read("c/TRASHCAN/files/A.TXT"), "alpha");
    EXPECT_FALSE(s.tree.Exists("c/TRASHCAN/info/A.TXT.trashinfo"));
    EXPECT_EQ(after.At(7, 13).ch, kPlainMark);
  }
}

// Alt-D puts a file into the can from any drive, as the tagged delete does.
TEST(AltD, PutsAFileOfAnotherDriveIntoTheCan) {
  FileOpsScenario s(FileOpsScenario::CanOn::D);
  s.tree.File("c/A.TXT", "alpha");
  TextScreen after;
  s.host.Press("Down").Press("Alt-D").Type("y").Capture(after);
  s.Run();
  EXPECT_FALSE(s.tree.Exists("c/A.TXT"));
  EXPECT_EQ(s.tree.Read("d/TRASHCAN/files/A.TXT"), "alpha");
  EXPECT_TRUE(s.tree.Read("d/TRASHCAN/info/A.TXT.trashinfo")
                  .starts_with("[Trash Info]\nPath=" + s.tree.Path("c/A.TXT").string() + "\n"));
  EXPECT_EQ(after.At(6, 13).ch, kDeletedMark);
}

TEST(AltD, ShowsItsRefusal) {
  FileOpsScenario s;
  s.tree.Dir("c/FULL").File("c/FULL/X.TXT");
  s.host.Press("Down").Press("Alt-D").Type("y");
  s.Run();
  // The refusal's four tones after the error tone of Alt-D itself.
  const auto& tones = s.host.Tones();
  ASSERT_GE(tones.size(), 10u);  // the Alt-D error tone, then notice, error, notice, error
  EXPECT_EQ(tones[tones.size() - 8].frequency, 523);
  EXPECT_EQ(tones[tones.size() - 6].frequency, 392);
  EXPECT_EQ(tones[tones.size() - 4].frequency, 523);
  EXPECT_EQ(tones[tones.size() - 2].frequency, 392);
  EXPECT_TRUE(s.tree.Exists("c/FULL/X.TXT"));
}

TEST(FileMenu, XSwitchesTheTrashcanAndItsPicture) {
  FileOpsScenario s;
  TextScreen on, off, clickedOn, underBar;
  s.host.Type("f").Capture(on).Type("x").Capture(off).Click(5, 58).Capture(clickedOn);
  // With the bar on Delete (row 11) X draws the picture in the menu colour
  // there too.
  s.host.Press("Down").Press("Down").Type("x").Capture(underBar).Press("Esc");
  s.Run();
  const SettingsRecord& colours = s.program->settings();
  for (int row = 10; row <= 12; ++row) {
    for (int col = 55; col <= 58; ++col) {
      EXPECT_EQ(underBar.At(row, col).attr, colours.MARK()) << row << "," << col;
    }
  }
  EXPECT_EQ(underBar.At(11, 55).ch, 0xFB);
  EXPECT_EQ(underBar.At(11, 40).attr, colours.HIGHLITE());
  // The box with the can on, and with it off (the can's picture crossed).
  testing::ExpectBox(on, Rect{4, 30, 15, 60}, R"(
╔╝      ╚═════════════════════╗
║  Use Trashcan for DELETE [X]║
║                             ║
║  [C]opy   tagged files      ║
║                             ║
║  [M]ove   tagged files      ║
║                           ▐▌║
║  [D]elete tagged files  ███ ║
║                        _███ ║
║  [Esc]    Abort             ║
║                             ║
╚═════════════════════════════╝)");
  testing::ExpectBox(off, Rect{4, 30, 15, 60}, R"(
╔╝      ╚═════════════════════╗
║  Real DELETE!            [X]║
║                             ║
║  [C]opy   tagged files      ║
║                             ║
║  [M]ove   tagged files      ║
║                             ║
║  [D]elete tagged files √    ║
║                             ║
║  [Esc]    Abort             ║
║                             ║
╚═════════════════════════════╝)");
  EXPECT_EQ(Text(on, 5, 31, 29), "  Use Trashcan for DELETE [X]");
  EXPECT_EQ(Text(off, 5, 31, 29), "  Real DELETE!            [X]");
  EXPECT_EQ(Text(clickedOn, 5, 31, 29), "  Use Trashcan for DELETE [X]");
  EXPECT_EQ(on.At(11, 56).ch, 0xDB);
  EXPECT_EQ(off.At(11, 55).ch, 0xFB);
  EXPECT_EQ(on.At(5, 58).attr, s.program->settings().HIGHLITE());  // the hot key
  EXPECT_EQ(Text(on, 7, 31, 23), "  [C]opy   tagged files");
  EXPECT_EQ(Text(on, 13, 31, 16), "  [Esc]    Abort");
  EXPECT_EQ(s.program->settings().trashcanOn(), 0);
}

TEST(FileMenu, ArrowsOpenTheNeighbours) {
  FileOpsScenario s;
  TextScreen right;
  s.host.Type("f").Press("Right").Capture(right).Press("Esc");
  s.Run();
  EXPECT_EQ(Text(right, 5, 33, 21), "Enter letter of Drive");
  EXPECT_EQ(s.program->toolkit().menuSelect, 5);
}

}  // namespace
}  // namespace corv
