// Paths a user can type: every one gives a result or a DOS error, never a
// crash, and none leaves the mapped drive.
#include "dos_fixture.h"

namespace corv {
namespace {

// Feeds the DOS layer paths that are empty, too long, malformed or aimed outside the drive. The
// first test runs a table of them through Open, Create and ChangeDirectory, compares each outcome
// with its row, then looks on the host for where created files went. The second puts more
// operations through another set of paths and asks that the file and directory it began with are
// still there. Both go back to the root of C: after each path, since many paths are relative. kOk
// stands for success, so one column can hold either outcome.
constexpr auto kOk = static_cast<DosError>(0);

struct PathCase {
  const char* what;
  std::string path;
  DosError open;    // Open for reading
  DosError create;  // Create
  DosError chdir;   // ChangeDirectory
};

TEST_F(DosTest, PathsThatNameNothingGiveDosErrors) {
  // secret.txt lies beside the folder mapped as C:, where a path that climbed out of the drive
  // would reach it.
  tree.File("c/A.TXT", "a").File("secret.txt", "outside the drive").Dir("d");
  Dos& d = Start();
  std::string deep;
  // Four characters a round give 4000 before the file name.
  for (int i = 0; i < 1000; ++i) {
    deep += "DIR\\";
  }
  const std::string longName(300, 'N');
  const PathCase cases[] = {
      {"empty", "", DosError::FileNotFound, DosError::PathNotFound, DosError::PathNotFound},
      {"blanks", "   ", DosError::FileNotFound, DosError::PathNotFound, DosError::PathNotFound},
      {"very long", deep + "X.TXT", DosError::PathNotFound, DosError::PathNotFound, DosError::PathNotFound},
      {"a name of 200 characters, kept as typed", std::string(200, 'L'), DosError::FileNotFound, kOk, DosError::PathNotFound},
      {"too long a name for the host", longName, DosError::FileNotFound, DosError::PathNotFound, DosError::PathNotFound},
      {"unmapped drive", "Q:\\A.TXT", DosError::PathNotFound, DosError::PathNotFound, DosError::PathNotFound},
      {"bad drive letter", "1:\\A.TXT", DosError::PathNotFound, DosError::PathNotFound, DosError::PathNotFound},
      {"above the root", "..\\..\\..\\secret.txt", DosError::FileNotFound, kOk, DosError::PathNotFound},
      {"above the root, host style", "../../../etc/passwd", DosError::PathNotFound, DosError::PathNotFound, DosError::PathNotFound},
      {"bytes above 127", "\x82\xE1\xFE.TXT", DosError::FileNotFound, kOk, DosError::PathNotFound},
      {"wildcards", "*.TXT", DosError::FileNotFound, DosError::PathNotFound, DosError::PathNotFound},
      {"wildcard directory", "?\\A.TXT", DosError::PathNotFound, DosError::PathNotFound, DosError::PathNotFound},
      {"refused characters", "A|B<C>.TXT", DosError::FileNotFound, DosError::PathNotFound, DosError::PathNotFound},
      {"a file as a directory", "A.TXT\\B.TXT", DosError::PathNotFound, DosError::PathNotFound, DosError::PathNotFound},
      {"only dots", "...", DosError::FileNotFound, DosError::PathNotFound, DosError::PathNotFound},
      {"a directory", "C:\\", DosError::AccessDenied, DosError::AccessDenied, kOk},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Open has to come before Create: the row of 200 letters expects FileNotFound here, and Create
    // then makes that file.
    auto opened = d.Open(c.path, OpenMode::Read);
    EXPECT_EQ(opened ? kOk : opened.error(), c.open);
    auto created = d.Create(c.path);
    EXPECT_EQ(created ? kOk : created.error(), c.create);
    auto changed = d.ChangeDirectory(c.path);
    EXPECT_EQ(changed ? kOk : changed.error(), c.chdir);
    // A successful Create leaves its handle open; closing here keeps handles from adding up over
    // the rows.
    d.CloseAll();
    ASSERT_TRUE(d.ChangeDirectory("C:\\"));
  }
  // What was created stayed inside the drive.
  EXPECT_EQ(tree.Read("secret.txt"), "outside the drive");
  // The ".." steps stop at the root, so the row "above the root" created its file inside c.
  EXPECT_TRUE(tree.Exists("c/secret.txt"));
  // CP437 bytes 82, E1 and FE reach the host as UTF-8 e acute, sharp s and a black square.
  EXPECT_TRUE(tree.Exists("c/\xC3\xA9\xC3\x9F\xE2\x96\xA0.TXT"));
  EXPECT_TRUE(tree.Exists("c/" + std::string(200, 'L')));
  EXPECT_EQ(Names("L*.*", 0), (Strings{"LLLLLL~1"}));
}

TEST_F(DosTest, AnyPathIsSafeForEveryOperation) {
  tree.File("c/A.TXT", "a").Dir("c/SUB").Dir("d");
  Dos& d = Start();
  // The explicit length 3 keeps the NUL inside the string; without it the path would end after A.
  const std::string paths[] = {"", "\\", "C:", "D:", "Z:", "..", ".", "...", "\\..\\..", "A.TXT\\", "*",
                               "?.?", "SUB\\*", std::string(200, 'x'), std::string(5000, '\\'),
                               "\xFF\xFE", std::string("A\0B", 3), "PRN\\X", "C:SUB", ":", "\\\\server\\share"};
  for (const auto& p : paths) {
    SCOPED_TRACE(p);
    (void)d.GetAttributes(p);
    (void)d.Delete(p);
    (void)d.RemoveDirectory(p);
    (void)d.MakeDirectory(p);
    // A rename that works is undone at once, which also frees B.TXT for the next path.
    if (d.Rename(p, "B.TXT")) {
      ASSERT_TRUE(d.Rename("B.TXT", p));
    }
    // A.TXT has to return to its own name, or later paths would have nothing to rename and the
    // check after the loop would fail.
    if (d.Rename("A.TXT", p)) {
      ASSERT_TRUE(d.Rename(p, "A.TXT"));
    }
    (void)d.FindFirst(p, kAttrDirectory | kAttrHidden | kAttrSystem);
    (void)d.HostPathOf(p);
    (void)d.ChangeDirectory(p);
    (void)d.ChangeDirectory("C:\\");
  }
  EXPECT_TRUE(tree.Exists("c/A.TXT"));
  // In the loop MakeDirectory follows RemoveDirectory, so if "C:SUB" takes the empty directory
  // away it is made again; the other order would leave it gone.
  EXPECT_TRUE(tree.Exists("c/SUB"));
}

}  // namespace
}  // namespace corv
