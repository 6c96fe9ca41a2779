// The page renderer: from the printer byte stream to the lines of each
// page, as a character printer would put them on paper.
#include "print/pdf/page_renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "print/pdf/page_layout.h"
#include "print_rig.h"

namespace corv {
namespace {

// Keeps each page as its rows of text ("" for a row not drawn on).
class RecordingCanvas : public PageCanvas {
 public:
  void DrawLine(uint32_t row, std::span<const uint8_t> cells, std::span<const char32_t> drawnChars,
                std::span<const uint8_t> drawnStrikes) override {
    if (!drawnStrikes.empty()) {
      strikes[row].assign(drawnStrikes.begin(), drawnStrikes.end());
    }
    if (!drawnChars.empty()) {
      chars[row].assign(drawnChars.begin(), drawnChars.end());
    }
    std::string& line = current[row];
    const std::string drawn(cells.begin(), cells.end());
    // Drawing over a row already drawn is a fault in the renderer.
    EXPECT_TRUE(line.empty()) << "row " << row << " drawn twice";
    line = drawn;
  }
  void EndPage() override {
    pages.push_back(current);
    current.clear();
  }
  std::vector<std::map<uint32_t, std::string>> pages;
  std::map<uint32_t, std::string> current;
  std::map<uint32_t, std::vector<char32_t>> chars;  // of every page, by row
  std::map<uint32_t, std::vector<uint8_t>> strikes;  // of every page, by row
};

struct Rendered {
  std::vector<std::map<uint32_t, std::string>> pages;
};

// Renders the stream, fed whole or one byte at a time; "|" stands for a
// page end without a form feed.
Rendered Render(const SettingsRecord& settings, std::string_view stream, uint32_t lines, bool byteByByte) {
  RecordingCanvas canvas;
  PageRenderer renderer(settings, lines, canvas);
  size_t from = 0;
  auto feed = [&](std::string_view part) {
    if (byteByByte) {
      for (char c : part) {
        renderer.Feed(Bytes(std::string_view(&c, 1)));
      }
    } else {
      renderer.Feed(Bytes(part));
    }
  };
  for (size_t at = stream.find('|'); at != std::string_view::npos; at = stream.find('|', from)) {
    feed(stream.substr(from, at - from));
    renderer.PageEnd();
    from = at + 1;
  }
  feed(stream.substr(from));
  renderer.Finish();
  EXPECT_EQ(renderer.PagesEnded(), canvas.pages.size());
  EXPECT_TRUE(canvas.current.empty());
  return Rendered{canvas.pages};
}

using Page = std::map<uint32_t, std::string>;

TEST(PageRenderer, LinesAndPagesAsTheCharacterPrinterPutsThem) {
  SettingsRecord settings;  // FormFeed code 12, Compress code 15
  SetSlot(settings.codeInit(), {0x1B, '@'});
  SetSlot(settings.codeEnd(), {0x1B, 'E', 0x0D});
  struct Row {
    const char* what;
    std::string stream;
    uint32_t lines;
    std::vector<Page> pages;
  };
  const Row rows[] = {
      {"CR LF lines; after a form feed the CR LF starts the sheet's top line",
       "one\r\ntwo\r\n\x0c\r\nthree", 66, {{{0, "one"}, {1, "two"}}, {{0, "three"}}}},
      {"a page of pageLength lines after a form feed fills its sheet exactly",
       "a\x0c\r\n1\r\n2\r\n3\x0c\r\nb", 3, {{{0, "a"}}, {{0, "1"}, {1, "2"}, {2, "3"}}, {{0, "b"}}}},
      {"a page end without form feed: the next line feed reaches the first line",
       "a\r\nb|\r\nc\r\nd", 66, {{{0, "a"}, {1, "b"}}, {{0, "c"}, {1, "d"}}}},
      {"a full sheet goes on to the next one", "1\r\n2\r\n3\r\n4", 3,
       {{{0, "1"}, {1, "2"}, {2, "3"}}, {{0, "4"}}}},
      {"two form feeds eject a blank sheet; a trailing empty page is none",
       "x\x0c\x0cy\x0c\r\n", 66, {{{0, "x"}}, {}, {{0, " y"}}}},  // the head keeps its column
      {"code strings are not drawn; other control bytes are dropped",
       "\x1b@\x0f" "ab\x07" "c\x1b" "E\x0d" "d", 66, {{{0, "abcd"}}}},
      {"CR goes back: what follows overprints; margins keep their columns",
       "abcdef\rXY\r\n   z", 66, {{{0, "XYcdef"}, {1, "   z"}}}},
      {"the landscape code is a code too", "\x1b&l1O" "land", 66, {{{0, "land"}}}},
      {"nothing printed: no page at all", "\x1b@\r\n\x1b" "E\r", 66, {}},
  };
  for (const Row& row : rows) {
    for (bool byteByByte : {false, true}) {
      SCOPED_TRACE(std::string(row.what) + (byteByByte ? " (byte by byte)" : ""));
      EXPECT_EQ(Render(settings, row.stream, row.lines, byteByByte).pages, row.pages);
    }
  }
}

TEST(PageRenderer, FormFeedCodeOfSeveralBytesBreaksThePage) {
  SettingsRecord settings;
  SetSlot(settings.codeFormFeed(), {0x1B, '&', 'l', '0', 'H'});
  SetSlot(settings.codeInit(), {0x1B, '&'});  // a prefix of the FormFeed code
  for (bool byteByByte : {false, true}) {
    const Rendered r = Render(settings, "\x1b&" "p1\r\n\x1b&l0H\r\np2\x1b&", 66, byteByByte);
    EXPECT_EQ(r.pages, (std::vector<Page>{{{0, "p1"}}, {{0, "p2"}}}));
  }
}

TEST(PageLayout, ModesPitchOrientationAndLines) {
  struct Row {
    const char* what;
    bool compress, landscape, available;
    uint16_t rightMargin, pageLength;
    Paper paper;
    double cpi, width, height;
    uint32_t columns;
  };
  const Row rows[] = {
      {"pica on A4, narrowed to 6 mm from each edge", false, false, false, 80, 66, Paper::A4,
       72 / ((595.276 - 2 * 17.008) / 80), 595.276, 841.89, 80},
      {"pica on Letter", false, false, false, 80, 66, Paper::Letter, 10, 612, 792, 80},
      {"compressed: 132 columns", true, false, false, 132, 66, Paper::A4, 120.0 / 7, 595.276, 841.89, 132},
      {"96 columns take elite", false, false, false, 96, 66, Paper::Letter, 12, 612, 792, 96},
      {"96 columns on A4: narrower than elite", false, false, false, 96, 66, Paper::A4,
       72 / ((595.276 - 2 * 17.008) / 96), 595.276, 841.89, 96},
      {"landscape turns the sheet", false, true, true, 80, 44, Paper::Letter, 10, 792, 612, 80},
      {"landscape without the laser entry stays upright", false, true, false, 80, 66, Paper::Letter, 10, 612, 792, 80},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    SettingsRecord s;
    s.compressOn() = row.compress;
    s.landscapeOn() = row.landscape;
    s.landscapeAvailable() = row.available;
    (row.compress ? s.compressRightMargin() : s.rightMargin()) = row.rightMargin;
    s.pageLength() = row.pageLength;
    const PageLayout layout = LayoutPages(s, row.paper);
    EXPECT_NEAR(layout.charactersPerInch, row.cpi, 0.01);
    EXPECT_NEAR(layout.geometry.widthPt, row.width, 0.01);
    EXPECT_NEAR(layout.geometry.heightPt, row.height, 0.01);
    EXPECT_EQ(layout.columns, row.columns);
    EXPECT_EQ(layout.lines, row.pageLength);
    const PageGeometry& g = layout.geometry;
    // The text block stays 6 mm (17.0 points) inside every edge.
    EXPECT_GE(g.leftPt, 17.0);
    EXPECT_LE(g.leftPt + layout.columns * g.cellWidthPt, g.widthPt - 17.0);
    EXPECT_GE(g.topPt, 17.0);
    EXPECT_NEAR(g.topPt * 2 + layout.lines * g.lineHeightPt, g.heightPt, 0.01);
  }
}

// The borders a printer reports keep the grid clear of them where they
// are wider than the layout's own, turned with the sheet in landscape;
// the lines keep their number and length, narrowed to fit.
TEST(PageLayout, ThePrintersBordersKeepTheTextInside) {
  struct Row {
    const char* what;
    bool landscape;
    SheetMargins printer;
    double side, top;  // the borders the grid keeps, in points
  };
  const Row rows[] = {
      {"borderless: the layout's own", false, {0, 0, 0, 0}, 17.008, 18},
      {"wider borders at the sides and the top", false, {36, 30, 48, 20}, 36, 48},
      {"landscape: the long edges' borders at the sides", true, {40, 40, 10, 25}, 25, 40},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    SettingsRecord s;
    s.landscapeOn() = row.landscape;
    s.landscapeAvailable() = 1;
    s.pageLength() = 66;
    const PageLayout layout = LayoutPages(s, Paper::A4, row.printer);
    const PageGeometry& g = layout.geometry;
    EXPECT_EQ(layout.columns, 80u);
    EXPECT_EQ(layout.lines, 66u);
    EXPECT_NEAR(g.leftPt, std::max(row.side, (g.widthPt - 80 * g.cellWidthPt) / 2), 0.01);
    EXPECT_GE(g.leftPt, row.side - 0.01);
    EXPECT_LE(g.leftPt + layout.columns * g.cellWidthPt, g.widthPt - row.side + 0.01);
    EXPECT_NEAR(g.topPt, row.top, 0.01);
    EXPECT_NEAR(g.topPt * 2 + layout.lines * g.lineHeightPt, g.heightPt, 0.01);
  }
}

// A file's text takes the character behind each replacement byte in
// order; an overprint over such a cell is the new byte again; bytes that
// are not the file's text (a header's) take none.
TEST(PageRenderer, ReplacementBytesOfTheTextDrawTheirCharacters) {
  SettingsRecord settings;
  RecordingCanvas canvas;
  PageRenderer renderer(settings, 66, canvas);
  ReplacedChars replaced;
  const std::u32string behind = U"\u20AC\u0151\u0141";
  replaced.Append(std::span<const char32_t>(behind.data(), behind.size()));
  renderer.Feed(Bytes("hd \xA8\r\n"));  // the header's own replacement byte
  renderer.Feed(Bytes("\xA8 a \xA8\rX\r\n \xA8"), &replaced);
  renderer.Finish();
  EXPECT_EQ(replaced.Kept(), 0u);
  ASSERT_EQ(canvas.pages.size(), 1u);
  EXPECT_EQ(canvas.pages[0], (Page{{0, "hd \xA8"}, {1, "X a \xA8"}, {2, " \xA8"}}));
  EXPECT_EQ(canvas.chars.count(0), 0u);
  EXPECT_EQ(canvas.chars[1], (std::vector<char32_t>{0, 0, 0, 0, U'\u0151'}));
  EXPECT_EQ(canvas.chars[2], (std::vector<char32_t>{0, U'\u0141'}));
}

// Backspaces and carriage returns strike cells again, as on paper: the
// same character twice is bold, an underscore with a character underlines
// it, a blank adds nothing and another character takes the cell.
TEST(PageRenderer, CellsStruckAgainKeepTheirInk) {
  SettingsRecord settings;
  constexpr uint8_t B = kStruckBold;
  constexpr uint8_t U = kStruckUnderlined;
  struct Row {
    const char* what;
    std::string stream;
    std::string line;
    std::vector<uint8_t> strikes;  // empty: none struck twice
  };
  const Row rows[] = {
      {"a backspace and the same letter: bold", "N\bNA\bAME", "NAME", {B, B, 0, 0}},
      {"an underscore first: underlined", "_\bO_\bP", "OP", {U, U}},
      {"an underscore after: underlined", "O\b_P\b_x", "OPx", {U, U, 0}},
      {"bold and underlined", "_\bN\bN", "N", {U | B}},
      {"a return and the line again: bold", "ab\rab", "ab", {B, B}},
      {"blanks add nothing", "abc\r  x", "abx", {}},
      {"another letter takes the cell", "a\bb", "b", {}},
      {"a backspace at the line's start stays there", "\b\bz", "z", {}},
  };
  for (const Row& row : rows) {
    for (bool byteByByte : {false, true}) {
      SCOPED_TRACE(std::string(row.what) + (byteByByte ? " (byte by byte)" : ""));
      RecordingCanvas canvas;
      PageRenderer renderer(settings, 66, canvas);
      if (byteByByte) {
        for (char c : row.stream) {
          renderer.Feed(Bytes(std::string_view(&c, 1)));
        }
      } else {
        renderer.Feed(Bytes(row.stream));
      }
      renderer.Finish();
      ASSERT_EQ(canvas.pages.size(), 1u);
      EXPECT_EQ(canvas.pages[0], (Page{{0, row.line}}));
      std::vector<uint8_t> strikes = canvas.strikes[0];
      if (std::all_of(strikes.begin(), strikes.end(), [](uint8_t x) { return x == 0; })) {
        strikes.clear();
      }
      EXPECT_EQ(strikes, row.strikes);
    }
  }
}

}  // namespace
}  // namespace corv
