// The page view in the whole program: Alt-V on a file, its key line, the
// page rules, moving by page and to a page, where the view is, End and
// Home, Esc while End formats a large file, and P printing what is shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "print/print_rig.h"
#include "print_scenario.h"
#include "support/scenario.h"

namespace corv {
namespace {

using testing::PrintScenario;
using testing::Text;

constexpr Attr kMark = 0x30;

// Numbered lines on pages of 16 lines (the first holds 15).
struct PagesRun : PrintScenario {
  explicit PagesRun(int lines = 100) {
    std::string text;
    for (int i = 1; i <= lines; ++i) {
      text += "line " + std::to_string(i) + "\n";
    }
    File("A.TXT", text);
    settings.headerOff() = 1;
    settings.pmode() = 1;
    settings.pageLength() = 20;
    settings.skipLines() = 4;
    settings.printLines() = 16;
    settings.leftMargin() = 0;
    settings.rightMargin() = 80;
    settings.MARK() = kMark;
    // Codes a printer acts on, which the page view leaves out.
    SetCode(settings.codeInit(), "\x1B@");
    SetCode(settings.codeEnd(), "\x1B" "E");
  }
};

TEST(PageView, ShowsThePagesWithARuleAtEachBreakAndMovesByPage) {
  PagesRun s;
  TextScreen opened, next, back, page5, where, end, home;
  s.host.Press("Alt-V").Capture(opened).Press("]").Press("]").Capture(next);
  s.host.Press("[").Capture(back);
  s.host.Press("g").Type("5").Press("Enter").Capture(page5).Press("=").Capture(where);
  s.host.Press("End").Capture(end).Press("Home").Capture(home);
  s.host.Press("Esc").Press("Esc").Press("y");
  s.Run();

  EXPECT_EQ(Text(opened, 24, 1, 11), "PAGES A.TXT");
  EXPECT_EQ(Text(opened, 0, 0, 7), "line 1 ");
  EXPECT_EQ(Text(opened, 14, 0, 8), "line 15 ");
  // The rule after page 1: across the row in the MARK colour.
  EXPECT_EQ(Text(opened, 15, 0, 12), "─── page 1 ─");
  EXPECT_EQ(Text(opened, 15, 79, 1), "─");
  EXPECT_EQ(opened.At(15, 0).attr, kMark);
  EXPECT_EQ(opened.At(15, 79).attr, kMark);
  EXPECT_EQ(Text(opened, 16, 0, 8), "line 16 ");

  EXPECT_EQ(Text(next, 0, 0, 8), "line 32 ");  // page 3's first line
  EXPECT_EQ(Text(back, 0, 0, 8), "line 16 ");  // page 2's
  EXPECT_EQ(Text(page5, 0, 0, 8), "line 64 ");
  EXPECT_EQ(Text(where, 24, 1, 13), " Page 5 of 7 ");
  EXPECT_EQ(Text(where, 0, 0, 8), "line 64 ");

  // The last page: line 100, the line the head stands on when the closing
  // form feed comes, and its rule; the key line as before.
  EXPECT_EQ(Text(end, 20, 0, 9), "line 100 ");
  EXPECT_EQ(Text(end, 21, 0, 4), "    ");
  EXPECT_EQ(Text(end, 22, 0, 12), "─── page 7 ─");
  EXPECT_EQ(Text(end, 24, 1, 11), "PAGES A.TXT");
  EXPECT_EQ(Text(home, 0, 0, 7), "line 1 ");
}

// Far into a file, past many steps of the viewer's window: a page by its
// number, Page Up and Page Down back to it, the next page, a search; and
// the page keys agree with the rules on the screen.
TEST(PageView, MovesByPageAcrossWindowStepsAndSearches) {
  PagesRun s(4000);
  TextScreen page150, paged, next, found;
  s.host.Press("Alt-V").Press("g").Type("150").Press("Enter").Capture(page150);
  s.host.Press("PageUp").Press("PageUp").Press("PageDown").Press("PageDown").Capture(paged);
  s.host.Press("]").Capture(next);
  s.host.Press("/").Type("line 3210").Press("Enter").Capture(found);
  s.host.Press("Esc").Press("Esc").Press("y");
  s.Run();
  // Page 150 starts after 15 + 148 * 16 lines.
  EXPECT_EQ(Text(page150, 0, 0, 10), "line 2384 ");
  EXPECT_EQ(Text(paged, 0, 0, 10), "line 2384 ");
  EXPECT_EQ(Text(next, 0, 0, 10), "line 2400 ");
  EXPECT_EQ(Text(next, 16, 0, 13), "─── page 151 ");
  EXPECT_EQ(Text(found, 0, 0, 10), "line 3210 ");
}

// R in the page view redirects the file it shows into a new file.
TEST(PageView, RRedirectsTheShownFile) {
  PagesRun s;
  s.host.Press("Alt-V").Press("R").Type("OUT.TXT").Press("Enter").Press("Esc");
  s.host.Press("Esc").Press("y");
  s.Run();
  ASSERT_TRUE(s.tree.Exists("c/OUT.TXT"));
  const std::string out = s.tree.Read("c/OUT.TXT");
  EXPECT_NE(out.find("line 1\r\nline 2\r\n"), std::string::npos);
  EXPECT_NE(out.find("line 100\r\n"), std::string::npos);
}

// P in the page view sends the printer what P P Enter on the file sends.
TEST(PageView, PPrintsTheFileAsPrintFromTheMenuDoes) {
  std::string viaView, viaMenu;
  {
    PagesRun s;
    TextScreen afterJob;
    s.host.Press("Alt-V").Press("]").Press("P").Capture(afterJob).Press("Esc").Press("Esc").Press("y");
    s.Run();
    viaView = s.Printed();
    // The view stays as it was: nothing of the file list is drawn over it.
    for (int row = 0; row < 24; ++row) {
      EXPECT_EQ(Text(afterJob, row, 0, 3), row == 16 ? "───" : "lin") << row;
    }
    EXPECT_EQ(Text(afterJob, 24, 1, 11), "PAGES A.TXT");
  }
  {
    PagesRun s;
    s.host.Press("p").Press("p").Press("Enter").Press("Esc").Press("y");
    s.Run();
    viaMenu = s.Printed();
  }
  EXPECT_FALSE(viaView.empty());
  EXPECT_EQ(viaView, viaMenu);
}

// In a 120 x 40 terminal the page view fills it: the rules across 120
// columns, the page question and the key line on row 39; P's print screens
// are the 80 x 25 ones, and the view comes back at its size after them.
TEST(PageView, FillsALargerTerminalAndComesBackAfterPrinting) {
  PagesRun s;
  s.host.SetDisplaySize(ScreenSize{40, 120});
  TextScreen opened, asking, afterJob;
  s.host.Press("Alt-V").Capture(opened).Press("g").Capture(asking).Press("Esc");
  s.host.Press("P").Capture(afterJob).Press("Esc").Press("Esc").Press("y");
  s.Run();
  ASSERT_EQ(opened.Size(), (ScreenSize{40, 120}));
  EXPECT_EQ(Text(opened, 39, 1, 11), "PAGES A.TXT");
  EXPECT_EQ(Text(opened, 32, 0, 12), "─── page 2 ─");
  EXPECT_EQ(opened.At(32, 119).attr, kMark);
  EXPECT_EQ(Text(opened, 38, 0, 8), "line 37 ");
  EXPECT_EQ(Text(asking, 39, 1, 12), "Go to page: ");
  ASSERT_EQ(afterJob.Size(), (ScreenSize{40, 120}));
  EXPECT_EQ(Text(afterJob, 39, 1, 11), "PAGES A.TXT");
  EXPECT_EQ(Text(afterJob, 0, 0, 7), "line 1 ");
  EXPECT_FALSE(s.Printed().empty());
}

// Esc while End formats a large file, or a file whose margins make its
// text a hundred times its size, leaves the view where it was.
TEST(PageView, EscDuringEndStaysWhereItWas) {
  struct Case {
    const char* what;
    int lines;
    std::function<void(PagesRun&)> set;
    std::string_view keyLine;
  };
  const std::vector<Case> cases = {
      {"a 1 GiB file", 100,
       [](PagesRun& s) {
         s.tree.Sparse("c/BIG.TXT", uint64_t{1} << 30);
         s.host.Press("Down");
       },
       "PAGES BIG.TXT"},
      {"the widest margins", 100000, [](PagesRun& s) { WidestMargins(s.settings); }, "PAGES A.TXT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PagesRun s(c.lines);
    c.set(s);
    TextScreen before, after;
    s.host.Press("Alt-V").Capture(before).Press("End").WhileBusy(20).Press("Esc");
    s.host.WhenWaiting().Capture(after);
    s.host.Press("Esc").Press("Esc").Press("y");
    s.Run();
    EXPECT_EQ(Text(before, 24, 1, c.keyLine.size()), c.keyLine);
    EXPECT_EQ(Text(after, 24, 1, c.keyLine.size()), c.keyLine);
    EXPECT_EQ(Text(after, 0, 0, 80), Text(before, 0, 0, 80));
    EXPECT_EQ(Text(after, 8, 32, 8), Text(before, 8, 32, 8));  // the reading box is gone
  }
}

// With the widest margins, the view goes to a page far into the file and
// back home.
TEST(PageView, TheWidestMarginsGoToAPageAndBack) {
  PagesRun s(100000);
  WidestMargins(s.settings);
  TextScreen opened, where, home;
  s.host.Press("Alt-V").Capture(opened);
  s.host.Press("g").Type("300").Press("Enter").Press("=").Capture(where);
  s.host.Press("Home").Capture(home);
  s.host.Press("Esc").Press("Esc").Press("y");
  s.Run();
  EXPECT_EQ(Text(opened, 24, 1, 11), "PAGES A.TXT");
  EXPECT_EQ(Text(where, 24, 1, 24), " Page 300 of 300 so far ");
  EXPECT_EQ(Text(home, 0, 0, 80), Text(opened, 0, 0, 80));
}

// A UTF-8 file with characters CP437 lacks (Greek, § ¶ € “ ” …) on each
// page: on a channel that draws the pages (PDF) the view shows them as the
// pages draw them, as the viewer shows them in the file (a character two
// cells wide stays a '¿'); on a printer it shows the printer's bytes, a
// '¿' for each. Asking which the channel is writes nothing to it.
TEST(PageView, ShowsTheCharactersAsTheChannelPrintsThem) {
  const std::string line = "Αθήνα § 3 ¶ € “x” … ¿ 漢 café";
  struct Case {
    const char* what;
    bool pdf;
    std::string shown;
  };
  const std::vector<Case> cases = {
      {"PDF pages", true, "Αθήνα § 3 ¶ € “x” … ¿ ¿ café"},
      {"a printer", false, "¿¿¿¿α ¿ 3 ¿ ¿ ¿x¿ ¿ ¿ ¿ café"},  // α is CP437's
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PagesRun s;
    std::string text;
    for (int i = 1; i <= 40; ++i) {
      text += std::to_string(100 + i) + " " + line + "\n";
    }
    s.File("GREEK.TXT", text);
    s.host.Press("Down");  // from A.TXT to GREEK.TXT
    if (c.pdf) {
      s.lpt1 = PrinterChannel{PrinterChannel::Kind::PdfFile, s.tree.Path("d/out.pdf").string()};
    }
    TextScreen opened, next;
    s.host.Press("Alt-V").Capture(opened).Press("]").Capture(next);
    s.host.Press("Esc").Press("Esc").Press("y");
    s.Run();
    // The cells of a line: one for each character, and the blank after.
    const auto row = [&c](int number) { return std::to_string(number) + " " + c.shown + " "; };
    const std::string sample = row(101);
    const int cells = static_cast<int>(
        std::count_if(sample.begin(), sample.end(), [](char b) { return (b & 0xC0) != 0x80; }));
    EXPECT_EQ(Text(opened, 24, 1, 15), "PAGES GREEK.TXT");
    EXPECT_EQ(ShownText(opened, 0, 0, cells), row(101));
    EXPECT_EQ(ShownText(opened, 14, 0, cells), row(115));
    EXPECT_EQ(ShownText(next, 0, 0, cells), row(116));
    EXPECT_FALSE(s.tree.Exists("d/out.pdf"));
    EXPECT_EQ(s.Printed(), "");
  }
}

}  // namespace
}  // namespace corv
