// The printer choices file: what each line gives, the lines that cannot
// be read, and the text written back reading as the same choices.
#include <gtest/gtest.h>

#include "platform/printing/printer_choices.h"

namespace corv {
namespace {

TEST(PrinterChoices, EachLineGivesItsChoiceAndBadLinesAreNotedNotFatal) {
  const PrinterChoices c = PrinterChoices::Parse(
      "# a comment, then an empty line\n"
      "\n"
      "lpt1 office pdf\n"
      "lpt2  matrix\traw\r\n"  // blanks, a tab and a CR between and after words
      "printer office pdf sides=two-sided-short-edge number-up=4 media=letter\n"
      "printer matrix auto\n"
      "lpt3 office raw\n"                  // 7: no such port
      "lpt1 office\n"                      // 8: how it is sent is missing
      "printer office number-up=3\n"       // 9: pages per sheet are 1, 2 or 4
      "printer office sides=both\n"        // 10
      "printer office media=a3\n"          // 11
      "printer\n"                          // 12: no name
      "lpt2 matrix ps\n");                 // 13
  ASSERT_TRUE(c.ports[0]);
  EXPECT_EQ(*c.ports[0], (PortConnection{"office", SendAs::Pdf}));
  ASSERT_TRUE(c.ports[1]);
  EXPECT_EQ(*c.ports[1], (PortConnection{"matrix", SendAs::Raw}));
  const PrinterChoice* office = c.Find("office");
  ASSERT_NE(office, nullptr);
  EXPECT_EQ(office->sendAs, SendAs::Pdf);
  EXPECT_EQ(office->options, (PdfJobOptions{Sides::ShortEdge, 4, MediaChoice::Letter}));
  ASSERT_NE(c.Find("matrix"), nullptr);
  EXPECT_FALSE(c.Find("matrix")->sendAs);
  ASSERT_EQ(c.unreadLines.size(), 7u);
  EXPECT_EQ(c.unreadLines.front(), "7: lpt3 office raw");
  EXPECT_EQ(c.unreadLines.back(), "13: lpt2 matrix ps");
}

TEST(PrinterChoices, TheWrittenTextReadsAsTheSameChoices) {
  PrinterChoices c;
  c.ports[1] = PortConnection{"office", SendAs::Pdf};
  c.Of("office") = PrinterChoice{"office", SendAs::Pdf, {Sides::LongEdge, 2, MediaChoice::A4}};
  c.Of("matrix").sendAs = SendAs::Raw;
  const PrinterChoices back = PrinterChoices::Parse(c.Text());
  EXPECT_TRUE(back.unreadLines.empty());
  EXPECT_FALSE(back.ports[0]);
  EXPECT_EQ(back.ports, c.ports);
  EXPECT_EQ(back.printers, c.printers);
}

TEST(PrinterChoices, APortPrintsToItsQueueRawOrAsPdfWithThePrintersOptions) {
  PrinterChoices c = PrinterChoices::Parse(
      "lpt1 office pdf\nlpt2 matrix raw\nprinter office sides=two-sided-long-edge number-up=2\n"
      "printer matrix number-up=4\n");
  const auto lpt1 = c.ChannelOfPort(0), lpt2 = c.ChannelOfPort(1);
  ASSERT_TRUE(lpt1 && lpt2);
  EXPECT_EQ(lpt1->kind, PrinterChannel::Kind::PdfQueue);
  EXPECT_EQ(lpt1->target, "office");
  EXPECT_EQ(lpt1->options, (PdfJobOptions{Sides::LongEdge, 2, MediaChoice::PrinterDefault}));
  EXPECT_EQ(lpt2->kind, PrinterChannel::Kind::CupsQueue);  // raw jobs take no options
  EXPECT_EQ(lpt2->options, PdfJobOptions{});
  c.ports[0].reset();
  EXPECT_FALSE(c.ChannelOfPort(0));
  EXPECT_FALSE(c.ChannelOfPort(2));
}


// The file written back is the file read: comments, blank lines and lines
// that could not be read stay where they were, an unchanged choice keeps
// its line as written, a changed one takes its line's place, one no longer
// there loses its line, and new ones follow at the end.
TEST(PrinterChoices, WritingBackKeepsWhatWasNotUnderstood) {
  const std::string_view file =
      "# my printers\n"
      "\n"
      "lpt1  office   pdf\n"
      "root:x:0:0:root:/root:/bin/bash\n"
      "lpt2 matrix raw\n"
      "printer office pdf number-up=2\n"
      "printer office   raw\r\n"  // the later line of a printer wins
      "lpt3 office raw";          // no line feed at the end
  struct Row {
    const char* what;
    void (*change)(PrinterChoices&);
    std::string_view expected;
  };
  const Row rows[] = {
      {"nothing changed", [](PrinterChoices&) {},
       "# my printers\n\nlpt1  office   pdf\nroot:x:0:0:root:/root:/bin/bash\nlpt2 matrix raw\n"
       "printer office pdf number-up=2\nprinter office   raw\r\nlpt3 office raw\n"},
      {"a port moved, one gone, a printer added",
       [](PrinterChoices& c) {
         c.ports[0] = PortConnection{"laser", SendAs::Raw};
         c.ports[1].reset();
         c.Of("laser").options.media = MediaChoice::A4;
         c.Of("office").options.numberUp = 4;
       },
       "# my printers\n\nlpt1 laser raw\nroot:x:0:0:root:/root:/bin/bash\n"
       "printer office raw sides=one-sided number-up=4 media=default\nlpt3 office raw\n"
       "printer laser auto sides=one-sided number-up=1 media=a4\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    PrinterChoices c = PrinterChoices::Parse(file);
    row.change(c);
    const std::string text = c.Text();
    EXPECT_EQ(text, row.expected);
    const PrinterChoices back = PrinterChoices::Parse(text);
    EXPECT_EQ(back.ports, c.ports);
    EXPECT_EQ(back.printers, c.printers);
  }
}

}  // namespace
}  // namespace corv
