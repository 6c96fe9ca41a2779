// The file-inspection scan, and the inspection of a file by its DOS name.
#include "print/engine/inspection.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/dos/dos.h"
#include "platform/pc/headless_host.h"
#include "print_rig.h"
#include "support/temp_tree.h"

namespace corv {
namespace {

struct Row {
  const char* name;
  std::string text;
  bool formFeeds, tabs, leftMargin;
  uint16_t margin, longest, shownLongest;
};

TEST(InspectionScan, Cases) {
  const Row rows[] = {
      {"third line on indented by four", "title\nsub\n    a\n    b\n    c\n", false, false, true,
       4, 5, 4},
      // "b" starts at the left edge; a line of one character counts as
      // empty for the margin count, which starts at its second character.
      {"one line at the left edge", "title\nsub\n    a\nb\n    c\n", false, false, false, 4, 5, 4},
      {"empty lines leave the margin alone", "t\ns\n    a\n\n    b\n\r\n    c\n", false, false,
       true, 4, 5, 4},
      {"abc with CR LF shows 2", "x\nabc\r\n z\n", false, false, true, 1, 3, 2},
      {"fewer than three lines", "one\ntwo\n", false, false, true, 1000, 0, 1},
      {"tab stops the length count", "x\nab\tcdef\n.\n", false, true, false, 1000, 4, 3},
      {"empty file", "", false, false, true, 1000, 0, 1},
      {"form feed in the last byte is not examined", "abc\f", false, false, true, 1000, 0, 1},
      {"nor a tab there", "abc\t", false, false, true, 1000, 0, 1},
      {"form feed and tab before it", "a\tb\f\n", true, true, true, 1000, 0, 1},
      {"the 999-step cap", "x\n" + std::string(1200, 'y') + "\n" + std::string(1200, ' ') + "z\n",
       false, false, true, 1000, 999, 998},
  };
  for (const Row& row : rows) {
    InspectionResult r = ScanInspection(Bytes(row.text));
    EXPECT_EQ(r.hasFormFeeds, row.formFeeds) << row.name;
    EXPECT_EQ(r.hasTabs, row.tabs) << row.name;
    EXPECT_EQ(r.hasLeftMargin, row.leftMargin) << row.name;
    EXPECT_EQ(r.fileLeftMargin, row.margin) << row.name;
    EXPECT_EQ(r.longestLine, row.longest) << row.name;
    EXPECT_EQ(r.ShownLongestLine(), row.shownLongest) << row.name;
  }
}

TEST(InspectionScan, OnlyTheFirst9216BytesAreExamined) {
  std::string text(kInspectBytes, 'a');
  EXPECT_FALSE(ScanInspection(Bytes(text + "\f\t")).hasFormFeeds);
  // The window's last byte is not examined, the one before it is.
  text[kInspectBytes - 1] = '\f';
  EXPECT_FALSE(ScanInspection(Bytes(text + "\t")).hasFormFeeds);
  text[kInspectBytes - 2] = '\f';
  EXPECT_TRUE(ScanInspection(Bytes(text + "\t")).hasFormFeeds);
  EXPECT_FALSE(ScanInspection(Bytes(text + "\t")).hasTabs);
}

TEST(InspectDosFile, ReadsTheFileOrGivesTheResetValues) {
  TempTree tree;
  tree.File("DOCS/indented.txt", "head\nline\n  one\n  two\n\tthree\n");
  HeadlessHost host;
  Dos dos(tree.Config(), host);
  InspectionResult r = InspectDosFile(dos, "C:\\DOCS\\INDENTED.TXT");
  EXPECT_TRUE(r.hasTabs);
  EXPECT_TRUE(r.hasLeftMargin);
  EXPECT_EQ(r.fileLeftMargin, 1);  // the tab line starts with one blank character
  EXPECT_EQ(r.longestLine, 5);

  EXPECT_EQ(InspectDosFile(dos, "C:\\DOCS\\MISSING.TXT"), InspectionResult{});
  EXPECT_EQ(InspectDosFile(dos, "C:\\DOCS"), InspectionResult{});
}

}  // namespace
}  // namespace corv
