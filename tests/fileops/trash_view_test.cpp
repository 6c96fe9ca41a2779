// The trash view: what it lists (every trash, newest first, where each entry
// came from), and R, Del, E on the entry under the bar, with entries of
// other programs and entries that lack their record or their file.
#include <cstdlib>

#include "fileops_scenario.h"
#include "fileops/trash_view.h"

namespace corv {
namespace {

using testing::FileOpsScenario;
using testing::Text;

// Screen rows of the view: entries start at row 3, one to a row in these tests, and row 20 takes
// both the results and the yes/no questions.
constexpr int kFirstRow = 3, kResultRow = 20;
constexpr int kErrorTone = 392;

// An entry of the test's trash (c/TRASHCAN) with its record.
void PutInTrash(FileOpsScenario& s, const std::string& name, const std::string& content,
                const std::string& original, const std::string& date = "2026-05-01T10:00:00") {
  // The same name has to go under files/ and info/, the record with .trashinfo added, or the view
  // sees two half entries instead of one. The original path goes into the record as given, so a
  // caller whose path has a space writes %20 itself.
  s.tree.File("c/TRASHCAN/files/" + name, content);
  s.tree.File("c/TRASHCAN/info/" + name + ".trashinfo",
              "[Trash Info]\nPath=" + original + "\nDeletionDate=" + date + "\n");
}

std::string Row(const TextScreen& screen, int row) { return Text(screen, row, 1, 78); }

TEST(TrashView, ListsNewestFirstWithWhereEachCameFrom) {
  FileOpsScenario s;
  // The older entry is put in first, so a list in the order of creation would fail here.
  PutInTrash(s, "old.txt", "o", s.tree.Path("c/old.txt").string(), "2025-01-02T03:04:05");
  // The record holds %20 while the row must show a plain space. The folder x is never made:
  // listing an entry doesn't need its old folder to exist.
  PutInTrash(s, "My notes.txt", "notes!", s.tree.Path("x").string() + "/My%20notes.txt", "2026-12-31T23:59:00");
  TextScreen view;
  // The keys are queued here and played by Run, so a captured screen may be looked at only after
  // Run.
  s.host.Press("Alt-T").Capture(view).Press("Esc");
  s.Run();
  EXPECT_NE(Row(view, kFirstRow).find("/x/My notes.txt"), std::string::npos) << Row(view, kFirstRow);
  EXPECT_NE(Row(view, kFirstRow).find("2026-12-31 23:59"), std::string::npos);
  // The size is set to the right in 12 cells: "notes!" is 6 bytes, so eleven blanks and a 6.
  EXPECT_EQ(Text(view, kFirstRow, 66, 12), "           6");
  EXPECT_NE(Row(view, kFirstRow + 1).find("/c/old.txt"), std::string::npos) << Row(view, kFirstRow + 1);
}

TEST(TrashView, APathTooLongIsCutFromTheLeft) {
  TrashEntry e;
  e.hasRecord = e.hasFile = true;
  // 10 + 60 + 11 makes 81 characters for a room of 45. The leading "/..." takes 4, which leaves 41
  // for the tail: 30 of the d's and "/report.txt".
  e.original = "/home/ann/" + std::string(60, 'd') + "/report.txt";
  const std::string shown = TrashEntryPathText(e, 45);
  EXPECT_EQ(shown.size(), 45u);
  EXPECT_TRUE(shown.starts_with("/...")) << shown;
  EXPECT_TRUE(shown.ends_with("ddd/report.txt")) << shown;
  // A folder is told from a file by a slash at its end, here on a path short enough to stay uncut.
  e.isDirectory = true;
  e.original = "/srv/photos";
  EXPECT_EQ(TrashEntryPathText(e, 45), "/srv/photos/");
}

TEST(TrashView, AltDThenRestorePutsTheFileBackAndTheTrashIsEmpty) {
  FileOpsScenario s;
  s.tree.File("c/A.TXT", "alpha");
  TextScreen view, after;
  s.host.Press("Down").Press("Alt-D").Type("y").Press("Alt-T").Capture(view).Type("r").Capture(after).Press("Esc");
  s.Run();
  EXPECT_NE(Row(view, kFirstRow).find(s.tree.Path("c/A.TXT").string().substr(0, 10)), std::string::npos)
      << Row(view, kFirstRow);
  EXPECT_EQ(s.tree.Read("c/A.TXT"), "alpha");
  // Both halves must go: a record left behind would be listed as an entry without its file.
  EXPECT_EQ(s.tree.List("c/TRASHCAN/files"), std::vector<std::string>{});
  EXPECT_EQ(s.tree.List("c/TRASHCAN/info"), std::vector<std::string>{});
  EXPECT_NE(Row(after, kResultRow).find("Restored: "), std::string::npos) << Row(after, kResultRow);
  EXPECT_NE(Row(after, kFirstRow + 1).find("The trash is empty."), std::string::npos);
}

TEST(TrashView, RestoreMakesTheFoldersThatAreGone) {
  FileOpsScenario s;
  // Neither GONE nor DEEPER exists, so the restore has to make two levels before it can put the
  // file back.
  PutInTrash(s, "A.TXT", "alpha", s.tree.Path("c/GONE/DEEPER/A.TXT").string());
  s.host.Press("Alt-T").Type("r").Press("Esc");
  s.Run();
  EXPECT_EQ(s.tree.Read("c/GONE/DEEPER/A.TXT"), "alpha");
  EXPECT_FALSE(s.tree.Exists("c/TRASHCAN/info/A.TXT.trashinfo"));
}

// A yes replaces the file and takes the entry out of the trash; a no must leave the file, the
// entry and its record as they were.
TEST(TrashView, RestoreOverAFileThatIsThereAsks) {
  const struct {
    const char* keys;
    const char* there;    // c/A.TXT afterwards
    bool stillInTrash;
  } cases[] = {
      {"y", "from the trash", false},
      {"n", "the file there", true},
  };
  for (const auto& c : cases) {
    FileOpsScenario s;
    s.tree.File("c/A.TXT", "the file there");
    PutInTrash(s, "A.TXT", "from the trash", s.tree.Path("c/A.TXT").string());
    TextScreen asked;
    s.host.Press("Alt-T").Type("r").Capture(asked).Type(c.keys).Press("Esc");
    s.Run();
    EXPECT_EQ(Text(asked, 6, 9, 30), " File Exist!  Overwrite? (y/n)") << c.keys;
    EXPECT_EQ(s.tree.Read("c/A.TXT"), c.there) << c.keys;
    EXPECT_EQ(s.tree.Exists("c/TRASHCAN/files/A.TXT"), c.stillInTrash) << c.keys;
    EXPECT_EQ(s.tree.Exists("c/TRASHCAN/info/A.TXT.trashinfo"), c.stillInTrash) << c.keys;
  }
}

TEST(TrashView, DeleteForGoodAndEmptyAskFirst) {
  const struct {
    const char* what;
    // These keys only bring up the question. The answer comes from the last letter of `what`, so
    // "Del, y" types y; changing a label can change what its case does.
    std::function<void(HeadlessHost&)> keys;
    std::vector<std::string> left;  // in files/
    const char* question;           // on the result row
  } cases[] = {
      {"Del, n", [](HeadlessHost& h) { h.Press("Delete"); }, {"A.TXT", "B.TXT"}, "Delete for good? (y/n)"},
      {"Del, y", [](HeadlessHost& h) { h.Press("Delete"); }, {"A.TXT"}, "Delete for good? (y/n)"},
      {"E, n", [](HeadlessHost& h) { h.Type("e"); }, {"A.TXT", "B.TXT"},
       "Empty the trash: delete 2 entries for good? (y/n)"},
      {"E, y", [](HeadlessHost& h) { h.Type("e"); }, {}, "Empty the trash: delete 2 entries for good? (y/n)"},
  };
  for (const auto& c : cases) {
    FileOpsScenario s;
    PutInTrash(s, "A.TXT", "a", s.tree.Path("c/A.TXT").string(), "2026-01-01T00:00:00");
    // B.TXT has the later date, so it is listed first and has the bar when the view opens. That is
    // why "Del, y" leaves A.TXT.
    PutInTrash(s, "B.TXT", "b", s.tree.Path("c/B.TXT").string(), "2026-02-01T00:00:00");
    TextScreen asked;
    s.host.Press("Alt-T");
    c.keys(s.host);
    s.host.Capture(asked).Type(std::string(c.what).ends_with("y") ? "y" : "n").Press("Esc");
    s.Run();
    EXPECT_TRUE(Row(asked, kResultRow).starts_with(std::string(" ") + c.question)) << c.what << ": "
                                                                                   << Row(asked, kResultRow);
    EXPECT_EQ(s.tree.List("c/TRASHCAN/files"), c.left) << c.what;
    // The records left must match the files left, name for name. The comparison minds the order,
    // so `left` is written in the order List gives.
    std::vector<std::string> records;
    for (const auto& name : c.left) {
      records.push_back(name + ".trashinfo");
    }
    EXPECT_EQ(s.tree.List("c/TRASHCAN/info"), records) << c.what;
  }
}

// A record whose file is gone, and a file without a record: both shown,
// neither restored as something else, both deleted for good with Del.
TEST(TrashView, HalfEntriesAreShownAndCanOnlyBeDeleted) {
  FileOpsScenario s;
  s.tree.File("c/TRASHCAN/info/GONE.TXT.trashinfo",
              "[Trash Info]\nPath=" + s.tree.Path("c/GONE.TXT").string() + "\nDeletionDate=2026-03-01T00:00:00\n");
  s.tree.File("c/TRASHCAN/files/LOOSE.TXT", "loose");
  TextScreen view, refused;
  s.host.Press("Alt-T").Capture(view).Type("r").Capture(refused);
  // Deleting GONE.TXT brings the bar to LOOSE.TXT, so the second r and Delete act on that one
  // without a Down.
  s.host.Press("Delete").Type("y").Type("r").Press("Delete").Type("y").Press("Esc");
  s.Run();
  EXPECT_NE(Row(view, kFirstRow).find("/c/GONE.TXT"), std::string::npos) << Row(view, kFirstRow);
  EXPECT_EQ(Text(view, kFirstRow, 66, 12), "     no file");
  // Without a record the old place is unknown, so the row shows where the file lies in the trash.
  EXPECT_NE(Row(view, kFirstRow + 1).find("(no record) "), std::string::npos) << Row(view, kFirstRow + 1);
  EXPECT_NE(Row(view, kFirstRow + 1).find("TRASHCAN/files/LOOSE.TXT"), std::string::npos);
  EXPECT_NE(Row(refused, kResultRow).find("Its file is gone"), std::string::npos) << Row(refused, kResultRow);
  EXPECT_FALSE(s.tree.Exists("c/GONE.TXT"));
  EXPECT_FALSE(s.tree.Exists("c/LOOSE.TXT"));
  EXPECT_EQ(s.tree.List("c/TRASHCAN/files"), std::vector<std::string>{});
  EXPECT_EQ(s.tree.List("c/TRASHCAN/info"), std::vector<std::string>{});
  // The total is over the whole run, so it also shows that the two deletes and their answers don't
  // sound this tone.
  int errorTones = 0;
  for (const ToneRecord& t : s.host.Tones()) {
    errorTones += t.frequency == kErrorTone ? 1 : 0;
  }
  EXPECT_EQ(errorTones, 2);  // one refused R each
}

// An entry another program put there, its path percent-encoded.
TEST(TrashView, RestoresWhatTrashPutPutThere) {
  if (std::system("command -v trash-put >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "trash-put (trash-cli) is not installed";
  }
  // It puts the file into the home trash of the XDG_DATA_HOME it is given;
  // that trash's two folders then become the test's.
  FileOpsScenario s;
  s.tree.File("c/Caf\xC3\xA9 menu.txt", "menu").Dir("xdg");
  // The variable is set for this one command and not for the test's own process. The quotes keep
  // the name, which has a space, one argument.
  const std::string put = "XDG_DATA_HOME='" + s.tree.Path("xdg").string() + "' trash-put '" +
                          s.tree.Path("c/Caf\xC3\xA9 menu.txt").string() + "'";
  ASSERT_EQ(std::system(put.c_str()), 0) << put;
  // A rename doesn't make missing parents, so TRASHCAN has to exist before the two folders move
  // in.
  std::filesystem::create_directories(s.tree.Path("c/TRASHCAN"));
  std::filesystem::rename(s.tree.Path("xdg/Trash/files"), s.tree.Path("c/TRASHCAN/files"));
  std::filesystem::rename(s.tree.Path("xdg/Trash/info"), s.tree.Path("c/TRASHCAN/info"));
  // The file must be gone from its place first, or finding it there at the end would prove nothing
  // about the restore.
  ASSERT_FALSE(s.tree.Exists("c/Caf\xC3\xA9 menu.txt"));
  TextScreen view;
  s.host.Press("Alt-T").Capture(view).Type("r").Press("Esc");
  s.Run();
  EXPECT_NE(Row(view, kFirstRow).find("/c/Caf\xC3\xA9 menu.txt"), std::string::npos) << Row(view, kFirstRow);
  EXPECT_EQ(s.tree.Read("c/Caf\xC3\xA9 menu.txt"), "menu");
  EXPECT_EQ(s.tree.List("c/TRASHCAN/info"), std::vector<std::string>{});
}

}  // namespace
}  // namespace corv
