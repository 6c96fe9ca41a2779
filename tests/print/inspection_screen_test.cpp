// The inspection's result window: its values for files of each kind, the
// silent form, and a file that cannot be read.
#include "print/job/inspection_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "support/golden_screen.h"
#include "support/temp_tree.h"
#include "support/toolkit_rig.h"

namespace corv {
namespace {

using testing::kHighlite;
using testing::kMark;

struct InspectRig : testing::ToolkitRig {
  TempTree tree;
  Dos dos{tree.Config(), host};
  InspectionResult result;
};

struct ScreenCase {
  const char* what;
  std::string text;
  std::string formFeeds, margin, tabs, longest;  // the value fields, as shown
};

TEST(InspectionScreen, ShowsTheFourValues) {
  const ScreenCase cases[] = {
      {"indented from the third line", "title\nsub\n    one\n    two\n", " No", "   4", " No",
       "   6"},
      {"one line at the left edge", "title\nsub\n    one\ntwo\n", " No", "  No", " No", "   6"},
      {"abc with CR LF as the longest", "x\nabc\r\n z\n", " No", "   1", " No", "   2"},
      {"form feeds and tabs", "a\f\nb\tc\n  d\n", "Yes", "   2", "Yes", "   1"},
      {"fewer than three lines", "one\ntwo\n", " No", "1000", " No", "   1"},
      {"empty", "", " No", "1000", " No", "   1"},
      // The last byte is not examined: a form feed that only ejects the
      // last page does not make the file paged.
      {"a form feed as the last byte", "one\ntwo\n\f", " No", "1000", " No", "   2"},
  };
  for (const ScreenCase& c : cases) {
    InspectRig rig;
    rig.tree.File("DOC.TXT", c.text);
    rig.FillPattern();
    const std::string before = ScreenDump(rig.pc->screen);
    TextScreen shown;
    rig.host.Capture(shown).Press("x");
    InspectFile(*rig.tk, rig.dos, "DOC.TXT", rig.result, InspectWait::ForKey);
    EXPECT_EQ(ScreenText(shown, 7, 27, 10), "╔═DOC.TXT═") << c.what;
    if (std::string_view(c.what) == "form feeds and tabs") {
      // The result window over its shadow, one row down and one column
      // right, blank; the screen's pattern shows at the two corners left.
      testing::ExpectBox(shown, Rect{7, 27, 13, 48}, R"(
╔═DOC.TXT═══════════╗d
║ FORMFEEDS:    Yes ║
║ LEFT MARGIN:    2 ║
║ TABS:         Yes ║
║ LONGEST LINE:   1 ║
╚═══════════════════╝
o)");
    }
    EXPECT_EQ(ScreenText(shown, 8, 29, 17), "FORMFEEDS:    " + c.formFeeds) << c.what;
    EXPECT_EQ(ScreenText(shown, 9, 29, 17), "LEFT MARGIN: " + c.margin) << c.what;
    EXPECT_EQ(ScreenText(shown, 10, 29, 17), "TABS:         " + c.tabs) << c.what;
    EXPECT_EQ(ScreenText(shown, 11, 29, 17), "LONGEST LINE:" + c.longest) << c.what;
    EXPECT_EQ(shown.At(7, 29).attr, kMark) << c.what;
    EXPECT_EQ(shown.At(11, 45).attr, kHighlite) << c.what;
    EXPECT_EQ(shown.At(13, 48).attr, testing::kNormal) << c.what;  // the shadow
    EXPECT_EQ(ScreenDump(rig.pc->screen), before) << c.what;
    EXPECT_EQ(rig.host.ScriptLeft(), 0u) << c.what;
  }
}

TEST(InspectionScreen, TheSilentFormWaitsForNothingAndKeepsTheResult) {
  InspectRig rig;
  rig.tree.File("DOC.TXT", "t\ns\n   a\n   b\n");
  rig.host.Press("x");
  InspectFile(*rig.tk, rig.dos, "DOC.TXT", rig.result, InspectWait::No);
  EXPECT_EQ(rig.host.ScriptLeft(), 1u);  // no key is waited for
  EXPECT_TRUE(rig.result.hasLeftMargin);
  EXPECT_EQ(rig.result.fileLeftMargin, 3);
}

TEST(InspectionScreen, AFileThatCannotBeOpenedShowsNothingAndResetsTheResult) {
  InspectRig rig;
  rig.tree.Dir("SUB");
  rig.result.hasTabs = true;
  rig.result.fileLeftMargin = 4;
  const std::string before = ScreenDump(rig.pc->screen);
  rig.host.Press("x");
  for (const char* name : {"MISSING.TXT", "SUB"}) {
    InspectFile(*rig.tk, rig.dos, name, rig.result, InspectWait::ForKey);
    EXPECT_EQ(rig.result, InspectionResult{}) << name;
    EXPECT_EQ(ScreenDump(rig.pc->screen), before) << name;
  }
}

TEST(InspectionScreen, ALongTypedNameStaysInsideTheFrame) {
  InspectRig rig;
  rig.tree.File("A/LONGDIREC/DOC.TXT", "x\n");
  TextScreen shown;
  rig.host.Capture(shown).Press("x");
  InspectFile(*rig.tk, rig.dos, "C:\\A\\LONGDIREC\\DOC.TXT", rig.result, InspectWait::ForKey);
  EXPECT_EQ(ScreenText(shown, 7, 29, 19), "C:\\A\\LONGDIREC\\DOC╗");
}

}  // namespace
}  // namespace corv
