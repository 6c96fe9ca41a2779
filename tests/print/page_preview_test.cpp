// The page preview: its window, the four counts, the empty last page of
// Pmode 0, and Esc during the count.
#include "print/page_preview.h"

#include <gtest/gtest.h>

#include <string>

#include "support/temp_tree.h"
#include "support/toolkit_rig.h"

namespace corv {
namespace {

std::string Lines(int n) {
  std::string text;
  for (int i = 1; i <= n; ++i) {
    text += "line " + std::to_string(i) + "\n";
  }
  return text;
}

struct PreviewRig : testing::ToolkitRig {
  PreviewRig() {
    settings.headerOff() = 1;
    settings.pageLength() = 66;
    settings.skipLines() = 8;
    settings.printLines() = 58;
    settings.pmode() = 1;
  }
  void Preview(std::string_view name, PreviewWay way = PreviewWay::Shared) {
    run.SetCurrentName(name);
    PrintContext ctx{*tk, dos, run, job, none};
    PagePreview(ctx, inspection, way);
  }
  TempTree tree;
  Dos dos{tree.Config(), host};
  RunState run;
  PrintJobState job;
  JobFileList none;
  InspectionResult inspection;
};

// The count column of each Pmode's row.
std::string Count(const TextScreen& s, int pmode) { return ScreenText(s, 18 + pmode, 45, 15); }

TEST(PagePreview, DrawsItsWindowAndCountsTheFourPmodes) {
  PreviewRig rig;
  rig.tree.File("MEMO.TXT", Lines(116));
  rig.FillPattern();
  const std::string before = ScreenDump(rig.pc->screen);
  TextScreen shown;
  rig.host.Capture(shown).Press("x");
  rig.Preview("MEMO.TXT");
  EXPECT_EQ(ScreenText(shown, 15, 0, 3), "╔══");
  EXPECT_EQ(ScreenText(shown, 16, 1, 12), "MEMO.TXT    ");
  EXPECT_EQ(ScreenText(shown, 16, 13, 50), " In print mode   ║                 will print     ");
  std::string rule;
  for (int i = 0; i < 78; ++i) {
    rule += "═";
  }
  EXPECT_EQ(ScreenText(shown, 17, 1, 78), rule);
  EXPECT_EQ(ScreenText(shown, 18, 1, 30), std::string(23, ' ') + "0     ║");
  // 116 lines with printLines 58: Pmode 0 pages at the page length (66),
  // the others at 58 lines, the first page holding 57.
  EXPECT_EQ(Count(shown, 0), "    2 page(s). ");
  EXPECT_EQ(Count(shown, 1), "    3 page(s). ");
  EXPECT_EQ(Count(shown, 2), "    3 page(s). ");
  EXPECT_EQ(Count(shown, 3), "    3 page(s). ");
  EXPECT_EQ(shown.At(18, 45).attr, testing::kToday);
  EXPECT_EQ(ScreenDump(rig.pc->screen), before);
  EXPECT_EQ(rig.settings.pmode(), 1);
  EXPECT_FALSE(rig.job.previewMode);
}

TEST(PagePreview, EscDuringTheCountLeavesTheRemainingRowsAtOnePage) {
  PreviewRig rig;
  rig.tree.File("LONG.TXT", Lines(200000));
  TextScreen shown;
  rig.host.WhileBusy(50).Press("Esc").WhenWaiting().Capture(shown).Press("x");
  rig.Preview("LONG.TXT");
  const std::string pmode0 = Count(shown, 0);
  EXPECT_NE(pmode0, "    1 page(s). ");  // some pages were counted
  EXPECT_LT(std::stoi(pmode0.substr(0, 5)), 200000 / 66);
  for (int pmode = 1; pmode < 4; ++pmode) {
    EXPECT_EQ(Count(shown, pmode), "    1 page(s). ") << pmode;
  }
  EXPECT_EQ(rig.host.ScriptLeft(), 0u);
}

// A UTF-8 file is counted by its characters: each line of 19 characters (23 bytes) fits the 20 columns once, so the
// counts are those of 116 short lines; by its bytes each line would wrap.
TEST(PagePreview, AUtf8FileIsCountedByItsCharacters) {
  std::string text = "\xEF\xBB\xBF";
  for (int i = 0; i < 116; ++i) {
    text += "caf\xC3\xA9 caf\xC3\xA9 caf\xC3\xA9 caf\xC3\xA9\n";
  }
  PreviewRig rig;
  rig.settings.rightMargin() = 20;
  rig.tree.File("CAFE.TXT", text);
  TextScreen shown;
  rig.host.Capture(shown).Press("x");
  rig.Preview("CAFE.TXT");
  EXPECT_EQ(Count(shown, 0), "    2 page(s). ");
  for (int pmode = 1; pmode < 4; ++pmode) {
    EXPECT_EQ(Count(shown, pmode), "    3 page(s). ") << pmode;
  }
}

TEST(PagePreview, TheRightButtonClosesTheWindowAndTheLeftDoesNot) {
  PreviewRig rig;
  rig.tree.File("MEMO.TXT", Lines(3));
  rig.host.Click(16, 5).MoveMouse(16, 5).PressButton(MouseButton::Right).ReleaseButton(
      MouseButton::Right);
  rig.Preview("MEMO.TXT");
  EXPECT_EQ(rig.host.ScriptLeft(), 0u);
}

}  // namespace
}  // namespace corv
