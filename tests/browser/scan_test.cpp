// Reading the directory into the file table: which entries are listed, in
// which order, how names are stored, the read-again cycle after a search
// error, and a directory larger than the table.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "browser_scenario.h"
#include "support/numbered.h"

namespace corv {
namespace {

using testing::BrowserScenario;

std::vector<std::string> TableNames(const FileTable& table) {
  std::vector<std::string> names;
  for (const FileEntry& e : table.All()) {
    names.emplace_back(NameOf(e));
  }
  return names;
}

TEST(ScanDirectory, ListsPlainDirectoriesFirstThenFilesAndNothingHiddenOrSpecial) {
  TempTree tree;
  tree.File("c/zeta.txt").File("c/ALPHA.DOC").Dir("c/MIDDLE").Dir("c/AARDVARK")
      .File("c/.hidden").Dir("c/.git").Fifo("c/pipe");
  BrowserScenario s(tree);
  const FileTable& table = s.browser->table();
  // The root has no "." or "..".
  EXPECT_EQ(TableNames(table),
            (std::vector<std::string>{"AARDVARK", "MIDDLE", "ALPHA.DOC", "ZETA.TXT"}));
  EXPECT_EQ(table.firstFileEntry(), 2);
  EXPECT_EQ(table.entryCount(), 4);
  EXPECT_TRUE(table.listNonEmpty);

  ASSERT_TRUE(s.dos->ChangeDirectory("\\MIDDLE"));
  tree.File("c/MIDDLE/!OLD/x");
  s.browser->FullPass();
  // A subdirectory lists "." and ".." first; !OLD, which sorts before
  // both, comes after them, so the root marker over "." hides nothing.
  EXPECT_EQ(TableNames(table), (std::vector<std::string>{".", "..", "!OLD"}));
}

TEST(ScanDirectory, StoresNamesAsTheFindResultHoldsThem) {
  TempTree tree;
  tree.File("c/ABCDEFGH.TXT").File("c/A.B").File("c/README");
  BrowserScenario s(tree);
  const FileTable& table = s.browser->table();
  const auto entryNamed = [&](std::string_view name) {
    for (const FileEntry& e : table.All()) {
      if (NameOf(e) == name) {
        return e;
      }
    }
    ADD_FAILURE() << name;
    return FileEntry{};
  };
  // Twelve characters fill the entry, with no NUL.
  const FileEntry full = entryNamed("ABCDEFGH.TXT");
  EXPECT_EQ(std::string(full.begin(), full.end()), "ABCDEFGH.TXT");
  // Shorter names end in a NUL and blanks; a name without an extension has
  // blanks in bytes 9 to 11, which the extension sort relies on.
  EXPECT_EQ(entryNamed("A.B"),
            (FileEntry{'A', '.', 'B', 0, ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '}));
  EXPECT_EQ(entryNamed("README"),
            (FileEntry{'R', 'E', 'A', 'D', 'M', 'E', 0, ' ', ' ', ' ', ' ', ' '}));
}

// The order DOS returns the entries in is whatever the layer gives; a tie
// under the sort key keeps that order, and "Sorting off " shows it as it is.
TEST(ScanDirectory, TiesAndTheUnsortedModeKeepTheDirectoryOrder) {
  TempTree tree;
  tree.File("c/ABCDEFGH.TXT").File("c/ABCDEFGH.DOC").File("c/B.C").Dir("c/ZDIR").Dir("c/ADIR");
  BrowserScenario s(tree);
  const std::vector<std::string> files = s.FindOrder(0);
  const auto before = [](const std::vector<std::string>& names, std::string_view a,
                         std::string_view b) {
    return std::find(names.begin(), names.end(), a) < std::find(names.begin(), names.end(), b);
  };
  // Built-in key: the first 8 bytes, so the two ABCDEFGH names tie.
  const std::vector<std::string> sorted = TableNames(s.browser->table());
  EXPECT_EQ(before(sorted, "ABCDEFGH.TXT", "ABCDEFGH.DOC"),
            before(files, "ABCDEFGH.TXT", "ABCDEFGH.DOC"));
  EXPECT_TRUE(before(sorted, "ABCDEFGH.DOC", "B.C"));
  EXPECT_TRUE(before(sorted, "ADIR", "ZDIR"));

  // Three Ctrl-X: extension, unsorted, then alphabetical by all 12 bytes.
  s.host.Press("Ctrl-X");
  ASSERT_TRUE(s.RunLoop());
  s.FullPassIfAsked();
  EXPECT_EQ(TableNames(s.browser->table()),
            (std::vector<std::string>{"ADIR", "ZDIR", "B.C", "ABCDEFGH.DOC", "ABCDEFGH.TXT"}));
  s.host.Press("Ctrl-X");
  ASSERT_TRUE(s.RunLoop());
  s.FullPassIfAsked();
  std::vector<std::string> unsorted;
  for (const auto& d : s.FindOrder(kAttrDirectory)) {
    if (d == "ADIR" || d == "ZDIR") {
      unsorted.push_back(d);
    }
  }
  unsorted.insert(unsorted.end(), files.begin(), files.end());
  EXPECT_EQ(TableNames(s.browser->table()), unsorted);
  s.host.Press("Ctrl-X");
  ASSERT_TRUE(s.RunLoop());
  s.FullPassIfAsked();
  EXPECT_EQ(TableNames(s.browser->table()),
            (std::vector<std::string>{"ADIR", "ZDIR", "ABCDEFGH.DOC", "ABCDEFGH.TXT", "B.C"}));
}

TEST(ScanDirectory, ASearchErrorReadsAgainFromTheStartDrive) {
  TempTree tree;
  tree.File("c/ROOT.TXT").File("c/GONE/INSIDE.TXT").File("d/ON_D.TXT");
  BrowserScenario s(tree.Config({{'C', "c"}, {'D', "d"}}), {}, false);
  ASSERT_EQ(s.dos->SelectDrive(3), 5);
  ASSERT_TRUE(s.dos->ChangeDirectory("\\"));
  s.browser->FullPass();
  ASSERT_EQ(s.browser->table().entryCount(), 1);

  // Drive D: loses its directory under the program: the read fails, the
  // error tone sounds and the list is read again on C:. (The free-space
  // field of the failed read asks D: too and sounds its own two tones.)
  std::filesystem::remove_all(tree.Path("d"));
  s.host.ClearTones();
  s.browser->FullPass();
  EXPECT_EQ(s.ErrorBeeps(), 2 + 1);
  EXPECT_EQ(s.dos->CurrentDrive(), 2);
  EXPECT_FALSE(s.run.rescanRequested);
  EXPECT_EQ(TableNames(s.browser->table()), (std::vector<std::string>{"GONE", "ROOT.TXT"}));

  // When the start drive's own directory is gone, the read goes on from
  // its root; a failure that lasts ends the cycle after three reads.
  ASSERT_TRUE(s.dos->ChangeDirectory("\\GONE"));
  std::filesystem::remove_all(tree.Path("c/GONE"));
  s.host.ClearTones();
  s.browser->FullPass();
  EXPECT_EQ(s.ErrorBeeps(), 2);
  EXPECT_EQ(s.CurrentDir(), "");
  EXPECT_EQ(TableNames(s.browser->table()), (std::vector<std::string>{"ROOT.TXT"}));

  std::filesystem::remove_all(tree.Path("c"));
  s.host.ClearTones();
  s.browser->FullPass();
  // Three reads, each with the free space's two tones and its own; the
  // list frame asks for the free space once more.
  EXPECT_EQ(s.ErrorBeeps(), 3 * (2 + 1) + 2);
  EXPECT_FALSE(s.run.rescanRequested);
  EXPECT_EQ(s.browser->table().entryCount(), 0);
}

TEST(ScanDirectory, AMaskWithoutWildcardsThatMatchesNothingIsAnEmptyList) {
  TempTree tree;
  tree.File("c/A.TXT");
  BrowserScenario s(tree, {}, false);
  const std::string mask = "NOSUCH.TXT";
  std::copy(mask.begin(), mask.end(), s.settings.fileMask().begin());
  s.settings.fileMask()[mask.size()] = 0;
  s.browser->FullPass();
  EXPECT_EQ(s.ErrorBeeps(), 0);
  EXPECT_EQ(s.browser->table().entryCount(), 0);
}

TEST(ScanDirectory, ADirectoryLargerThanTheTableShowsItsFirstEntriesAndSaysSoOnce) {
  TempTree tree;
  const std::filesystem::path dir = tree.Path("c/BIG");
  std::filesystem::create_directories(dir);
  constexpr int kFiles = 65540;
  for (int i = 0; i < kFiles; ++i) {
    std::ofstream(dir / testing::Numbered("F", i));
  }
  BrowserScenario s(tree, "\\BIG", false);
  // The notice stays up for its pause and is gone when the read is over, so
  // the clock tells whether it was shown: nothing else in a read waits.
  s.browser->FullPass();
  EXPECT_GE(s.host.ElapsedHundredths(), 90);
  EXPECT_EQ(s.browser->table().entryCount(), FileTable::kCapacity);
  EXPECT_TRUE(s.browser->table().overflowed);
  EXPECT_EQ(s.PageNames().size(), 108u);
  // The same directory read again does not say it again.
  const int64_t before = s.host.ElapsedHundredths();
  s.browser->FullPass();
  EXPECT_LT(s.host.ElapsedHundredths() - before, 90);
}

}  // namespace
}  // namespace corv
