// The decimal fields, the date and time texts on screen and printer, and
// the unpacking of DOS file stamps.
#include "screen/number_format.h"
#include "screen/number_output.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/toolkit_rig.h"

namespace corv {
namespace {

using testing::ToolkitRig;

// Runs the toolkit's number, date and time writers and compares the text they leave in screen
// cells or hand to a byte sink. Written turns one table row into a string whatever the
// destination, so one table can hold the expected text of all four formatters. The date and time
// tests fill the toolkit's unpacked fields by hand, while the last test fills them from packed
// words. Each table case gets a new rig, so no cursor or format state carries over.
enum class Formatter { Screen, ScreenB, Output, Printer };

struct FieldCase {
  Formatter formatter;
  NumberFormat format;  // digitCount, keepZeros, zeroBlanking, outputService
  uint16_t value;
  std::string expected;
};

// Reads back as many columns as the cursor moved, so the expected text checks the cursor advance
// along with the digits.
std::string Written(const FieldCase& c) {
  ToolkitRig rig;
  Toolkit& tk = *rig.tk;
  tk.number = c.format;
  std::string printed;
  auto sink = [&](uint8_t b) { printed += static_cast<char>(b); };
  tk.MoveTo(3, 0);
  // The hardware cursor must start at column 0 too, since the Output case below takes its field
  // width from it.
  tk.SetCursor();
  switch (c.formatter) {
    case Formatter::Screen:
      tk.NumberToScreen(c.value);
      return ScreenBytes(rig.pc->screen, 3, 0, tk.cursorCol);
    case Formatter::ScreenB:
      tk.NumberToScreenB(c.value);
      return ScreenBytes(rig.pc->screen, 3, 0, tk.cursorCol);
    case Formatter::Output:
      tk.NumberToOutput(c.value, sink);
      // The service decides where the text is looked for: in the screen cells for kDisplayOutput,
      // otherwise among the bytes the sink collected.
      if (c.format.outputService == kDisplayOutput) {
        return ScreenBytes(rig.pc->screen, 3, 0, rig.pc->screen.CursorCol());
      }
      return printed;
    case Formatter::Printer:
      tk.NumberToPrinter(c.value, sink);
      return printed;
  }
  return {};
}

TEST(NumberFormatters, PlacesAndBlanking) {
  using F = Formatter;
  // The width is not simply digitCount. Screen gives five places for 0 and 9, ScreenB four for 0
  // and 3, Output five for 3, and Printer five for 1 and 3. ScreenB shows 42 as "0042" with
  // zeroBlanking 0 and as "  42" with 2.
  const std::vector<FieldCase> cases = {
      {F::Screen, {5, 0, 0, 2}, 0, "     "},     {F::Screen, {5, 1, 0, 2}, 0, "00000"},
      {F::Screen, {3, 0, 0, 2}, 42, " 42"},      {F::Screen, {1, 0, 0, 2}, 7, "7"},
      {F::Screen, {0, 0, 0, 2}, 65535, "65535"}, {F::Screen, {9, 0, 0, 2}, 305, "  305"},
      {F::Screen, {4, 0, 0, 2}, 1000, "1000"},   {F::ScreenB, {3, 0, 0, 2}, 42, "0042"},
      {F::ScreenB, {3, 0, 2, 2}, 42, "  42"},    {F::ScreenB, {0, 0, 2, 2}, 5, "   5"},
      {F::ScreenB, {2, 1, 2, 2}, 5, "05"},       {F::ScreenB, {6, 0, 2, 2}, 5, "    5"},
      {F::Output, {3, 0, 2, 2}, 42, "   42"},    {F::Output, {4, 0, 0, 2}, 42, "0042"},
      {F::Output, {4, 0, 0, 9}, 42, "  42"},     {F::Output, {1, 1, 0, 9}, 3, "3"},
      {F::Printer, {2, 0, 0, 2}, 7, " 7"},       {F::Printer, {3, 0, 0, 2}, 7, "    7"},
      {F::Printer, {4, 1, 0, 2}, 12, "0012"},    {F::Printer, {1, 0, 0, 2}, 0, "     "},
  };
  for (const FieldCase& c : cases) {
    EXPECT_EQ(Written(c), c.expected) << static_cast<int>(c.formatter) << " digitCount "
                                      << int(c.format.digitCount) << " value " << c.value;
  }
}

TEST(NumberFormatters, AFieldRightAfterPutCellShowsOnePlaceFewer) {
  ToolkitRig rig;
  Toolkit& tk = *rig.tk;
  tk.number = NumberFormat{3, 1, 0, 2};
  tk.MoveTo(0, 10);
  tk.PutCell(':');
  // PutCell left the cursor on column 10. Three places from there end at 13, but the colon keeps
  // column 10, so 007 shows as 07.
  tk.NumberToScreen(7);
  EXPECT_EQ(ScreenBytes(rig.pc->screen, 0, 10, 5), ":07  ");
  EXPECT_EQ(tk.cursorCol, 13);
}

TEST(DateTexts, ScreenAndPrinter) {
  struct Case {
    UnpackedDate d;
    std::string screen, printer;
  };
  // Month 13 is bogus in both texts. Month 0 is bogus on the screen, while the printer drops the
  // month name and still gives day and year.
  const std::vector<Case> cases = {
      {{1994, 3, 5, 0, 0}, "Mar.  5 1994 ", "Mar.  5 1994 "},
      {{2045, 10, 12, 0, 0}, "Oct. 12 2045 ", "Oct. 12 2045 "},
      {{1999, 5, 31, 0, 0}, "May  31 1999 ", "May  31 1999 "},
      {{1994, 13, 5, 0, 0}, "BOGUS DATE!", "BOGUS DATE   "},
      {{1994, 0, 5, 0, 0}, "BOGUS DATE!", "  5 1994 "},
  };
  for (const Case& c : cases) {
    ToolkitRig rig;
    Toolkit& tk = *rig.tk;
    tk.unpacked = c.d;
    tk.MoveTo(1, 2);
    tk.DateToScreen();
    // Good dates fill 13 columns. The shorter bogus text is padded to 13, so the two cells after
    // it must be blank.
    EXPECT_EQ(ScreenBytes(rig.pc->screen, 1, 2, 13), (c.screen + "  ").substr(0, 13));
    // The cursor stops right behind the text: column 15 for a good date, 13 for the 11 characters
    // of the bogus one.
    EXPECT_EQ(tk.cursorCol, 2 + static_cast<int>(c.screen.size()));
    std::string printed;
    tk.DateToPrinter([&](uint8_t b) { printed += static_cast<char>(b); });
    EXPECT_EQ(printed, c.printer);
  }
  // The table counts from 0, so month 6 is at index 5.
  EXPECT_EQ(MonthNames[5], "June");
}

TEST(TimeTexts, TwelveHourClock) {
  // Hour 0 reads as 12 AM and hour 12 as 12 PM; 13 becomes 1. Each text is nine columns wide, with
  // a blank before a one-digit hour.
  const struct {
    uint8_t hour, minute;
    std::string text;
  } cases[] = {
      {0, 7, " 12:07 AM"},   {13, 30, "  1:30 PM"}, {12, 5, " 12:05 PM"},
      {11, 59, " 11:59 AM"}, {23, 0, " 11:00 PM"},  {9, 41, "  9:41 AM"},
  };
  for (const auto& c : cases) {
    ToolkitRig rig;
    Toolkit& tk = *rig.tk;
    tk.unpacked.timeHour = c.hour;
    tk.unpacked.timeMinute = c.minute;
    tk.MoveTo(2, 0);
    tk.TimeToScreen();
    EXPECT_EQ(ScreenBytes(rig.pc->screen, 2, 0, 9), c.text);
    std::string printed;
    tk.TimeToPrinter([&](uint8_t b) { printed += static_cast<char>(b); });
    EXPECT_EQ(printed, c.text);
  }
}

TEST(FileDateTime, UnpacksThePackedWords) {
  ToolkitRig rig;
  // Years since 1980 sit above four bits of month and five of day: 65, 10 and 12 pack to 33612.
  const uint16_t date = static_cast<uint16_t>((2045 - 1980) << 9 | 10 << 5 | 12);
  // The hour sits above six bits of minute. The low five bits are filled as well, so a wrong shift
  // or mask would show up in the minute.
  const uint16_t time = static_cast<uint16_t>(10 << 11 | 37 << 5 | 29);
  rig.tk->FileDateTime(FileStamp{date, time});
  const UnpackedDate& d = rig.tk->unpacked;
  EXPECT_EQ(d.dateYear, 2045);
  EXPECT_EQ(d.dateMonth, 10);
  EXPECT_EQ(d.dateDay, 12);
  EXPECT_EQ(d.timeHour, 10);
  EXPECT_EQ(d.timeMinute, 37);

  // With all bits set each field comes out at its largest, such as 1980 + 127 = 2107 and month 15.
  // Unpacking does not clamp; it is DateToScreen that rejects a month like 13.
  const UnpackedDate last = UnpackFileStamp(FileStamp{0xFFFF, 0xFFFF});
  EXPECT_EQ(last.dateYear, 2107);
  EXPECT_EQ(last.dateMonth, 15);
  EXPECT_EQ(last.timeHour, 31);
  EXPECT_EQ(last.timeMinute, 63);
}

}  // namespace
}  // namespace corv
