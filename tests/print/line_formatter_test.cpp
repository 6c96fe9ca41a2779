// The line formatter's output, byte for byte, for the rules of every step:
// each case is formatted in chunks of 2,304, 1 and 7 bytes and must give
// the same bytes.
#include "print/engine/line_formatter.h"

#include <gtest/gtest.h>

#include <string>

#include "print_rig.h"
#include "support/numbered.h"

namespace corv {
namespace {

using testing::SourceLines;
using Tweak = void (*)(SettingsRecord&, PrintJobState&, InspectionResult&);

struct Case {
  const char* name;
  Tweak tweak;
  std::string input;
  std::string expected;
  uint32_t pageLineCount = 1;
};

void Defaults(SettingsRecord&, PrintJobState&, InspectionResult&) {}

// The printed form of lines from..to: each ends with CR LF, and the line
// numbered in `formFeedAfter` gets a form feed before its CR LF.
std::string PrintedLines(int from, int to, std::initializer_list<int> formFeedAfter = {}) {
  std::string out;
  for (int k = from; k <= to; ++k) {
    out += testing::Numbered("L", k);
    if (std::find(formFeedAfter.begin(), formFeedAfter.end(), k) != formFeedAfter.end()) {
      out += "\f";
    }
    out += "\r\n";
  }
  return out;
}

const std::string kSmartLine = "abcd efgh ijkl mnop qrst uvwxy";  // 30 characters

std::string Repeated(const std::string& s, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) {
    out += s;
  }
  return out;
}

std::string Chars(size_t n, char c) { return std::string(n, c); }

void NoSmart(SettingsRecord& s) { s.smartMode() = 0; }

std::vector<Case> Cases() {
  return {
      // --- Pmodes and blank lines ---
      {"Pmode0KeepsEveryEmptyLine", Defaults, "a\n\n\n\nb", "a\r\n\r\n\r\n\r\nb"},
      {"Pmode1KeepsEveryEmptyLine", [](auto& s, auto&, auto&) { s.pmode() = 1; }, "a\n\n\n\nb",
       "a\r\n\r\n\r\n\r\nb"},
      {"Pmode2KeepsOneEmptyLine", [](auto& s, auto&, auto&) { s.pmode() = 2; }, "a\n\n\n\nb",
       "a\r\n\r\nb"},
      {"Pmode3KeepsNoEmptyLine", [](auto& s, auto&, auto&) { s.pmode() = 3; }, "a\n\n\n\nb",
       "a\r\nb"},
      {"Pmode3LineOfBlanksIsText",
       [](auto& s, auto&, auto&) {
         s.pmode() = 3;
         s.leftMargin() = 2;
       },
       "a\n \n\nb", "\r\n  a\r\n   \r\n  b"},
      {"CrLfInputRebuiltPmode2", [](auto& s, auto&, auto&) { s.pmode() = 2; },
       "one\r\ntwo\r\n\r\n\r\nthree\r\n", "one\r\ntwo\r\n\r\nthree\r\n"},
      {"CrLfInputPmode3", [](auto& s, auto&, auto&) { s.pmode() = 3; },
       "one\r\ntwo\r\n\r\nthree\r\n", "one\r\ntwo\r\nthree\r\n"},

      // --- line-feed strip ---
      {"StripJoinsLinesPmode0", [](auto& s, auto&, auto&) { s.linefeedStrip() = 1; },
       "one\ntwo\n\nthree", "one two\r\n\r\nthree"},
      {"StripJoinsLinesPmode1",
       [](auto& s, auto&, auto&) {
         s.linefeedStrip() = 1;
         s.pmode() = 1;
       },
       "one\ntwo\n\nthree", "one two\r\n\r\nthree"},
      {"StripJoinsLinesPmode2",
       [](auto& s, auto&, auto&) {
         s.linefeedStrip() = 1;
         s.pmode() = 2;
       },
       "one\ntwo\n\nthree", "one two\r\n\r\nthree"},
      {"StripJoinsLinesPmode3",
       [](auto& s, auto&, auto&) {
         s.linefeedStrip() = 1;
         s.pmode() = 3;
       },
       "one\ntwo\n\nthree", "one two\r\nthree"},

      // --- word wrap and smart mode ---
      {"SmartModeJoinsWrappedLine", [](auto& s, auto&, auto&) { s.rightMargin() = 20; },
       kSmartLine + "\nnext\n", "abcd efgh ijkl mnop\r\nqrst uvwxy next\r\n"},
      {"WithoutSmartModeNextLineStartsAfresh",
       [](auto& s, auto&, auto&) {
         s.rightMargin() = 20;
         s.smartMode() = 0;
       },
       kSmartLine + "\nnext\n", "abcd efgh ijkl mnop\r\nqrst uvwxy\r\nnext\r\n"},
      {"WrapBreaksAfterHyphen",
       [](auto& s, auto&, auto&) {
         s.rightMargin() = 20;
         s.smartMode() = 0;
       },
       "abcdefghij-klmnopqrstuvwxyz\n", "abcdefghij-\r\nklmnopqrstuvwxyz\r\n"},
      {"WrapBreaksAfterBrace",
       [](auto& s, auto&, auto&) {
         s.rightMargin() = 20;
         s.smartMode() = 0;
       },
       "abcdefghij{klmnopqrstuvwxyz\n", "abcdefghij{\r\nklmnopqrstuvwxyz\r\n"},
      {"BlankAtMarginEndsLine",
       [](auto& s, auto&, auto&) {
         s.rightMargin() = 20;
         s.smartMode() = 0;
       },
       "abcdefghijklmnopqrst uvw\n", "abcdefghijklmnopqrst\r\nuvw\r\n"},
      {"LongWordBrokenHardAtMargin",
       [](auto& s, auto&, auto&) {
         s.rightMargin() = 20;
         s.smartMode() = 0;
       },
       std::string(45, 'a') + "\n",
       std::string(20, 'a') + "\r\n" + std::string(20, 'a') + "\r\n" + std::string(5, 'a') +
           "\r\n"},
      {"WrapWithLeftMargin",
       [](auto& s, auto&, auto&) {
         s.leftMargin() = 3;
         s.rightMargin() = 23;
         s.smartMode() = 0;
       },
       kSmartLine + "\n", "\r\n   abcd efgh ijkl mnop\r\n   qrst uvwxy\r\n   "},
      // A backspace takes the head back a cell: an overstruck word (bold
      // "abcd", underlined "ef") fills only its own cells of the line, and
      // the bytes go on to the printer as they are.
      {"BackspaceOverstrikesTakeNoColumns",
       [](auto& s, auto&, auto&) {
         s.rightMargin() = 20;
         s.smartMode() = 0;
       },
       "a\bab\bbc\bcd\bd _\be_\bf ghij klmn opq rst\n",
       "a\bab\bbc\bcd\bd _\be_\bf ghij klmn\r\nopq rst\r\n"},
      {"BackspaceAtTheMarginStaysThere", [](auto& s, auto&, auto&) { s.leftMargin() = 2; },
       "\bx\n", "\r\n  \bx\r\n  "},
      // The trimmed blanks keep their columns: the joined text is counted
      // as if they were still there, so it wraps three columns early.
      {"TrimmedBlanksKeepTheirColumns", [](auto& s, auto&, auto&) { s.rightMargin() = 20; },
       "abcd efgh ijkl mnop qrst   \nuvwxyz abcdefgh\n\n",
       "abcd efgh ijkl mnop\r\nqrst uvwxyz\r\nabcdefgh\r\n"},
      // An empty or blank-only numbered line without a margin loses the
      // blank after its number.
      {"EmptyNumberedLineEndsAtTheNumber", [](auto& s, auto&, auto&) { s.lineNumbersOn() = 1; },
       "a\n\n   \nb\n", "\r\n    1 a\r\n    2\r\n    3\r\n    4 b\r\n    5 "},
      {"EmptyNumberedLineEndsAtTheNumberWithoutWrap",
       [](auto& s, auto&, auto&) {
         s.lineNumbersOn() = 1;
         s.rightMargin() = 0;
       },
       "a\n  \n\nb\n", "\r\n    1 a\r\n    2\r\n    3\r\n    4 b\r\n    5 "},
      // With line feeds stripped, the empty lines that Pmode 3 drops still
      // leave the next line starting in its first column, so it holds no
      // more characters than the margin allows.
      {"StrippedEmptyLinesLeaveTheNextLineItsWidth",
       [](auto& s, auto&, auto&) {
         s.linefeedStrip() = 1;
         s.pmode() = 3;
         s.rightMargin() = 20;
         s.smartMode() = 0;
       },
       "one\n\n\n" + std::string(25, 'x') + "\n",
       "one\r\n\r\n" + std::string(20, 'x') + "\r\n" + std::string(5, 'x') + " "},
      {"EmptyNumberedLineWithMarginKeepsItsBlanks",
       [](auto& s, auto&, auto&) {
         s.lineNumbersOn() = 1;
         s.leftMargin() = 2;
       },
       "a\n\nb\n", "\r\n      1 a\r\n      2 \r\n      3 b\r\n      4 "},
      // A tab whose stop lies past the margin fills up to the margin only.
      {"TabNeverPassesRightMargin",
       [](auto& s, auto&, auto&) {
         s.rightMargin() = 20;
         s.smartMode() = 0;
       },
       "abcdefghijklmnopq\tx\n", "abcdefghijklmnopq   \r\nx\r\n"},
      {"NarrowMarginMakesNoBreakAndKeepsEveryCharacter",
       [](auto& s, auto&, auto&) {
         s.rightMargin() = 20;
         s.lineNumbersOn() = 1;  // 14 columns of text: below 20
         s.smartMode() = 0;
       },
       std::string(30, 'b') + "\n", "\r\n    1 " + std::string(30, 'b') + "\r\n    2 "},

      // --- lines formatted whole: in chunks of 2,304 the lines with
      // enough text after them are taken a line at a time, in chunks of 1
      // and 7 character by character; both give these bytes ---
      {"CodeLinesFillTheLineExactly",
       [](auto& s, auto&, auto&) {
         s.rightMargin() = 20;
         NoSmart(s);
       },
       "\t\tabcde\n" + Repeated("\t\tabcd\n", 24),
       Chars(15, ' ') + "\r\nabcde\r\n" + Repeated(Chars(16, ' ') + "abcd\r\n", 24)},
      // Three tabs reach the margin and the next character wraps; a fourth
      // tab's blank is itself the one that wraps.
      {"TabsUpToTheMargin",
       [](auto& s, auto&, auto&) {
         s.rightMargin() = 24;
         NoSmart(s);
       },
       "\t\t\tx\n\t\t\t\tx\n" + Repeated("\tplain\n", 20),
       Chars(23, ' ') + "\r\nx\r\n" + Chars(24, ' ') + "\r\nx\r\n" +
           Repeated(Chars(8, ' ') + "plain\r\n", 20)},
      // The break is found 17 and 16 characters back from the margin: at
      // the edges of the sixteen bytes the back search takes at a time.
      {"WrapAtTheEdgeOfTheBackSearch",
       [](auto& s, auto&, auto&) {
         s.rightMargin() = 40;
         NoSmart(s);
       },
       Chars(23, 'a') + " " + Chars(16, 'b') + "c\n" + Chars(24, 'a') + " " + Chars(15, 'b') +
           "c\n" + Chars(23, 'a') + "-" + Chars(16, 'b') + "c\n",
       Chars(23, 'a') + "\r\n" + Chars(16, 'b') + "c\r\n" + Chars(24, 'a') + "\r\n" +
           Chars(15, 'b') + "c\r\n" + Chars(23, 'a') + "-\r\n" + Chars(16, 'b') + "c\r\n"},
      // A wide line carries a word longer than a word usually is, then
      // breaks the longer one hard at the margin.
      {"WrapCarriesALongWordWhole",
       [](auto& s, auto&, auto&) {
         s.rightMargin() = 200;
         NoSmart(s);
       },
       "x " + Chars(250, 'y') + "\n",
       "x\r\n" + Chars(200, 'y') + "\r\n" + Chars(50, 'y') + "\r\n"},
      // The line's first character is no break point, a blank included.
      {"LeadingBlankIsNoBreak",
       [](auto& s, auto&, auto&) {
         s.rightMargin() = 20;
         NoSmart(s);
       },
       " " + Chars(25, 'a') + "\n", " " + Chars(19, 'a') + "\r\n" + Chars(6, 'a') + "\r\n"},
      {"NumberedLinesFillTheLineExactly",
       [](auto& s, auto&, auto&) {
         s.lineNumbersOn() = 1;
         NoSmart(s);
       },
       Chars(75, 'y') + "\n" + Repeated(Chars(74, 'x') + "\n", 3),
       "\r\n    1 " + Chars(74, 'y') + "\r\n    2 y\r\n    3 " + Chars(74, 'x') + "\r\n    4 " +
           Chars(74, 'x') + "\r\n    5 " + Chars(74, 'x') + "\r\n    6 "},
      {"LeftMarginLinesFillTheLineExactly",
       [](auto& s, auto&, auto&) {
         s.leftMargin() = 5;
         s.rightMargin() = 30;
         NoSmart(s);
       },
       Chars(26, 'n') + "\n" + Repeated(Chars(25, 'm') + "\n", 6),
       "\r\n     " + Chars(25, 'n') + "\r\n     n\r\n     " +
           Repeated(Chars(25, 'm') + "\r\n     ", 6)},
      {"SmartModeJoinsAfterWholeLines", [](auto& s, auto&, auto&) { s.rightMargin() = 20; },
       Repeated("plain line here\n", 8) + kSmartLine + "\nnext\n",
       Repeated("plain line here\r\n", 8) + "abcd efgh ijkl mnop\r\nqrst uvwxy next\r\n"},
      {"Pmode2KeepsOneEmptyLineBetweenWholeLines", [](auto& s, auto&, auto&) { s.pmode() = 2; },
       Repeated("text line\n\n\n\n", 12), Repeated("text line\r\n\r\n", 12)},
      {"Pmode3KeepsNoEmptyLineBetweenWholeLines", [](auto& s, auto&, auto&) { s.pmode() = 3; },
       Repeated("text line\n\n\n\n", 12), Repeated("text line\r\n", 12)},

      // --- form feeds and pages ---
      {"FormFeedStartsPagePmode0", Defaults, "a\fb", "a\f\r\nb"},
      {"FormFeedDroppedPmode1", [](auto& s, auto&, auto&) { s.pmode() = 1; }, "a\fb", "ab"},
      {"FormFeedDroppedPmode2", [](auto& s, auto&, auto&) { s.pmode() = 2; }, "a\fb", "ab"},
      {"FormFeedDroppedPmode3", [](auto& s, auto&, auto&) { s.pmode() = 3; }, "a\fb", "ab"},
      {"FormFeedGivesLineEndWithoutPaging", [](auto& s, auto&, auto&) { s.printLines() = 0; },
       "a\fb", "a\r\nb"},
      {"FormFeedCodeStringIsSent",
       [](auto& s, auto&, auto&) {
         auto ff = s.codeFormFeed();
         ff[0] = 0x1B;
         ff[1] = 'F';
         ff[2] = 0xFF;
       },
       "a\fb", "a\x1b" "F\r\nb"},
      {"FirstPageBreakAfter57LinesThen58", [](auto& s, auto&, auto&) { s.pmode() = 1; },
       SourceLines(1, 116), PrintedLines(1, 116, {57, 115})},
      {"Pmode0CountsPagesWithoutFormFeeds", Defaults, SourceLines(1, 140),
       PrintedLines(1, 140)},
      {"NoPagingWithPrintLines0",
       [](auto& s, auto&, auto&) {
         s.pmode() = 1;
         s.printLines() = 0;
       },
       SourceLines(1, 130), PrintedLines(1, 130)},

      // --- page range 3 to 4 with the header on: page 1 holds 52 lines
      // after the header, page 2 58, page 3 follows the header with 53,
      // page 4 has 58 and ends the range ---
      {"PageRange3To4WithHeader",
       [](auto& s, auto& job, auto&) {
         s.pmode() = 1;
         s.headerOff() = 0;
         ArmRange(job, PageRange::Pages(3, 4));
       },
       SourceLines(1, 230), "\r\n" + PrintedLines(111, 221, {163, 221}), 6},
      // Numbers count on the suppressed page, so the printed page carries
      // the numbers of the whole file.
      {"PageRangeKeepsLineNumbersOfWholeFile",
       [](auto& s, auto& job, auto&) {
         s.pmode() = 1;
         s.printLines() = 5;
         s.lineNumbersOn() = 1;
         ArmRange(job, PageRange::Pages(2, 2));
       },
       SourceLines(1, 12),
       "\r\n    4 L4\r\n    5 L5\r\n    6 L6\r\n    7 L7\r\n    8 L8\f\r\n    9 "},

      // --- line numbers ---
      {"LineNumbersWith74TextColumns",
       [](auto& s, auto&, auto&) {
         s.lineNumbersOn() = 1;
         s.smartMode() = 0;
       },
       std::string(160, 'a') + "\n",
       "\r\n    1 " + std::string(74, 'a') + "\r\n    2 " + std::string(74, 'a') + "\r\n    3 " +
           std::string(12, 'a') + "\r\n    4 "},
      {"LineNumbersOnEmptyLinesAndWithMargin",
       [](auto& s, auto&, auto&) {
         s.lineNumbersOn() = 1;
         s.leftMargin() = 2;
       },
       "a\n\nb\n", "\r\n      1 a\r\n      2 \r\n      3 b\r\n      4 "},

      // --- tabs ---
      {"TabAfterSevenAndEightCharacters", Defaults, "abcdefg\tX\nabcdefgh\tX\n",
       "abcdefg X\r\nabcdefgh        X\r\n"},
      {"TabStopsCountFromLeftMargin", [](auto& s, auto&, auto&) { s.leftMargin() = 5; },
       "abcdefg\tX\nabcdefgh\tX\n", "\r\n     abcdefg X\r\n     abcdefgh        X\r\n     "},
      {"ChunkOfTabsOnly", [](auto& s, auto&, auto&) { s.rightMargin() = 0; },
       std::string(300, '\t') + "x", std::string(2400, ' ') + "x"},

      // --- filter and box graphics ---
      {"FilterDropsControlCharacters", [](auto& s, auto&, auto&) { s.filterOn() = 1; },
       "a\x1b[1mb\tc\x01\x1a\fd\n", "a[1mb   c\f\r\nd\r\n"},
      {"WithoutFilterControlCharactersPass", Defaults, "a\x1b[1mb\tc\fd\n",
       "a\x1b[1mb  c\f\r\nd\r\n"},
      {"UserBoxGraphicsDefaultCharacters", [](auto& s, auto&, auto&) { s.boxTranslate() = 1; },
       "\xC9\xCD\xBB\n\xBA\x82~\x7F\xBA\n", "+-+\r\n|#~#|\r\n"},
      {"UserBoxGraphicsOwnCharacters",
       [](auto& s, auto&, auto&) {
         s.boxTranslate() = 1;
         std::string_view own = "ABCDEFGHIJKL";
         std::copy(own.begin(), own.end(), s.boxChars().begin());
       },
       "\xC9\x82\n", "AL\r\n"},
      {"BoxGraphicsWithoutWrap",
       [](auto& s, auto&, auto&) {
         s.boxTranslate() = 1;
         s.rightMargin() = 0;
       },
       "\xDA\xC4\xBF\n", "+-+\r\n"},
      {"BoxCharacterBreaksWrapLikeItsCode",
       [](auto& s, auto&, auto&) {
         s.boxTranslate() = 1;
         s.rightMargin() = 20;
         s.smartMode() = 0;
       },
       "abcdefghij\xC4klmnopqrstuvwxyz\n", "abcdefghij-\r\nklmnopqrstuvwxyz\r\n"},

      // --- trimming ---
      {"TrailingBlanksTrimmedWithoutMargin", Defaults, "abc   \nd", "abc\r\nd"},
      {"TrailingBlanksKeptWithMargin", [](auto& s, auto&, auto&) { s.leftMargin() = 3; },
       "abc   \nd", "\r\n   abc   \r\n   d"},
      {"TrimLeadingSkipsBlanksAndTabs", [](auto& s, auto&, auto&) { s.trimLeading() = 1; },
       "   one\n\t  two\n", "one\r\ntwo\r\n"},
      {"DeleteLeftMarginRemovesInspectedMargin",
       [](auto& s, auto&, auto& ins) {
         s.deleteLeftMargin() = 1;
         ins.hasLeftMargin = true;
         ins.fileLeftMargin = 4;
       },
       "    one\n      two\n    three\n", "one\r\n  two\r\nthree\r\n"},
      {"DeleteLeftMarginNeedsMarginFound",
       [](auto& s, auto&, auto& ins) {
         s.deleteLeftMargin() = 1;
         ins.hasLeftMargin = false;
         ins.fileLeftMargin = 4;
       },
       "    one\n  two\n", "    one\r\n  two\r\n"},
      {"DeleteLeftMarginWiderThanLineFallsBackToTrim",
       [](auto& s, auto&, auto& ins) {
         s.deleteLeftMargin() = 1;
         s.trimLeading() = 1;
         ins.hasLeftMargin = true;
         ins.fileLeftMargin = 1000;  // nothing measured
       },
       "  one\n   two\n", "one\r\ntwo\r\n"},

      // --- odd values in the settings record ---
      {"PmodeOutOfRangeIsPmode0", [](auto& s, auto&, auto&) { s.pmode() = 7; }, "a\n\n\nb\fc",
       "a\r\n\r\n\r\nb\f\r\nc"},
      {"RightMarginBelowLeftMeansNoRightMargin",
       [](auto& s, auto&, auto&) {
         s.leftMargin() = 50;
         s.rightMargin() = 30;
       },
       std::string(60, 'x') + "\n", "\r\n" + std::string(50, ' ') + std::string(60, 'x') +
                                        "\r\n" + std::string(50, ' ')},
      {"FlagByteOtherThanOneIsOn", [](auto& s, auto&, auto&) { s.filterOn() = 2; }, "a\x1b" "b",
       "ab"},
  };
}

class FormatCase : public ::testing::TestWithParam<Case> {};

TEST_P(FormatCase, GivesTheBytesWorkedByHand) {
  const Case& c = GetParam();
  for (size_t chunk : {size_t{2304}, size_t{1}, size_t{7}}) {
    PrintRig rig;
    c.tweak(rig.settings, rig.job, rig.inspection);
    EXPECT_EQ(rig.Print(c.input, chunk, c.pageLineCount), c.expected) << "chunks of " << chunk;
  }
}

INSTANTIATE_TEST_SUITE_P(Formatter, FormatCase, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& param) {
                           return std::string(param.param.name);
                         });

}  // namespace
}  // namespace corv
