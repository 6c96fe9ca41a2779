// The job's pages as a PDF document, checked with the PDF tools: the page
// count, size and orientation (pdfinfo), and each line's text at its column
// with the CP437 glyphs as their Unicode characters (pdftotext -layout).
#include "print/pdf/pdf_output.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "print_rig.h"
#include "support/pdf_check.h"
#include "support/temp_tree.h"

namespace corv {
namespace {

using testing::Check;
using testing::Checked;
using testing::InfoField;
using testing::Lines;
using testing::RunCommand;
using testing::Trimmed;

// The engine of PrintRig writing into the PDF rendering of its pages.
struct PdfRig {
  SettingsRecord settings;
  PrintJobState job;
  InspectionResult inspection;
  std::string document;
  PrintHooks hooks;
  std::unique_ptr<PdfOutput> pdf;
  std::unique_ptr<PrintOutput> output;
  std::unique_ptr<LineFormatter> formatter;

  void Start(Paper paper = Paper::A4) {
    auto opened = PdfOutput::Open(settings, paper, [this](std::span<const uint8_t> bytes) {
      document.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
      return true;
    });
    ASSERT_TRUE(opened.has_value());
    pdf = std::move(*opened);
    output = std::make_unique<PrintOutput>(job, settings, *pdf, hooks);
    formatter = std::make_unique<LineFormatter>(job, settings, inspection, *output, hooks);
  }
  // One file as the print job sends it: the text, then the closing form
  // feed unless the page is empty.
  void File(std::string_view text) {
    formatter->StartFile();
    job.format.pageLineCount = 1;
    formatter->FormatChunk(Bytes(text));
    formatter->FinishFile();
    output->PutByte('\r');
    if (!job.format.pageEmpty) {
      output->SendFormFeed();
    }
    output->FlushOutput();
  }
  void Finish() { ASSERT_TRUE(pdf->Finish().has_value()); }
};

// The words pdftotext finds on the first page, with their left edges.
std::vector<std::pair<double, std::string>> Words(const TempTree& tree) {
  const std::string html =
      RunCommand("pdftotext -bbox -f 1 -l 1 -enc UTF-8 '" + tree.Path("job.pdf").string() + "' -");
  std::vector<std::pair<double, std::string>> words;
  for (size_t at = html.find("<word xMin=\""); at != std::string::npos;
       at = html.find("<word xMin=\"", at + 1)) {
    const double x = std::stod(html.substr(at + 12));
    const size_t from = html.find('>', at) + 1;
    words.emplace_back(x, html.substr(from, html.find('<', from) - from));
  }
  return words;
}

TEST(PdfOutput, BoxLineAccentsAndFormFeedAtTheirColumns) {
  TempTree tree;
  PdfRig rig;
  rig.settings.pmode() = 0;
  rig.settings.leftMargin() = 4;
  rig.Start(Paper::A4);
  // CP437: a double box, "Café" with 0x82, a line indented three more
  // columns, a form feed.
  rig.File("\xc9\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xbb\n\xba Caf\x82 \xba\n"
           "\xc8\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xbc\n   x\n\x0cpage two\n");
  rig.Finish();
  EXPECT_EQ(rig.pdf->Pages(), 2u);
  const Checked c = Check(tree, rig.document);
  EXPECT_EQ(InfoField(c.info, "Pages"), "2");
  EXPECT_NE(InfoField(c.info, "Page size").find("595.276 x 841.89"), std::string::npos) << c.info;
  EXPECT_EQ(InfoField(c.info, "Page rot"), "0");
  ASSERT_EQ(c.pages.size(), 2u);
  const std::vector<std::string> first = Lines(c.pages[0]);
  ASSERT_EQ(first.size(), 4u) << c.pages[0];
  EXPECT_EQ(first[0], "╔════════╗");
  EXPECT_EQ(first[1], "║ Café ║");
  EXPECT_EQ(first[2], "╚════════╝");
  EXPECT_EQ(first[3], "   x");
  EXPECT_EQ(Trimmed(Lines(c.pages[1]).at(0)), "page two");
  // pdftotext leaves out the blank columns left of all text: the margin's
  // four columns are found on the page itself, from the grid's left edge
  // 6 mm (17.0 points) inside the sheet's, 80 columns filling the width
  // between the 6 mm borders (a little narrower than 10 per inch).
  const auto words = Words(tree);
  ASSERT_FALSE(words.empty());
  const double border = 6 / 25.4 * 72;
  const double cell = (595.276 - 2 * border) / 80;
  EXPECT_NEAR(words[0].first, border + 4 * cell, 0.5);
  EXPECT_EQ(words[0].second, "╔════════╗");
}

TEST(PdfOutput, PageRangeGivesOnlyItsPages) {
  TempTree tree;
  PdfRig rig;
  rig.settings.pmode() = 1;
  rig.settings.printLines() = 5;
  ArmPageRange(rig.job, 2, 3);
  rig.Start();
  std::string text;
  for (int k = 1; k <= 30; ++k) {
    text += "L" + std::to_string(k) + "\n";
  }
  rig.File(text);
  rig.Finish();
  const Checked c = Check(tree, rig.document);
  EXPECT_EQ(InfoField(c.info, "Pages"), "2");
  ASSERT_EQ(c.pages.size(), 2u);
  EXPECT_EQ(Lines(c.pages[0]), (std::vector<std::string>{"L5", "L6", "L7", "L8", "L9"}));
  EXPECT_EQ(Lines(c.pages[1]), (std::vector<std::string>{"L10", "L11", "L12", "L13", "L14"}));
}

TEST(PdfOutput, CompressedLineOf132ColumnsFitsAndLandscapeTurnsTheSheet) {
  std::string line;
  for (int k = 0; k < 132; ++k) {
    line += static_cast<char>('0' + k % 10);
  }
  line[0] = 'A';
  line[131] = 'Z';
  struct Row {
    const char* what;
    bool landscape;
    Paper paper;
    const char* size;
  };
  for (const Row& row : {Row{"A4 upright", false, Paper::A4, "595.276 x 841.89"},
                         Row{"Letter landscape", true, Paper::Letter, "792 x 612"}}) {
    SCOPED_TRACE(row.what);
    TempTree tree;
    PdfRig rig;
    rig.settings.compressOn() = 1;
    rig.settings.compressLeftMargin() = 0;
    rig.settings.compressRightMargin() = 132;
    rig.settings.landscapeOn() = row.landscape;
    rig.settings.landscapeAvailable() = row.landscape;
    rig.settings.pageLength() = row.landscape ? 44 : 66;
    rig.Start(row.paper);
    rig.File(line + "\n");
    rig.Finish();
    const Checked c = Check(tree, rig.document);
    EXPECT_NE(InfoField(c.info, "Page size").find(row.size), std::string::npos) << c.info;
    ASSERT_EQ(c.pages.size(), 1u);
    EXPECT_EQ(Lines(c.pages[0]), std::vector<std::string>{line});
    const auto words = Words(tree);
    ASSERT_EQ(words.size(), 1u);
    const double width = row.landscape ? 792 : 595.276;
    const double cell = 72 / (120.0 / 7);
    EXPECT_NEAR(words[0].first, (width - 132 * cell) / 2, 0.5);
    EXPECT_GT(words[0].first, 0);
  }
}

// As many sheets as the character path has pages, whatever the page
// settings: the laser entry's 59 lines all printed, Pmode 0's page ends,
// the default 58 of 66.
TEST(PdfOutput, AsManySheetsAsTheCharacterPathHasPages) {
  struct Row {
    uint8_t pmode;
    uint16_t pageLength, printLines;
  };
  std::string text;
  for (int k = 1; k <= 300; ++k) {
    text += "line " + std::to_string(k) + "\n";
  }
  for (const Row& row : {Row{1, 59, 59}, Row{0, 66, 58}, Row{1, 66, 58}, Row{0, 44, 44}, Row{3, 20, 20}}) {
    SCOPED_TRACE(::testing::Message() << "pmode " << int{row.pmode} << ", " << row.pageLength << "/"
                                    << row.printLines);
    PdfRig rig;
    rig.settings.pmode() = row.pmode;
    rig.settings.pageLength() = row.pageLength;
    rig.settings.printLines() = row.printLines;
    rig.Start();
    rig.File(text);
    rig.Finish();
    EXPECT_EQ(rig.pdf->Pages(), rig.job.pageNumber);
  }
}

TEST(PdfOutput, MissingFontIsAPrinterThatIsNotReady) {
  SettingsRecord settings;
  auto opened = PdfOutput::Open(settings, Paper::A4, [](std::span<const uint8_t>) { return true; },
                                "No Such Mono Font");
  ASSERT_FALSE(opened.has_value());
  EXPECT_EQ(opened.error(), DosError::NotReady);
}

TEST(PdfOutput, FailedWriteFailsTheJobAndNothingWithoutPages) {
  SettingsRecord settings;
  int writes = 0;
  auto failing = PdfOutput::Open(settings, Paper::A4, [&](std::span<const uint8_t>) {
    ++writes;
    return false;
  });
  ASSERT_TRUE(failing.has_value());
  (void)(*failing)->Write(Bytes("text\r\n\x0c"));
  EXPECT_FALSE((*failing)->Finish().has_value());
  EXPECT_FALSE((*failing)->Write(Bytes("more")).has_value());

  writes = 0;
  auto empty = PdfOutput::Open(settings, Paper::A4, [&](std::span<const uint8_t>) {
    ++writes;
    return true;
  });
  ASSERT_TRUE(empty.has_value());
  ASSERT_TRUE((*empty)->Write(Bytes("\r\n\r\n")).has_value());
  EXPECT_TRUE((*empty)->Finish().has_value());
  EXPECT_EQ(writes, 0);
}

}  // namespace
}  // namespace corv
