// A run started on a file: the list of the file's directory with the bar
// on the file, on whichever page it is.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "support/scenario.h"

namespace corv {
namespace {

using testing::Text;

struct Started {
  TextScreen list;
  Attr cursorColour = 0;
};

// Runs the program from `dir` (tree-relative) with `file` named on the
// command line, up to the first look at the file list.
Started StartOn(TempTree& tree, const std::string& dir, const std::string& file) {
  HeadlessHost host;
  DosConfig config = tree.Config();
  config.workingDirectory = tree.Path(dir);
  Program program(host, config, tree.Path(dir + "/" + file));
  Started s;
  host.Press("x").Capture(s.list).Press("Esc").Press("y");
  EXPECT_EQ(program.Run(), RunEnd::SettingsSaved);
  s.cursorColour = program.settings().CURSOR();
  return s;
}

bool BarAt(const Started& s, int row, int col) {
  for (int c = col; c < col + 13; ++c) {
    if (s.list.At(row, c).attr != s.cursorColour) {
      return false;
    }
  }
  return true;
}

TEST(StartFile, TheBarStandsOnTheNamedFile) {
  TempTree tree;
  tree.File("LETTERS/A.TXT").File("LETTERS/B.TXT").File("LETTERS/Meeting notes.txt");
  struct Row {
    const char* file;
    int row, col;  // where its entry stands: ".", ".." and then the files in order
  };
  for (const Row& r : {Row{"B.TXT", 8, 1}, Row{"Meeting notes.txt", 9, 1}, Row{"A.TXT", 7, 1}}) {
    SCOPED_TRACE(r.file);
    const Started s = StartOn(tree, "LETTERS", r.file);
    EXPECT_EQ(Text(s.list, 0, 22, 10), "C:\\LETTERS");
    EXPECT_TRUE(BarAt(s, r.row, r.col));
    EXPECT_FALSE(BarAt(s, 5, 1));
  }
  EXPECT_EQ(Text(StartOn(tree, "LETTERS", "Meeting notes.txt").list, 9, 1, 12), "MEETIN~1.TXT");
}

TEST(StartFile, AFileOnALaterPageIsPagedTo) {
  TempTree tree;
  // 130 files: the first page holds 108 entries, the second the rest.
  for (int i = 0; i < 130; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "F%03d.TXT", i);
    tree.File(name);
  }
  const Started s = StartOn(tree, ".", "F120.TXT");
  // Index 120 is entry 12 of the second page: row 5 + 12, first column.
  EXPECT_EQ(Text(s.list, 17, 1, 8), "F120.TXT");
  EXPECT_TRUE(BarAt(s, 17, 1));
  EXPECT_EQ(Text(s.list, 5, 1, 8), "F108.TXT");
  EXPECT_EQ(Text(s.list, 4, 1, 11), "[~Page Dn~]");
}

TEST(StartFile, AnEntryTheListDoesNotShowLeavesTheBarOnTheFirstSlot) {
  TempTree tree;
  tree.File("A.TXT").File(".hidden");
  const Started s = StartOn(tree, ".", ".hidden");
  EXPECT_TRUE(BarAt(s, 5, 1));
  EXPECT_EQ(Text(s.list, 5, 1, 5), "A.TXT");
}

}  // namespace
}  // namespace corv
