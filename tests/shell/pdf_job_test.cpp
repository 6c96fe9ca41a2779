// Print jobs of the whole program to a printer that takes PDF (a PDF file
// channel) and into a redirect file named *.PDF: the pages the character
// printer would have printed, header and page range included, checked with
// pdfinfo and pdftotext.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "print_scenario.h"
#include "support/numbered.h"
#include "support/pdf_check.h"

namespace corv {
namespace {

using testing::CheckFile;
using testing::Checked;
using testing::InfoField;
using testing::Lines;
using testing::PrintScenario;
using testing::Trimmed;

// Pages of 10 lines (Pmode 1), the header on, the file: a box line, an
// accented word, numbered lines, a form feed (dropped in Pmode 1).
void Prepare(PrintScenario& s) {
  // Printer codes as a printer entry has them (the scenario's own printable
  // ones would be printed as text, as a character printer would).
  PrintScenario::SetCode(s.settings.codeInit(), "\x1b@");
  PrintScenario::SetCode(s.settings.codeEnd(), "\x1b@");
  s.settings.pmode() = 1;
  s.settings.printLines() = 10;
  s.settings.headerOff() = 0;
  std::string text = "\xC9\xCD\xCD\xBB caf\x82\n";
  for (int k = 1; k <= 40; ++k) {
    text += testing::Numbered("L", k) + (k == 12 ? "\n\x0c" : "\n");
  }
  s.File("A.TXT", text);
}

TEST(PdfJob, HeaderBoxLineAndAccentsOnAPdfFileChannel) {
  PrintScenario s;
  Prepare(s);
  s.paper = Paper::Letter;
  s.lpt1 = DosConfig::ParsePrinterChannel("pdffile:" + s.tree.Path("d/job.pdf").string());
  s.host.Press("p").Press("p").Press("Enter");
  s.Run();
  const Checked whole = CheckFile(s.tree.Path("d/job.pdf").string());
  EXPECT_EQ(InfoField(whole.info, "Pages"), "5") << whole.info;
  EXPECT_NE(InfoField(whole.info, "Page size").find("612 x 792"), std::string::npos);
  ASSERT_EQ(whole.pages.size(), 5u);
  const std::vector<std::string> first = Lines(whole.pages[0]);
  ASSERT_GE(first.size(), 6u) << whole.pages[0];
  // The header block: its frame in box-drawing glyphs and the file's name.
  EXPECT_TRUE(Trimmed(first[0]).starts_with("┌──")) << first[0];
  EXPECT_NE(whole.pages[0].find("A.TXT"), std::string::npos) << whole.pages[0];
  EXPECT_NE(whole.pages[0].find("╔══╗ café"), std::string::npos) << whole.pages[0];
  EXPECT_EQ(Trimmed(Lines(whole.pages[1]).at(0)), "L4");
}

TEST(PdfJob, PageRangeGivesItsPagesUnderTheHeader) {
  PrintScenario s;
  Prepare(s);
  s.lpt1 = DosConfig::ParsePrinterChannel("pdffile:" + s.tree.Path("d/job.pdf").string());
  // Ctrl-P asks for the range.
  s.host.Press("Ctrl-P").Press("Enter").Type("2").Press("Enter").Type("3").Press("Enter");
  s.host.Press("Esc").Press("y");
  s.Run();
  const Checked range = CheckFile(s.tree.Path("d/job.pdf").string());
  EXPECT_EQ(InfoField(range.info, "Pages"), "2") << range.info;
  ASSERT_EQ(range.pages.size(), 2u);
  // Page 2 (L4 on) stands under the header on the first sheet, which
  // takes five of its ten lines; page 3 follows on a sheet of its own.
  const std::vector<std::string> sheet = Lines(range.pages[0]);
  EXPECT_NE(range.pages[0].find("A.TXT"), std::string::npos) << range.pages[0];
  EXPECT_EQ(Trimmed(sheet.at(sheet.size() - 5)), "L4");
  EXPECT_EQ(Trimmed(sheet.back()), "L8");
  EXPECT_EQ(Trimmed(Lines(range.pages[1]).at(0)), "L9");
  EXPECT_EQ(Trimmed(Lines(range.pages[1]).back()), "L18");
}

TEST(PdfJob, Pmode0PageEndsWithoutFormFeedsMakeTheSheets) {
  PrintScenario s;
  PrintScenario::SetCode(s.settings.codeInit(), "\x1b@");
  PrintScenario::SetCode(s.settings.codeEnd(), "\x1b@");
  // Pmode 0 prints the skip area too and ends each page after 12 lines
  // with a page-end marker only: no byte reaches a printer for it.
  s.settings.pmode() = 0;
  s.settings.pageLength() = 12;
  s.settings.printLines() = 10;
  std::string text;
  for (int k = 1; k <= 30; ++k) {
    text += testing::Numbered("L", k) + "\n";
  }
  s.File("A.TXT", text);
  s.lpt1 = DosConfig::ParsePrinterChannel("pdffile:" + s.tree.Path("d/job.pdf").string());
  s.host.Press("p").Press("p").Press("Enter");
  s.Run();
  const Checked whole = CheckFile(s.tree.Path("d/job.pdf").string());
  EXPECT_EQ(InfoField(whole.info, "Pages"), "3") << whole.info;
  ASSERT_EQ(whole.pages.size(), 3u);
  EXPECT_EQ(Trimmed(Lines(whole.pages[0]).back()), "L11");
  EXPECT_EQ(Trimmed(Lines(whole.pages[1]).at(0)), "L12");
  EXPECT_EQ(Trimmed(Lines(whole.pages[2]).at(0)), "L24");
}

TEST(PdfJob, RedirectToAPdfNameWritesThePdf) {
  PrintScenario s;
  Prepare(s);
  s.host.Press("r").Type("OUT.PDF").Press("Enter").Press("Esc").Press("y");
  s.Run();
  const Checked out = CheckFile(s.tree.Path("c/OUT.PDF").string());
  EXPECT_EQ(InfoField(out.info, "Pages"), "5") << out.info;
  EXPECT_NE(out.pages.at(0).find("╔══╗ café"), std::string::npos);
}

// A redirect onto a .PDF file that exists: the file is replaced only by a
// whole document; a job whose PDF cannot be written is a printer that is
// not ready and leaves the earlier file as it was.
TEST(PdfJob, RedirectOntoAPdfFileReplacesItOnlyWithAWholeDocument) {
  struct Case {
    const char* what;
    FaultPlan faults;
    bool replaced;
  };
  const Case cases[] = {
      {"no fault", FaultPlan{}, true},
      {"a write error", FaultPlan{.failWrite = 1}, false},
      {"a full disk", FaultPlan{.diskFull = true}, false},
      {"a short write", FaultPlan{.shortenWrite = 1, .shortenTo = 100}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PrintScenario s;
    Prepare(s);
    s.File("OUT.PDF", "an earlier document");
    TextScreen shown;
    s.host.Press("r").Type("OUT.PDF").Press("Enter").Press("y").Capture(shown);
    if (!c.replaced) {
      s.host.Press("x");  // takes the message
    }
    s.host.Press("Esc").Press("y");
    s.Build().dos().Faults() = c.faults;
    s.Run();
    if (c.replaced) {
      const Checked out = CheckFile(s.tree.Path("c/OUT.PDF").string());
      EXPECT_EQ(InfoField(out.info, "Pages"), "5") << out.info;
    } else {
      EXPECT_EQ(ScreenText(shown, 2, 2, 31), " Printer not ready. Press a key");
      EXPECT_EQ(s.tree.Read("c/OUT.PDF"), "an earlier document");
    }
    EXPECT_EQ(s.tree.List("c"), (std::vector<std::string>{"A.TXT", "OUT.PDF"}));  // nothing left beside it
  }
}

// Esc, then Esc on a PDF file channel: the job's document is thrown away,
// and the file that was there stays as it was, nothing left beside it.
TEST(PdfJob, AbortAllLeavesTheEarlierFileOfAPdfFileChannel) {
  PrintScenario s;
  s.tree.File("d/job.pdf", "an earlier document");
  s.lpt1 = DosConfig::ParsePrinterChannel("pdffile:" + s.tree.Path("d/job.pdf").string());
  s.File("A.TXT", std::string(400000, 'x'));
  TextScreen prompt;
  s.host.Press("p").Press("p").Press("Enter").WhileBusy(3).Press("Esc").WhenWaiting();
  s.host.Capture(prompt).Press("Esc").Press("Esc").Press("y");
  s.Run();
  EXPECT_EQ(ScreenText(prompt, 12, 10, 15), "[Esc] Abort ALL");
  EXPECT_EQ(s.tree.Read("d/job.pdf"), "an earlier document");
  const std::vector<std::string> left = s.tree.List("d");
  EXPECT_EQ(std::count_if(left.begin(), left.end(),
                          [](const std::string& name) { return name.find("job.pdf") != std::string::npos; }),
            1);
}

// A UTF-8 file's characters that CP437 lacks: the character path prints
// the replacement 0xA8 for each; the PDF draws the character itself (a
// character the font lacks, a real '¿' and an ill-formed byte as '¿'), at
// the replacement's column, after a wrap, and in step after the pages a
// range leaves out.
void PrepareUtf8(PrintScenario& s, const std::string& text) {
  PrintScenario::SetCode(s.settings.codeInit(), "\x1b@");
  PrintScenario::SetCode(s.settings.codeEnd(), "\x1b@");
  s.settings.pmode() = 1;
  s.settings.printLines() = 4;
  s.settings.rightMargin() = 24;  // the word wrap's line: 24 columns
  s.encoding = EncodingChoice::Utf8;  // the ill-formed byte would make it CP437
  s.File("U.TXT", text);
}

// € ő Ł ¿ 𝙰 (U+1D670) 中 (no glyph in the font), an ill-formed byte, then a
// line that the right margin breaks inside "Łódź" (ó is CP437's own), the
// next line's tab and ő joined on after it as these settings join lines;
// on page 2 the characters the range must find in step.
const std::string kUtf8Text =
    "\xE2\x82\xAC \xC5\x91 \xC5\x81 \xC2\xBF \xF0\x9D\x99\xB0 \xE4\xB8\xAD \xFF end\n"
    "aaaaaaaaaa bbbbbbbbbb \xC5\x81\xC3\xB3\x64\xC5\xBA x\n"
    "\t \xC5\x91\n"
    "p2 \xC5\x81 \xE2\x82\xAC\n";

// The file printed whole, or Ctrl-P pages 2 to 2, to LPT1: a PDF file
// channel (the document's text, checked) or the character path.
Checked PrintUtf8(PrintScenario& s, bool pdf, bool range) {
  PrepareUtf8(s, kUtf8Text);
  if (pdf) {
    s.lpt1 = DosConfig::ParsePrinterChannel("pdffile:" + s.tree.Path("d/job.pdf").string());
  }
  if (range) {
    s.host.Press("Ctrl-P").Press("Enter").Type("2").Press("Enter").Type("2").Press("Enter");
    s.host.Press("Esc").Press("y");
  } else {
    s.host.Press("p").Press("p").Press("Enter");
  }
  s.Run();
  return pdf ? CheckFile(s.tree.Path("d/job.pdf").string()) : Checked{};
}

TEST(PdfJob, Utf8CharactersThatCp437LacksAreDrawnAsThemselves) {
  PrintScenario s;
  const Checked whole = PrintUtf8(s, true, false);
  EXPECT_EQ(InfoField(whole.info, "Pages"), "2") << whole.info;
  ASSERT_EQ(whole.pages.size(), 2u);
  EXPECT_EQ(Lines(whole.pages[0]),
            (std::vector<std::string>{"€ ő Ł ¿ 𝙰 ¿ ¿ end", "aaaaaaaaaa bbbbbbbbbb Łó",
                                      "dź x     ő"}))
      << whole.pages[0];
  EXPECT_EQ(Trimmed(Lines(whole.pages[1]).at(0)), "p2 Ł €");

  // The character path is unchanged: each of them is the replacement byte.
  PrintScenario bytes;
  PrintUtf8(bytes, false, false);
  const std::string printed = bytes.Printed();
  EXPECT_NE(printed.find("\xA8 \xA8 \xA8 \xA8 \xA8 \xA8 \xA8 end\r\n"), std::string::npos) << printed;
  EXPECT_NE(printed.find(" \xA8\xA2\r\nd\xA8 x     \xA8\f"), std::string::npos) << printed;
  EXPECT_NE(printed.find("p2 \xA8 \xA8\r\n"), std::string::npos) << printed;
}

// § and ¶ are CP437's 0x15 and 0x14, control bytes to a printer: on the
// PDF page they are drawn as themselves, to the character printer they go
// as the replacement. Ả is not in the page's font: another installed font
// draws it (DejaVu Sans has it), in its cell.
TEST(PdfJob, SymbolsOfControlBytesAndGlyphsFromAnotherFont) {
  const std::string text = "\xC2\xA7 1 \xC2\xB6 2\n\xE1\xBA\xA2nh x\n";
  for (const bool pdf : {true, false}) {
    PrintScenario s;
    PrepareUtf8(s, text);
    if (pdf) {
      s.lpt1 = DosConfig::ParsePrinterChannel("pdffile:" + s.tree.Path("d/job.pdf").string());
    }
    s.host.Press("p").Press("p").Press("Enter");
    s.Run();
    if (pdf) {
      const Checked whole = CheckFile(s.tree.Path("d/job.pdf").string());
      ASSERT_EQ(whole.pages.size(), 1u) << whole.info;
      EXPECT_EQ(Lines(whole.pages[0]), (std::vector<std::string>{"§ 1 ¶ 2", "Ảnh x"})) << whole.pages[0];
      // Ả came from a font of its own (which one the machine's fonts decide).
      const std::string fonts = testing::RunCommand("pdffonts '" + s.tree.Path("d/job.pdf").string() + "'");
      const std::vector<std::string> rows = Lines(fonts);
      EXPECT_EQ(rows.size(), 4u) << fonts;  // the heading, its rule, two fonts
      EXPECT_NE(fonts.find("DejaVuSansMono "), std::string::npos) << fonts;
    } else {
      EXPECT_NE(s.Printed().find("\xA8 1 \xA8 2\r\n\xA8nh x\r\n"), std::string::npos) << s.Printed();
    }
  }
}

TEST(PdfJob, Utf8CharactersStayInStepAfterThePagesARangeLeavesOut) {
  PrintScenario s;
  const Checked range = PrintUtf8(s, true, true);
  EXPECT_EQ(InfoField(range.info, "Pages"), "1") << range.info;
  ASSERT_EQ(range.pages.size(), 1u);
  EXPECT_EQ(Lines(range.pages[0]), (std::vector<std::string>{"p2 Ł €"})) << range.pages[0];
}

}  // namespace
}  // namespace corv
