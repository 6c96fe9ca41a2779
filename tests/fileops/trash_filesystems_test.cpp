// Deleting into the trash on a file system other than the home's: its own
// trash at its top directory where it can be had, else the home trash by a
// copy; the record as the desktop's tools read it, and the way back.
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "fileops_scenario.h"
#include "support/small_disk.h"

namespace corv {
namespace {

using testing::FileOpsScenario;
using testing::SmallDisk;

constexpr uint8_t kDeletedMark = 0xB1;

// What trash-list says of the trashes, the lines that name `under`.
std::string TrashListLines(const std::filesystem::path& xdg, const std::string& under) {
  const std::string command = "XDG_DATA_HOME='" + xdg.string() + "' trash-list 2>/dev/null";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
  std::string lines, line;
  std::array<char, 512> chunk{};
  while (pipe && std::fgets(chunk.data(), chunk.size(), pipe.get())) {
    line = chunk.data();
    if (line.find(under) != std::string::npos) {
      lines += line;
    }
  }
  return lines;
}

bool HaveTrashList() { return std::system("command -v trash-list >/dev/null 2>&1") == 0; }

struct Case {
  const char* what;
  const char* keys;                    // on D:\MNT\DOCS, the bar on A.TXT (row 7)
  std::function<void(FileOpsScenario&)> before;  // what the file system holds first
  const char* trash;                   // where the file goes, from the tree
  bool fromTopdir;                     // the record's path from the top directory
};

TEST(TrashOnAnotherFileSystem, GoesToThatFileSystemsOwnTrashOrHome) {
  if (::geteuid() != 0) {
    GTEST_SKIP() << "mounting a tmpfs takes root";
  }
  const uid_t uid = ::getuid();
  const std::string own = ".Trash-" + std::to_string(uid);
  const Case cases[] = {
      {"Alt-D, its .Trash-UID made", "\x01", nullptr, "d/MNT/.Trash-UID", true},
      {"the tagged delete", " fd", nullptr, "d/MNT/.Trash-UID", true},
      {"an administrator's .Trash", "\x01",
       [](FileOpsScenario& s) {
         s.tree.Dir("d/MNT/.Trash");
         std::filesystem::permissions(s.tree.Path("d/MNT/.Trash"), std::filesystem::perms(01777));
       },
       "d/MNT/.Trash/UID", true},
      {".Trash without the sticky bit is not used", "\x01",
       [](FileOpsScenario& s) { s.tree.Dir("d/MNT/.Trash"); }, "d/MNT/.Trash-UID", true},
      {"neither can be made: home, by a copy", "\x01",
       [own](FileOpsScenario& s) { s.tree.File("d/MNT/" + own, "not a folder"); }, "c/TRASHCAN", false},
  };
  for (const Case& c : cases) {
    FileOpsScenario s;
    s.tree.Dir("d/MNT").Dir("xdg");
    SmallDisk disk(s.tree.Path("d/MNT"), "1m");
    ASSERT_TRUE(disk.Mounted()) << disk.Why();
    s.tree.File("d/MNT/DOCS/A.TXT", "alpha");
    if (c.before) {
      c.before(s);
    }
    s.startIn = "d/MNT/DOCS";
    TextScreen after;
    s.host.Press("Down").Press("Down");
    if (std::string(c.keys) == "\x01") {
      s.host.Press("Alt-D").Type("y");
    } else {
      s.host.Type(c.keys);
    }
    s.host.Capture(after);
    s.Run();
    std::string trash = c.trash;
    if (const size_t at = trash.find("UID"); at != std::string::npos) {
      trash.replace(at, 3, std::to_string(uid));
    }
    EXPECT_FALSE(s.tree.Exists("d/MNT/DOCS/A.TXT")) << c.what;
    EXPECT_EQ(s.tree.Read(trash + "/files/A.TXT"), "alpha") << c.what;
    const std::string record = s.tree.Read(trash + "/info/A.TXT.trashinfo");
    const std::string path = c.fromTopdir ? "DOCS/A.TXT" : s.tree.Path("d/MNT/DOCS/A.TXT").string();
    EXPECT_TRUE(record.starts_with("[Trash Info]\nPath=" + path + "\nDeletionDate=")) << c.what << ": " << record;
    if (std::string(c.keys) == "\x01") {
      EXPECT_EQ(after.At(7, 13).ch, kDeletedMark) << c.what;
    }
    if (c.fromTopdir) {
      for (const char* dir : {"", "/files", "/info"}) {
        EXPECT_EQ(std::filesystem::status(s.tree.Path(trash + dir)).permissions(), std::filesystem::perms(0700))
            << c.what << dir;
      }
      if (HaveTrashList()) {
        EXPECT_NE(TrashListLines(s.tree.Path("xdg"), s.tree.Path("d/MNT").string())
                      .find(" " + s.tree.Path("d/MNT/DOCS/A.TXT").string() + "\n"),
                  std::string::npos)
            << c.what;
      }
    }
  }
}

// The way back from a file system's own trash: the view lists it, R puts
// the file back where it was, and the desktop's tools find nothing left.
TEST(TrashOnAnotherFileSystem, TheViewRestoresFromIt) {
  if (::geteuid() != 0) {
    GTEST_SKIP() << "mounting a tmpfs takes root";
  }
  FileOpsScenario s;
  s.tree.Dir("d/MNT").Dir("xdg");
  SmallDisk disk(s.tree.Path("d/MNT"), "1m");
  ASSERT_TRUE(disk.Mounted()) << disk.Why();
  s.tree.File("d/MNT/DOCS/A.TXT", "alpha");
  s.startIn = "d/MNT/DOCS";
  TextScreen view;
  s.host.Press("Down").Press("Down").Press("Alt-D").Type("y").Press("Alt-T").Capture(view).Type("r").Press("Esc");
  s.Run();
  EXPECT_NE(ScreenText(view, 3, 1, 78).find("/MNT/DOCS/A.TXT"), std::string::npos) << ScreenText(view, 3, 1, 78);
  EXPECT_EQ(s.tree.Read("d/MNT/DOCS/A.TXT"), "alpha");
  const std::string own = "d/MNT/.Trash-" + std::to_string(::getuid());
  EXPECT_EQ(s.tree.List(own + "/files"), std::vector<std::string>{});
  EXPECT_EQ(s.tree.List(own + "/info"), std::vector<std::string>{});
  if (HaveTrashList()) {
    EXPECT_EQ(TrashListLines(s.tree.Path("xdg"), s.tree.Path("d/MNT").string()), "");
  }
}

// An entry the home trash took by a copy goes back by a copy: whole, with
// its date, and only then out of the trash.
TEST(TrashOnAnotherFileSystem, AnEntryOfTheHomeTrashGoesBackByACopy) {
  if (::geteuid() != 0) {
    GTEST_SKIP() << "mounting a tmpfs takes root";
  }
  FileOpsScenario s;
  s.tree.Dir("d/MNT");
  SmallDisk disk(s.tree.Path("d/MNT"), "1m");
  ASSERT_TRUE(disk.Mounted()) << disk.Why();
  s.tree.File("c/TRASHCAN/files/A.TXT", "alpha").SetTime("c/TRASHCAN/files/A.TXT", 2005, 1, 1, 10, 0, 0);
  s.tree.File("c/TRASHCAN/info/A.TXT.trashinfo", "[Trash Info]\nPath=" + s.tree.Path("d/MNT/DOCS/A.TXT").string() +
                                                     "\nDeletionDate=2026-05-01T10:00:00\n");
  s.host.Press("Alt-T").Type("r").Press("Esc");
  s.Run();
  EXPECT_EQ(s.tree.Read("d/MNT/DOCS/A.TXT"), "alpha");
  struct stat st {};
  ASSERT_EQ(::stat(s.tree.Path("d/MNT/DOCS/A.TXT").c_str(), &st), 0);
  EXPECT_EQ(st.st_mtime, LocalTime(2005, 1, 1, 10, 0, 0));
  EXPECT_EQ(s.tree.List("c/TRASHCAN/files"), std::vector<std::string>{});
  EXPECT_EQ(s.tree.List("c/TRASHCAN/info"), std::vector<std::string>{});
  EXPECT_EQ(s.tree.List("d/MNT/DOCS"), std::vector<std::string>{"A.TXT"});  // no copy left half-made
}

}  // namespace
}  // namespace corv
