// The trash can over the desktop trash: records, names, and the records
// kept in step with the entries.
#include <sys/stat.h>

#include "dos_fixture.h"
#include "platform/trash/trash_can.h"

namespace corv {
namespace {

// Checks the text helpers first, by plain calls, and then the trash itself through a Dos started
// over a host tree. There PrepareTrash makes the directories, ReserveTrashEntry claims a free name
// by writing a .trashinfo record under info/, and CancelTrashEntry removes that record again. The
// tests that expect a reservation, or a fault during one, prepare the trash first. Results are
// checked on the host side too, since a returned value alone would not show a record left behind.
TEST(TrashTexts, PathsArePercentEncodedAsAUriPath) {
  const struct {
    const char* path;
    const char* encoded;
  } cases[] = {
      {"/home/ann/notes.txt", "/home/ann/notes.txt"},
      {"/home/ann/My notes.txt", "/home/ann/My%20notes.txt"},
      {"/home/ann/caf\xC3\xA9.txt", "/home/ann/caf%C3%A9.txt"},
      {"/srv/100% & more#?.txt", "/srv/100%25%20%26%20more%23%3F.txt"},
      {"/a/~x-y_z.", "/a/~x-y_z."},
      {"/a/new\nline", "/a/new%0Aline"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PercentEncodedPath(c.path), c.encoded) << c.path;
  }
  // Single digits are padded to two, and the last time field, 99, is dropped: the date ends in
  // whole seconds.
  EXPECT_EQ(TrashInfoText("/home/ann/My notes.txt", DosDateTime{{2026, 3, 7}, {9, 5, 4, 99}}),
            "[Trash Info]\nPath=/home/ann/My%20notes.txt\nDeletionDate=2026-03-07T09:05:04\n");
}

// Try 1 is the name itself; later tries put the number before the last extension only, so
// archive.tar.gz at 3 gives archive.tar.3.gz. A leading dot starts no extension, so .profile at 2
// gives .profile.2.
TEST(TrashTexts, TheNamesTriedForAnEntry) {
  const struct {
    const char* name;
    int n;
    const char* candidate;
  } cases[] = {
      {"report.txt", 1, "report.txt"},     {"report.txt", 2, "report.2.txt"},
      {"archive.tar.gz", 3, "archive.tar.3.gz"}, {"notes", 2, "notes.2"},
      {".profile", 2, ".profile.2"},       {"Meeting notes.txt", 10, "Meeting notes.10.txt"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TrashCandidateName(c.name, c.n), c.candidate) << c.name << " " << c.n;
  }
}

class DosTrashTest : public DosTest {
 protected:
  // The trash lies inside the host directory of drive C, which is what gives the can a DOS path; D
  // stays outside it.
  Dos& StartWithTrash() {
    DosConfig config = tree.Config({{'C', "c"}, {'D', "d"}});
    config.trashDirectory = tree.Path("c/.local/share/Trash");
    return Start(config);
  }
};

TEST_F(DosTrashTest, TheTrashIsMadeForTheUserAlone) {
  Dos& d = StartWithTrash();
  EXPECT_EQ(d.TrashCanPath(), "C:\\LOCAL~1\\SHARE\\TRASH\\FILES");
  ASSERT_TRUE(d.PrepareTrash());
  for (const char* dir : {"c/.local/share/Trash", "c/.local/share/Trash/files", "c/.local/share/Trash/info"}) {
    struct stat st {};
    ASSERT_EQ(::stat(tree.Path(dir).c_str(), &st), 0) << dir;
    // The mask drops the file type bits that st_mode also carries.
    EXPECT_EQ(st.st_mode & 0777, 0700u) << dir;
  }
  EXPECT_TRUE(d.PrepareTrash());  // there already
  EXPECT_TRUE(d.IsTrashCan("C:\\LOCAL~1\\SHARE\\TRASH\\FILES"));
  // Long names and a trailing backslash must name the same directory as the 8.3 path.
  EXPECT_TRUE(d.IsTrashCan("C:\\.local\\share\\Trash\\files\\"));
  EXPECT_FALSE(d.IsTrashCan("C:\\LOCAL~1\\SHARE\\TRASH"));
  EXPECT_FALSE(d.IsTrashCan("D:\\"));
}

TEST_F(DosTrashTest, WithoutATrashThereIsNoCan) {
  DosConfig config = tree.Config({{'C', "c"}});
  config.trashDirectory.clear();
  Dos& d = Start(config);
  EXPECT_EQ(d.TrashCanPath(), std::nullopt);
  EXPECT_FALSE(d.PrepareTrash());
  tree.File("c/A.TXT");
  EXPECT_FALSE(d.ReserveTrashEntry("C:\\A.TXT"));
}

TEST_F(DosTrashTest, AReservationIsTheRecordAndItsCancelTakesItBack) {
  tree.File("c/A.TXT", "a").File("c/.local/share/Trash/files/A.TXT", "older");
  Dos& d = StartWithTrash();
  ASSERT_TRUE(d.PrepareTrash());
  const auto first = d.ReserveTrashEntry("C:\\A.TXT");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->directory, "C:\\LOCAL~1\\SHARE\\TRASH\\FILES");
  EXPECT_EQ(first->hostName, "A.2.TXT");  // files/ holds A.TXT
  // A second reservation of the same name meets the first record.
  const auto second = d.ReserveTrashEntry("C:\\A.TXT");
  ASSERT_TRUE(second);
  EXPECT_EQ(second->hostName, "A.3.TXT");
  // Only the start is compared, because the deletion time varies from run to run. Path holds the
  // host path, not the DOS one.
  EXPECT_TRUE(tree.Read("c/.local/share/Trash/info/A.2.TXT.trashinfo")
                  .starts_with("[Trash Info]\nPath=" + tree.Path("c/A.TXT").string() + "\nDeletionDate="));
  d.CancelTrashEntry(*second);
  EXPECT_FALSE(tree.Exists("c/.local/share/Trash/info/A.3.TXT.trashinfo"));
  EXPECT_TRUE(tree.Exists("c/.local/share/Trash/info/A.2.TXT.trashinfo"));
  // An entry already in the can is not put in again, by whatever route.
  EXPECT_EQ(d.ReserveTrashEntry("C:\\LOCAL~1\\SHARE\\TRASH\\FILES\\A.TXT").error(), DosError::AccessDenied);
  // The link gives the can a second path with none of its names in it, so comparing path text
  // would not recognise it.
  std::filesystem::create_directory_symlink(tree.Path("c/.local/share/Trash/files"), tree.Path("c/CAN"));
  EXPECT_TRUE(d.IsTrashCan("C:\\CAN"));
  EXPECT_EQ(d.ReserveTrashEntry("C:\\CAN\\A.TXT").error(), DosError::AccessDenied);
}

TEST_F(DosTrashTest, ARecordThatCannotBeWrittenWholeIsNotLeft) {
  tree.File("c/A.TXT", "a");
  Dos& d = StartWithTrash();
  ASSERT_TRUE(d.PrepareTrash());
  // Each round arms one fault: a failed write, a write shortened to 5, then a full disk. No record
  // may remain after any of them.
  for (int which = 0; which < 3; ++which) {
    FaultPlan& f = d.Faults();
    if (which == 0) {
      f.failWrite = 1;
    } else if (which == 1) {
      f.shortenWrite = 1;
      f.shortenTo = 5;
    } else {
      f.diskFull = true;
    }
    EXPECT_FALSE(d.ReserveTrashEntry("C:\\A.TXT")) << which;
    EXPECT_EQ(tree.List("c/.local/share/Trash/info"), std::vector<std::string>{}) << which;
    // Faults() gives access to the live plan, so it is reset here to keep one round's fault out of
    // the next.
    d.Faults() = FaultPlan{};
  }
}

}  // namespace
}  // namespace corv
