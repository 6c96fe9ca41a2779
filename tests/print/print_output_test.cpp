// The output writer: code strings, the two buffers, one write per chunk,
// the retry prompt, single-sheet feeding, preview and page ranges.
#include "print/engine/printer_writer.h"

#include <gtest/gtest.h>

#include <string>

#include "print_rig.h"
#include "support/numbered.h"

namespace corv {
namespace {

using testing::SourceLines;

TEST(CodeStrings, NineCodesAtMostUpToTheFirst255) {
  struct Row {
    std::initializer_list<uint8_t> slot;
    std::string sent;
  };
  const Row rows[] = {
      {{0x1B, '@'}, "\x1b@"},
      {{1, 2, 3, 4, 5, 6, 7, 8, 9}, "\x01\x02\x03\x04\x05\x06\x07\x08\x09"},
      {{0xFF, 'A'}, ""},
      {{'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k'}, "abcdefghi"},  // no 0xFF at all
  };
  for (const Row& row : rows) {
    PrintRig rig;
    SetSlot(rig.settings.codeInit(), row.slot);
    rig.output.SendCodeString(rig.settings.codeInit());
    rig.output.FlushOutput();
    EXPECT_EQ(rig.sink.text, row.sent);
  }
}

TEST(FlushOutput, OneWriteNothingInPreviewFailureOnlyNoted) {
  PrintRig rig;
  rig.output.PutByte('\r');
  rig.output.PutByte('x');
  rig.output.FlushOutput();
  EXPECT_EQ(rig.sink.text, "\rx");
  EXPECT_EQ(rig.sink.writes, 1);

  rig.job.request.kind = JobKind::Preview;
  rig.output.PutByte('y');
  rig.output.FlushOutput();
  EXPECT_EQ(rig.sink.text, "\rx");
  EXPECT_TRUE(rig.output.OutputBuffer().empty());

  rig.job.request.kind = JobKind::Print;
  rig.sink.failWrites = 1;
  rig.output.PutByte('z');
  rig.output.FlushOutput();
  EXPECT_EQ(rig.job.printerStatus, kFlushFailed);
  EXPECT_EQ(rig.hooks.errorPrompts, 0);
  EXPECT_TRUE(rig.output.OutputBuffer().empty());
}

TEST(WriteChunk, OneWritePerChunkAndProgressCounted) {
  PrintRig rig;
  rig.job.progressUnit = 10;
  rig.formatter.StartFile();
  rig.formatter.FormatChunk(Bytes("one\ntwo\nthree\nfour\nfive\n"));  // 24 bytes
  EXPECT_EQ(rig.sink.text, "one\r\ntwo\r\nthree\r\nfour\r\nfive\r\n");
  EXPECT_EQ(rig.sink.writes, 1);
  EXPECT_EQ(rig.job.progressCells, 3u);
  EXPECT_EQ(rig.job.progressCarry, 4u);
  EXPECT_EQ(rig.hooks.progressShown, 1);
  rig.job.progressUnit = 1;
  rig.formatter.FormatChunk(Bytes(std::string(500, '\n')));
  EXPECT_EQ(rig.job.progressCells, 74u);  // held at 74
}

TEST(WriteChunk, FailedWriteRetriedOnContinue) {
  PrintRig rig;
  rig.sink.failWrites = 2;
  rig.hooks.retries = 2;
  rig.Print("abc\ndef\n");
  EXPECT_EQ(rig.hooks.errorPrompts, 2);
  EXPECT_EQ(rig.sink.text, "abc\r\ndef\r\n");
  EXPECT_EQ(rig.job.printerStatus, kPrinterOk);
  EXPECT_FALSE(rig.job.writeError);
}

TEST(WriteChunk, EscapeAtErrorPromptEndsTheFile) {
  PrintRig rig;
  rig.sink.failWrites = 1;
  rig.Print("abc\ndef\n");
  EXPECT_EQ(rig.hooks.errorPrompts, 1);
  EXPECT_EQ(rig.sink.text, "");
  EXPECT_EQ(rig.job.printerStatus, kDeviceFailed);
  EXPECT_TRUE(rig.job.writeError);
  EXPECT_EQ(rig.job.abortRequest, AbortRequest::thisFile);
}

// A write that stopped part way (a full disk) goes on from where it
// stopped: nothing is printed twice.
TEST(WriteChunk, ShortWriteGoesOnWithTheRest) {
  PrintRig rig;
  rig.sink.shortenNext = 3;
  rig.Print("abc\ndef\n");
  EXPECT_EQ(rig.sink.text, "abc\r\ndef\r\n");
  EXPECT_EQ(rig.hooks.errorPrompts, 0);
}

TEST(Preview, CountsPagesAndWritesNothing) {
  PrintRig rig;
  rig.settings.pmode() = 1;
  rig.job.request.kind = JobKind::Preview;
  rig.Print(SourceLines(1, 116));
  EXPECT_EQ(rig.sink.text, "");
  EXPECT_EQ(rig.sink.writes, 0);
  EXPECT_EQ(rig.job.pageNumber, 3u);
  EXPECT_EQ(rig.hooks.pages, (std::vector<uint32_t>{2, 3}));
}

// Pmode 0 ends its pages at the page length with a marker: nothing is
// sent, but a single sheet ends there.
TEST(SingleSheet, PromptAtEveryPageEndMarkerAndFormFeed) {
  for (size_t chunk : {size_t{2304}, size_t{7}}) {
    PrintRig rig;
    rig.settings.singleSheet() = 1;
    rig.Print(SourceLines(1, 140), chunk);
    ASSERT_EQ(rig.hooks.sheetPromptsAt.size(), 2u);
    EXPECT_TRUE(rig.sink.text.substr(0, rig.hooks.sheetPromptsAt[0]).ends_with("\r\nL65"));
    EXPECT_TRUE(rig.sink.text.substr(0, rig.hooks.sheetPromptsAt[1]).ends_with("\r\nL131"));
    EXPECT_EQ(rig.sink.text.find('\f'), std::string::npos);
    EXPECT_FALSE(rig.job.firstSheet);
  }
  PrintRig rig;
  rig.settings.singleSheet() = 1;
  rig.settings.pmode() = 1;
  rig.Print(SourceLines(1, 60));
  ASSERT_EQ(rig.hooks.sheetPromptsAt.size(), 1u);
  EXPECT_TRUE(rig.sink.text.substr(0, rig.hooks.sheetPromptsAt[0]).ends_with("\r\nL57\f"));
}

TEST(SingleSheet, EscapeStopsTheFileWithoutWritingTheRest) {
  PrintRig rig;
  rig.settings.singleSheet() = 1;
  rig.settings.pmode() = 1;
  rig.hooks.escapeAtSheet = 1;
  rig.Print(SourceLines(1, 200));
  EXPECT_TRUE(rig.sink.text.ends_with("\r\nL57\f"));
  EXPECT_EQ(rig.job.abortRequest, AbortRequest::sheetEsc);
  EXPECT_EQ(rig.job.format.lastChar, '\f');
}

// A sheet's bytes that do not get through: a write cut short goes on with
// the bytes after it, a failed one is noted and the bytes after it are still
// tried, one by one; no retry prompt, and the sheet prompts stay where they were.
TEST(SingleSheet, AFailedOrShortWriteIsNotedAndTheRestIsTried) {
  const std::string text = SourceLines(1, 60);
  PrintRig whole;
  whole.settings.singleSheet() = 1;
  whole.settings.pmode() = 1;
  const std::string all = whole.Print(text);
  ASSERT_EQ(whole.hooks.sheetPromptsAt.size(), 1u);

  PrintRig cut;
  cut.settings.singleSheet() = 1;
  cut.settings.pmode() = 1;
  cut.sink.shortenNext = 3;
  EXPECT_EQ(cut.Print(text), all);
  EXPECT_FALSE(cut.job.writeError);
  EXPECT_EQ(cut.hooks.sheetPromptsAt, whole.hooks.sheetPromptsAt);

  PrintRig failed;
  failed.settings.singleSheet() = 1;
  failed.settings.pmode() = 1;
  failed.sink.failWrites = 2;  // the sheet's write, then its first byte alone
  const std::string out = failed.Print(text);
  EXPECT_EQ(out, all.substr(1));
  EXPECT_TRUE(failed.job.writeError);
  EXPECT_EQ(failed.job.printerStatus, 7);
  EXPECT_EQ(failed.hooks.errorPrompts, 0);
  ASSERT_EQ(failed.hooks.sheetPromptsAt.size(), 1u);
  EXPECT_EQ(failed.hooks.sheetPromptsAt[0], whole.hooks.sheetPromptsAt[0] - 1);
}

// Pages 2 and 3 on single sheets: a prompt between the two printed pages,
// none after the last.
TEST(SingleSheet, NoPromptAfterTheLastPageOfARange) {
  PrintRig rig;
  rig.settings.singleSheet() = 1;
  rig.settings.pmode() = 1;
  rig.settings.printLines() = 5;
  ArmPageRange(rig.job, 2, 3);
  std::string out = rig.Print(SourceLines(1, 20));
  EXPECT_EQ(out, "\r\nL5\r\nL6\r\nL7\r\nL8\r\nL9\f\r\nL10\r\nL11\r\nL12\r\nL13\r\nL14\f\r\n");
  ASSERT_EQ(rig.hooks.sheetPromptsAt.size(), 1u);
  EXPECT_TRUE(out.substr(0, rig.hooks.sheetPromptsAt[0]).ends_with("L9\f"));
  EXPECT_TRUE(rig.job.rangeDone);
}

// A box character of 255 is text, not a page end.
TEST(PageEndMarker, BoxCharacter255IsPrinted) {
  PrintRig rig;
  rig.settings.boxTranslate() = 1;
  rig.settings.singleSheet() = 1;
  rig.settings.boxChars()[11] = 0xFF;
  EXPECT_EQ(rig.Print("a\x82" "b\n"), "a\xff" "b\r\n");
  EXPECT_TRUE(rig.hooks.sheetPromptsAt.empty());
}

TEST(KeyboardPoll, AbortStopsTheChunkAndWritesWhatWasFormatted) {
  const std::string text = SourceLines(1, 400);
  PrintRig full;
  std::string whole = full.Print(text);
  EXPECT_GT(full.hooks.polls, 3);
  for (int at = 1; at <= 3; ++at) {
    PrintRig rig;
    rig.hooks.abortAtPoll = at;
    std::string cut = rig.Print(text);
    EXPECT_EQ(rig.hooks.polls, at);
    EXPECT_FALSE(cut.empty());
    EXPECT_LT(cut.size(), whole.size());
    EXPECT_EQ(whole.substr(0, cut.size()), cut);
    EXPECT_EQ(rig.job.abortRequest, AbortRequest::thisFile);
  }
}

TEST(PageNumbers, ShownAtEveryBreak) {
  PrintRig rig;
  rig.settings.pmode() = 2;
  rig.settings.printLines() = 3;
  rig.Print(SourceLines(1, 10));
  // Page 1 holds 2 lines (the count starts at 1), the next ones 3.
  EXPECT_EQ(rig.hooks.pages, (std::vector<uint32_t>{2, 3, 4}));
  EXPECT_EQ(rig.job.pageNumber, 4u);
}

// Margins of any width, with line numbers, and a chunk of nothing but line
// feeds: everything arrives, in bounded writes.
TEST(OddSettings, VeryWideMarginsArriveWhole) {
  PrintRig rig;
  rig.settings.leftMargin() = 32768;
  rig.settings.rightMargin() = 0;
  rig.settings.lineNumbersOn() = 1;
  rig.settings.printLines() = 0;
  std::string out = rig.Print(std::string(2304, '\n'));
  // The first line's own line end, then one per line feed.
  EXPECT_EQ(out.size(), 2305u * (2 + 32768 + 6));
  EXPECT_EQ(out.substr(out.size() - 8), "   2305 ");
  EXPECT_GT(rig.sink.writes, 1);
}

TEST(OddSettings, FormFeedCodeWithout255SendsNineBytes) {
  PrintRig rig;
  auto ff = rig.settings.codeFormFeed();
  std::fill(ff.begin(), ff.end(), uint8_t{'F'});
  EXPECT_EQ(rig.Print("a\fb"), "aFFFFFFFFF\r\nb");
}

TEST(OddSettings, NarrowMarginsWithLineNumbersDoNotWrap) {
  PrintRig rig;
  rig.settings.rightMargin() = 5;
  rig.settings.lineNumbersOn() = 1;
  EXPECT_EQ(rig.Print("abcdefghij\n"), "\r\n    1 abcdefghij\r\n    2 ");
}

TEST(LineNumbers, PastFiveDigitsShowTheLastFive) {
  PrintRig rig;
  rig.settings.lineNumbersOn() = 1;
  rig.formatter.StartFile();
  rig.job.format.lineNumber = 99999;
  rig.formatter.FormatChunk(Bytes("a\nb\nc"));
  rig.formatter.FinishFile();
  EXPECT_EQ(rig.sink.text, "\r\n99999 a\r\n00000 b\r\n00001 c");
}

}  // namespace
}  // namespace corv
