// Print jobs run by the whole program on the headless host, printed to a
// file channel and compared byte for byte: start codes, the header block,
// copies, page ranges, single sheets, closing form feeds, redirect, a
// named device file, write errors and the landscape code.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "print_scenario.h"
#include "support/golden_screen.h"
#include "support/numbered.h"
#include "support/scenario.h"

namespace corv {
namespace {

using testing::PrintScenario;
using testing::SourceLines;
using testing::Text;

// The printed form of lines from..to, each ended by CR LF.
std::string PrintedLines(int from, int to) {
  std::string out;
  for (int k = from; k <= to; ++k) {
    out += testing::Numbered("L", k) + "\r\n";
  }
  return out;
}

// A page as printed: its lines, the form feed that ends it (before the
// last line's CR LF), and that CR LF.
std::string Page(int from, int to) {
  std::string lines = PrintedLines(from, to);
  lines.resize(lines.size() - 2);
  return lines + "\f\r\n";
}

// P, then Print in the print menu, then Enter in the confirm box.
void PrintUnderCursor(PrintScenario& s) { s.host.Press("p").Press("p").Press("Enter"); }
void Quit(PrintScenario& s) { s.host.Press("Esc").Press("y"); }

TEST(PrintJob, StartCodesFollowTheModeSwitchesInTheirOrder) {
  struct Case {
    const char* name;
    void (*tweak)(SettingsRecord&);
    std::string codes;
  };
  const Case cases[] = {
      {"none", [](SettingsRecord&) {}, "<I>"},
      {"pica", [](SettingsRecord& s) { s.picaOn() = 1; }, "<I><P>"},
      {"nlq and special", [](SettingsRecord& s) { s.nlqOn() = 1; s.specialOn() = 1; }, "<I><N><S>"},
      {"compress", [](SettingsRecord& s) { s.compressOn() = 1; }, "<I><C>"},
      {"landscape with the laser entry",
       [](SettingsRecord& s) {
         s.landscapeAvailable() = 1;
         s.landscapeOn() = 1;
         s.compressOn() = 1;
       },
       "<I>\x1B&l1O<C>"},
      {"landscape without it", [](SettingsRecord& s) { s.landscapeOn() = 1; }, "<I>"},
  };
  for (const Case& c : cases) {
    PrintScenario s;
    c.tweak(s.settings);
    s.File("A.TXT", "a\n");
    PrintUnderCursor(s);
    Quit(s);
    s.Run();
    // The text, the CR after the file, the closing form feed, the End code.
    EXPECT_EQ(s.Printed(), c.codes + "a\r\n\r\f<E>") << c.name;
  }
}

TEST(PrintJob, HeaderBlockStandsAboveTheText) {
  PrintScenario s;
  s.settings.headerOff() = 0;
  s.File("NOTE.TXT", "hello\n");
  s.tree.SetTime("c/NOTE.TXT", 2026, 3, 4, 15, 7);
  s.host.SetClock(DosDateTime{DosDate{2026, 12, 31}, DosTime{9, 5, 0, 0}});
  PrintUnderCursor(s);
  Quit(s);
  s.Run();
  const std::string line(60, '\xC4');
  const std::string expected =
      "<I>"
      "\xDA" + std::string(15, '\xC4') + "\xC2" + line + "\xBF\r\n"
      "\xB3 Filename:     \xB3 NOTE.TXT" + std::string(51, ' ') + "\xB3\r\n"
      "\xC3" + std::string(15, '\xC4') + "\xC5" + std::string(25, '\xC4') + "\xC2" +
      std::string(10, '\xC4') + "\xC2" + std::string(23, '\xC4') + "\xB4\r\n"
      "\xB3 Current date: \xB3 Dec. 31 2026   9:05 AM  \xB3" "File Date:\xB3 Mar.  4 2026   3:07 PM\xB3\r\n"
      "\xC0" + std::string(15, '\xC4') + "\xC1" + std::string(25, '\xC4') + "\xC1" +
      std::string(10, '\xC4') + "\xC1" + std::string(23, '\xC4') + "\xD9\r\n"
      "\r\n"
      "hello\r\n\r\f<E>";
  EXPECT_EQ(s.Printed(), expected);
}

// The header names the file by its host name, as the host spells it, in
// CP437 and cut to the field's 55 characters; not by its 8.3 alias.
TEST(PrintJob, TheHeaderShowsTheFilesOwnName) {
  const std::string fiftyFive = "Quarterly report of the regional office " + std::string(9, 'x') + "\xC3\xA9.text";
  const struct {
    const char* what;
    std::string hostName;
    std::string shown;  // the name field's 55 characters
  } cases[] = {
      {"accented", "caf\xC3\xA9 menu.txt", "caf\x82 menu.txt"},
      {"small letters of an 8.3 name", "notes.txt", "notes.txt"},
      {"a character CP437 lacks, and a symbol of a control byte", "\xE1\xBA\xA2nh \xC2\xA7 1.txt", "?nh ? 1.txt"},
      {"exactly 55 characters", fiftyFive, fiftyFive.substr(0, 49) + "\x82.text"},
      {"longer: cut", "A very long file name that goes on well past the name field.txt",
       "A very long file name that goes on well past the name f"},
  };
  for (const auto& c : cases) {
    PrintScenario s;
    s.settings.headerOff() = 0;
    s.File(c.hostName, "hello\n");
    PrintUnderCursor(s);
    Quit(s);
    s.Run();
    const std::string printed = s.Printed();
    const size_t at = printed.find("\xB3 Filename:     \xB3 ");
    ASSERT_NE(at, std::string::npos) << c.what;
    std::string field = printed.substr(at + 18, 55);
    EXPECT_EQ(field, c.shown + std::string(55 - std::min<size_t>(55, c.shown.size()), ' ')) << c.what;
    EXPECT_EQ(printed.substr(at + 18 + 59, 3), "\xB3\r\n") << c.what;
  }
}

// Pmode 1 pages of 10 lines: page 1 holds L1 to L9 (the count starts at 1),
// every later page ten lines.
void TenLinePages(SettingsRecord& s) {
  s.pmode() = 1;
  s.printLines() = 10;
}

TEST(PrintJob, PageRangeFollowsTheHeaderAndStopsAfterItsLastPage) {
  PrintScenario s;
  TenLinePages(s.settings);
  s.settings.headerOff() = 0;
  s.File("A.TXT", SourceLines(1, 60));
  TextScreen range;
  s.host.Press("Ctrl-P").Press("Enter").Type("3").Press("Enter").Capture(range).Type("4").Press("Enter");
  Quit(s);
  s.Run();
  testing::ExpectBox(range, Rect{10, 25, 15, 55}, R"(
╔═════════════════════════════╗
║ Start at page:3             ║
║                             ║
║                             ║
║ Last page    :              ║
╚═════════════════════════════╝)");
  EXPECT_EQ(Text(range, 11, 27, 14), "Start at page:");
  EXPECT_EQ(Text(range, 14, 27, 14), "Last page    :");
  const std::string printed = s.Printed();
  const size_t text = printed.find("\xD9\r\n\r\n") + 5;  // after the header's empty line
  ASSERT_NE(text, std::string::npos);
  EXPECT_EQ(printed.substr(0, 4), "<I>\xDA");
  // The header's lines count on page 1 (L1 to L4) even though it is not
  // printed there; page 2 is L5 to L14. Page 3 starts under the header
  // with no form feed, the header's lines counted on it (L15 to L19);
  // page 4 follows a form feed, and nothing after it, not even a closing
  // form feed (the page break was the last character).
  EXPECT_EQ(printed.substr(text),
            "\r\n" + Page(15, 19) + Page(20, 29) + "\r<E>");
}

TEST(PrintJob, PageRangeAnswers) {
  struct Case {
    const char* name;
    std::vector<std::string> typed;  // each followed by Enter
    std::string text;                // what is printed of the file
    int errorTones;                  // only a non-number sounds one
  };
  const Case cases[] = {
      {"empty start is page 1, empty last the start page", {"", ""}, Page(1, 9) + "\r", 0},
      {"a start of 0 is page 1", {"0", "1"}, Page(1, 9) + "\r", 0},
      {"a last page below the start is asked again", {"2", "1", "2"}, "\r\n" + Page(10, 19) + "\r", 0},
      {"a non-number is asked again", {"x", "2", ""}, "\r\n" + Page(10, 19) + "\r", 1},
      {"a last page that is no number is asked again", {"2", "y", "2"},
       "\r\n" + Page(10, 19) + "\r", 1},
      // The file ends on page 5: its CR and a closing form feed.
      {"a last page beyond the end prints to the end", {"5", "99"},
       "\r\n" + PrintedLines(40, 45) + "\r\f", 0},
  };
  for (const Case& c : cases) {
    PrintScenario s;
    TenLinePages(s.settings);
    s.File("A.TXT", SourceLines(1, 45));
    s.host.Press("Ctrl-P").Press("Enter");
    for (const std::string& t : c.typed) {
      s.host.Type(t).Press("Enter");
    }
    Quit(s);
    s.Run();
    EXPECT_EQ(s.Printed(), "<I>" + c.text + "<E>") << c.name;
    const auto& tones = s.host.Tones();
    EXPECT_EQ(std::count_if(tones.begin(), tones.end(),
                            [](const ToneRecord& t) { return t.frequency == 392; }),
              c.errorTones)
        << c.name;
  }
}

TEST(PrintJob, EveryCopyOfARangedFilePrintsTheRange) {
  PrintScenario s;
  TenLinePages(s.settings);
  s.File("A.TXT", SourceLines(1, 45));
  // Two copies for the file under the bar; Ctrl-P prints it, tagged or not.
  s.host.Press(" ").Press("#").Type("2").Press("Enter");
  s.host.Press("Ctrl-P").Press("Enter").Type("2").Press("Enter").Press("Enter");
  Quit(s);
  s.Run();
  const std::string copy = "\r\n" + Page(10, 19) + "\r";
  EXPECT_EQ(s.Printed(), "<I>" + copy + copy + "<E>");
}

TEST(PrintJob, EscInThePageRangeEndsTheJobWithoutText) {
  PrintScenario s;
  s.File("A.TXT", "a\n");
  s.host.Press("Ctrl-P").Press("Enter").Press("Esc");
  Quit(s);
  s.Run();
  EXPECT_EQ(s.Printed(), "<I><E>");
}

TEST(PrintJob, TaggedFileIsPrintedAsOftenAsItsCountAndEscTStopsItsCopies) {
  PrintScenario s;
  s.settings.headerOff() = 0;
  std::string text;
  for (int k = 1; k <= 600; ++k) {
    text += testing::Numbered("line number ", k) + " of a text long enough to be stopped\n";
  }
  s.File("A.TXT", text);
  // Tag it, three copies, print; Esc arrives while the second copy runs.
  s.host.Press(" ").Press("#").Type("3").Press("Enter").Press("p").Press("p");
  s.host.WhileBusy(40).Press("Esc").WhenWaiting().Press("t");
  Quit(s);
  s.Run();
  const std::string printed = s.Printed();
  const std::string header = "\xDA" + std::string(15, '\xC4');
  size_t first = printed.find(header), second = printed.find(header, first + 1);
  ASSERT_NE(second, std::string::npos);
  EXPECT_EQ(printed.find(header, second + 1), std::string::npos);  // no third copy
  const std::string copy1 = printed.substr(first, second - first);
  const std::string copy2 = printed.substr(second);
  EXPECT_LT(copy2.size(), copy1.size());
  // The second copy is the first one cut short, then its CR and form feed.
  EXPECT_EQ(copy1.substr(copy1.size() - 2), "\r\f");
  EXPECT_EQ(copy2.substr(copy2.size() - 5), "\r\f<E>");
  const size_t cut = copy2.size() - 5;
  EXPECT_EQ(copy2.substr(0, cut).substr(header.size() + 300), copy1.substr(header.size() + 300, cut - header.size() - 300));
}

TEST(PrintJob, TaggedFilesFromTheCursorOnAreEachPrintedOnce) {
  PrintScenario s;
  s.File("A.TXT", "first\n").File("B.TXT", "second\n").File("C.TXT", "third\n");
  // Tag all three, then the bar to B: A is before the cursor and is left.
  s.host.Press("Tab").Press("Down").Press("p").Press("p");
  Quit(s);
  s.Run();
  EXPECT_EQ(s.Printed(), "<I>second\r\n\r\fthird\r\n\r\f<E>");
}

// The job hands the bar back where it found it, the list unread: the
// same key strokes print the same file again, after a cancelled job too.
TEST(PrintJob, TheBarStaysOnItsEntryAfterAJob) {
  struct Case {
    const char* name;
    void (*first)(PrintScenario&);
    const char* printed;
  };
  const Case cases[] = {
      {"printed", [](PrintScenario& s) { PrintUnderCursor(s); },
       "<I>second\r\n\r\f<E><I>second\r\n\r\f<E>"},
      {"cancelled in the confirm box",
       [](PrintScenario& s) { s.host.Press("p").Press("p").Press("Esc"); },
       "<I><E><I>second\r\n\r\f<E>"},
      {"the one tagged file", [](PrintScenario& s) { s.host.Press(" ").Press("p").Press("p"); },
       "<I>second\r\n\r\f<E><I>second\r\n\r\f<E>"},
  };
  for (const Case& c : cases) {
    PrintScenario s;
    s.settings.autoTagAdvance() = 0;
    s.File("A.TXT", "first\n").File("B.TXT", "second\n").File("C.TXT", "third\n");
    TextScreen after;
    s.host.Press("Down");
    c.first(s);
    s.host.Capture(after);
    PrintUnderCursor(s);
    Quit(s);
    s.Run();
    EXPECT_EQ(s.Printed(), c.printed) << c.name;
    const Attr bar = s.program->settings().CURSOR();
    EXPECT_EQ(Text(after, 6, 1, 5), "B.TXT") << c.name;
    EXPECT_EQ(after.At(6, 1).attr, bar) << c.name;
    EXPECT_NE(after.At(5, 1).attr, bar) << c.name;
  }
}

// After every job the file screen is the one the job began on: the status
// window's rows (row 1 the entry's information line) are drawn again, also
// under the printer-not-ready window. The free-space field may change.
TEST(PrintJob, TheFileScreenIsWholeAfterEveryJob) {
  struct Case {
    const char* name;
    void (*job)(PrintScenario&);
  };
  const Case cases[] = {
      {"printed", [](PrintScenario& s) { PrintUnderCursor(s); }},
      {"printer not ready",
       [](PrintScenario& s) {
         s.settings.deviceSelect() = 1;  // LPT2: not connected
         s.host.Press("p").Press("p").Press("x");
       }},
      {"write given up",
       [](PrintScenario& s) { PrintUnderCursor(s); s.host.Press("Esc").Press("x"); }},
      {"Esc, then Esc",
       [](PrintScenario& s) {
         PrintUnderCursor(s);
         s.host.WhileBusy(3).Press("Esc").WhenWaiting().Press("Esc");
       }},
  };
  for (const Case& c : cases) {
    PrintScenario s;
    s.File("A.TXT", "first\n").File("B.TXT", std::string(200000, 'x')).File("C.TXT", "third\n");
    TextScreen before, after;
    s.host.Press("Down").Capture(before);
    c.job(s);
    s.host.Capture(after);
    Quit(s);
    if (std::string_view(c.name) == "write given up") {
      s.Build().dos().Faults().failWrite = 1;
    }
    s.Run();
    for (int row = 0; row < 25; ++row) {
      for (int col = 0; col < 80; ++col) {
        const bool freeSpace = row == 1 && col >= 65 && col <= 78;
        if (!freeSpace && (before.At(row, col).ch != after.At(row, col).ch ||
                           before.At(row, col).attr != after.At(row, col).attr)) {
          ADD_FAILURE() << c.name << ": row " << row << " differs from column " << col << "\n  before: "
                        << Text(before, row, 0, 80) << "\n  after:  " << Text(after, row, 0, 80);
          break;
        }
      }
    }
  }
}

TEST(PrintJob, SingleSheetsWithARangeAskBeforeTheFirstAndBetweenThePages) {
  PrintScenario s;
  TenLinePages(s.settings);
  s.settings.singleSheet() = 1;
  s.File("A.TXT", SourceLines(1, 45));
  TextScreen first, between, after;
  s.host.Press("Ctrl-P").Press("Enter").Type("2").Press("Enter").Type("3").Press("Enter");
  s.host.Capture(first).Press("x").Capture(between).Press("x").Capture(after);
  Quit(s);
  s.Run();
  testing::ExpectBox(first, Rect{7, 7, 18, 63}, R"(
╔═══════════════════════════════════════════════════════╗
║ ░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░                    ║
║ S I N G L E   S H E E T   F E E D                     ║
║ ░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░                    ║
║                                                       ║
║ Insert page:    1  and press a key.                   ║
║                                                       ║
║                                                       ║
║                                                       ║
║                                                       ║
║                                                       ║
╚═══════════════════════════════════════════════════════╝)");
  EXPECT_EQ(Text(first, 9, 9, 33), "S I N G L E   S H E E T   F E E D");
  EXPECT_EQ(Text(first, 12, 9, 35), "Insert page:    1  and press a key.");
  EXPECT_EQ(Text(between, 12, 9, 35), "Insert page:    2  and press a key.");
  EXPECT_NE(Text(after, 9, 9, 33), "S I N G L E   S H E E T   F E E D");
  EXPECT_EQ(s.Printed(), "<I>\r\n" + Page(10, 19) + Page(20, 29) + "\r<E>");
}

TEST(PrintJob, TheFilesOwnMarginIsFoundBeforeItPrintsAndRemoved) {
  PrintScenario s;
  s.settings.deleteLeftMargin() = 1;
  s.File("A.TXT", "    one\n    two\n    three\n      four\n");
  PrintUnderCursor(s);
  Quit(s);
  s.Run();
  EXPECT_EQ(s.Printed(), "<I>one\r\ntwo\r\nthree\r\n  four\r\n\r\f<E>");
  EXPECT_EQ(s.program->inspection().fileLeftMargin, 4);  // the program's last inspection
}

TEST(PrintJob, ClosingFormFeed) {
  struct Case {
    const char* name;
    uint8_t pmode;
    uint8_t headerOff;
    std::string text;
    std::string printed;
  };
  const std::string header = "\xDA";
  const Case cases[] = {
      {"a final form feed in Pmode 0 is the page end", 0, 1, "a\f", "<I>a\f\r\n\r<E>"},
      // Pmode 1 drops the text's form feed, so the page still needs its own.
      {"a final form feed in Pmode 1 is dropped", 1, 1, "a\f", "<I>a\r\f<E>"},
      {"an empty file", 0, 1, "", "<I>\r\f<E>"},
  };
  for (const Case& c : cases) {
    PrintScenario s;
    s.settings.pmode() = c.pmode;
    s.settings.headerOff() = c.headerOff;
    s.File("A.TXT", c.text);
    PrintUnderCursor(s);
    Quit(s);
    s.Run();
    EXPECT_EQ(s.Printed(), c.printed) << c.name;
  }
  PrintScenario s;  // an empty file with the header: the header and a form feed
  s.settings.headerOff() = 0;
  s.File("A.TXT", "");
  PrintUnderCursor(s);
  Quit(s);
  s.Run();
  const std::string printed = s.Printed();
  EXPECT_EQ(printed.substr(0, 4), "<I>\xDA");
  EXPECT_EQ(printed.substr(printed.size() - 10), "\xD9\r\n\r\n\r\f<E>");
}

TEST(PrintJob, RedirectWithAndWithoutPrinterCodes) {
  for (const uint8_t plain : {uint8_t{1}, uint8_t{0}}) {
    PrintScenario s;
    s.settings.plainRedirect() = plain;
    s.settings.pmode() = 1;
    s.settings.printLines() = 3;
    s.File("A.TXT", "one\ntwo\nthree\nfour\n");
    TextScreen asked;
    s.host.Press("r").Capture(asked).Type("D:\\OUT.TXT").Press("Enter");
    Quit(s);
    s.Run();
    EXPECT_EQ(Text(asked, 0, 2, 34), " Enter Filename to Redirect: > to:");
    // Page breaks inside the text get the FormFeed code either way; no CR
    // follows the file.
    const std::string text = "one\r\ntwo\f\r\nthree\r\nfour\r\n";
    EXPECT_EQ(s.tree.Read("d/OUT.TXT"), plain ? text : "<I>" + text + "\f<E>") << int(plain);
    EXPECT_EQ(s.Printed(), "");
  }
}

TEST(PrintJob, RedirectOntoAnExistingFileAsksFirst) {
  PrintScenario s;
  s.File("A.TXT", "new\n");
  s.tree.File("d/OUT.TXT", "old");
  TextScreen asked;
  s.host.Press("r").Type("D:\\OUT.TXT").Press("Enter").Capture(asked).Press("n");
  s.host.Press("r").Type("D:\\OUT.TXT").Press("Enter").Press("q").Press("y");
  Quit(s);
  s.Run();
  EXPECT_EQ(Text(asked, 3, 9, 30), " File Exist!  Overwrite? (y/n)");
  EXPECT_EQ(s.tree.Read("d/OUT.TXT"), "new\r\n");
}

// The file being printed, named as the redirect file: its text is read
// before it is replaced, never the emptied file; left with N it is
// untouched.
TEST(PrintJob, RedirectIntoTheFileBeingPrintedPrintsItsText) {
  PrintScenario s;
  s.settings.plainRedirect() = 1;
  s.File("A.TXT", "one\ntwo\n");
  s.host.Press("r").Type("A.TXT").Press("Enter").Press("n");
  s.host.Press("r").Type("A.TXT").Press("Enter").Press("y");
  Quit(s);
  s.Run();
  EXPECT_EQ(s.tree.Read("c/A.TXT"), "one\r\ntwo\r\n");
}

TEST(PrintJob, RedirectFileThatCannotBeMadeSaysWhy) {
  PrintScenario s;
  s.File("A.TXT", "new\n");
  s.host.Press("r").Type("D:\\NODIR\\OUT.TXT").Press("Enter");
  Quit(s);
  s.Build();
  s.host.ClearTones();
  s.Run();
  EXPECT_FALSE(s.tree.Exists("d/NODIR"));
  ASSERT_FALSE(s.host.Tones().empty());
  EXPECT_EQ(s.host.Tones().front().frequency, 392);  // the error tone
}

TEST(PrintJob, TwoJobsAppendToANamedDeviceFile) {
  PrintScenario s;
  s.settings.deviceSelect() = 2;
  s.SetDeviceName("D:\\JOBS.PRN");
  s.File("A.TXT", "first\n").File("B.TXT", "second\n");
  PrintUnderCursor(s);
  s.host.Press("Down");
  PrintUnderCursor(s);
  Quit(s);
  s.Run();
  EXPECT_EQ(s.tree.Read("d/JOBS.PRN"), "<I>first\r\n\r\f<E><I>second\r\n\r\f<E>");
}

// A named device that is the file being printed: reading it while the
// job appends to it would never end. The file is refused like one that
// cannot be opened, and keeps its bytes but for the job's codes.
TEST(PrintJob, TheDeviceFileItselfIsNotPrintedIntoItself) {
  PrintScenario s;
  s.settings.deviceSelect() = 2;
  s.SetDeviceName("C:\\A.TXT");
  s.File("A.TXT", "first\n");
  PrintUnderCursor(s);
  Quit(s);
  s.Build();
  s.host.ClearTones();
  s.Run();
  EXPECT_EQ(s.tree.Read("c/A.TXT").substr(0, 6), "first\n");
  EXPECT_EQ(s.tree.Read("c/A.TXT").find("first", 1), std::string::npos);
  ASSERT_FALSE(s.host.Tones().empty());
  EXPECT_EQ(s.host.Tones().front().frequency, 392);  // the error tone
}

TEST(PrintJob, WriteErrorAnsweredWithContinueWritesItAll) {
  PrintScenario s;
  s.File("A.TXT", "text\n");
  TextScreen prompt;
  PrintUnderCursor(s);
  s.host.Capture(prompt).Press("x").Press("c");
  Quit(s);
  s.Build().dos().Faults().failWrite = 1;
  s.Run();
  testing::ExpectBox(prompt, Rect{5, 20, 7, 60}, R"(
╔═══════════════════════════════════════╗
║ Print Error!  [C]ontinue    [Esc]     ║
╚═══════════════════════════════════════╝)");
  EXPECT_EQ(Text(prompt, 6, 22, 34), "Print Error!  [C]ontinue    [Esc] ");
  EXPECT_EQ(s.Printed(), "<I>text\r\n\r\f<E>");
}

TEST(PrintJob, WriteErrorAnsweredWithEscEndsTheJobAsNotReady) {
  PrintScenario s;
  s.File("A.TXT", "text\n");
  TextScreen notReady;
  PrintUnderCursor(s);
  s.host.Press("Esc").Capture(notReady).Press("x");
  Quit(s);
  s.Build().dos().Faults().failWrite = 1;
  s.Run();
  EXPECT_EQ(Text(notReady, 2, 2, 31), " Printer not ready. Press a key");
  EXPECT_EQ(s.Printed(), "");  // no End code after a failed job
}

TEST(PrintJob, NoPrinterMeansNotReadyAndNothingIsPrinted) {
  PrintScenario s;
  s.File("A.TXT", "text\n");
  s.settings.deviceSelect() = 1;  // LPT2: not connected
  TextScreen notReady, after;
  // The device is opened first: no confirm box comes.
  s.host.Press("p").Press("p").Capture(notReady).Press("x").Capture(after);
  Quit(s);
  s.Run();
  EXPECT_EQ(Text(notReady, 2, 2, 31), " Printer not ready. Press a key");
  EXPECT_EQ(Text(after, 5, 1, 5), "A.TXT");
}

TEST(PrintJob, ATypedNameThatCannotBeOpenedPrintsNothingAndSaysSo) {
  PrintScenario s;
  s.File("A.TXT", "text\n");
  TextScreen missing;
  s.host.Press("p").Press("p").Type("NOSUCH.TXT").Press("Enter").Capture(missing).Press("x");
  Quit(s);
  s.Run();
  EXPECT_EQ(Text(missing, 2, 2, 10), "NOSUCH.TXT");
  EXPECT_EQ(Text(missing, 3, 2, 28), "File not found!  Press a key");
  EXPECT_EQ(s.Printed(), "<I><E>");
}

TEST(PrintJob, ATypedPathIsPrintedWithItsNameCutInTheHeader) {
  PrintScenario s;
  s.settings.headerOff() = 0;
  const std::string dirs = "LONGDIR1/LONGDIR2/LONGDIR3/LONGDIR4/LONGDIR5/LONGDIR6";
  s.tree.File("c/" + dirs + "/FILE.TXT", "deep\n");
  s.File("A.TXT", "");
  std::string typed = "c:\\" + dirs + "\\file.txt";
  std::replace(typed.begin(), typed.end(), '/', '\\');
  ASSERT_GT(typed.size(), 55u);
  s.host.Press("p").Press("p").Type(typed).Press("Enter");
  Quit(s);
  s.Run();
  const std::string printed = s.Printed();
  std::string shown = typed.substr(0, 55);
  std::transform(shown.begin(), shown.end(), shown.begin(), [](char c) { return std::toupper(c); });
  EXPECT_NE(printed.find("\xB3 " + shown + "    \xB3\r\n"), std::string::npos) << printed;
  EXPECT_NE(printed.find("deep\r\n"), std::string::npos);
}

TEST(PrintJob, EscThenEscAbortsTheWholeJob) {
  PrintScenario s;
  s.File("A.TXT", std::string(200000, 'x'));
  s.File("B.TXT", "second\n");
  TextScreen prompt;
  s.host.Press("Tab").Press("p").Press("p").WhileBusy(3).Press("Esc").WhenWaiting();
  s.host.Capture(prompt).Press("Esc");
  Quit(s);
  s.Run();
  EXPECT_EQ(Text(prompt, 12, 10, 50), "[Esc] Abort ALL     [T]his file  or     [C]ontinue");
  const std::string printed = s.Printed();
  EXPECT_EQ(printed.find("second"), std::string::npos);
  EXPECT_EQ(printed.substr(printed.size() - 4), "\f<E>");
  EXPECT_LT(printed.size(), 200000u);
}

TEST(PrintJob, StatusWindowShowsTheFileThePageAndTheProgress) {
  PrintScenario s;
  TenLinePages(s.settings);
  s.File("A.TXT", SourceLines(1, 2000));
  TextScreen running;
  int pollDuring = 0, pollAfter = 0;
  PrintUnderCursor(s);
  s.host.WhileBusy(6).Press("Esc").WhenWaiting().Capture(running);
  s.host.Look([&](const Pc& pc) { pollDuring = pc.BusyPollInterval(); }).Press("c");
  s.host.Look([&](const Pc& pc) { pollAfter = pc.BusyPollInterval(); });
  Quit(s);
  s.Run();
  // One keyboard check per 256 characters, the host asked at every fourth:
  // once per 1,024 characters, as with a check per character.
  EXPECT_EQ(pollDuring, 4);
  EXPECT_EQ(pollAfter, 1024);
  EXPECT_EQ(Text(running, 2, 3, 5), "A.TXT");
  EXPECT_EQ(Text(running, 2, 20, 10), " PAGE # : ");
  EXPECT_EQ(Text(running, 2, 45, 31), " Printing. Press [Esc] to abort");
  EXPECT_NE(Text(running, 2, 30, 5), "    1");
  EXPECT_EQ(running.At(3, 2).ch, 0xB0);
  EXPECT_EQ(running.At(3, 3).ch, 0xC4);
  EXPECT_TRUE(s.Printed().ends_with("L1999\f\r\nL2000\r\n\r\f<E>"));  // Continue went on
}

}  // namespace
}  // namespace corv
