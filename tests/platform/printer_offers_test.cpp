// What a printer offers and the choices fitted to it: kept choices it
// lacks go back to the defaults and are named; one-off options are read
// from NAME=VALUE and refused with what the printer takes; the user's
// lpoptions options make a PDF job's where they can.
#include <gtest/gtest.h>

#include "platform/printing/printer_offers.h"

namespace corv {
namespace {

// Fits PDF job options to what a printer offers, along three separate paths. Kept choices go
// through FitToOffers, which replaces what the printer lacks and names it. One-off NAME=VALUE
// texts collect in a OneOffOptions, whose Refusal then checks them against the same offers. The
// user's saved options are laid over a job's by WithUserOptions. The tables pair each input with
// its exact result, message wording included.
const PrinterOffers kOneSidedA4{{"one-sided"}, {1, 2, 4, 6, 9, 16}, {"iso_a4_210x297mm"}};
// Empty lists rule nothing out: with these offers every choice tried below is kept, and no one-off
// option is refused.
const PrinterOffers kListsNothing{};

TEST(PrinterOffers, AChoiceThePrinterLacksIsLeftOutAndNamed) {
  struct Case {
    const char* what;
    PrinterOffers offers;
    PdfJobOptions kept, fitted;
    std::vector<std::string> dropped;
  };
  // In the second row LongEdge falls back to OneSided and Letter to PrinterDefault, while 4 is
  // listed and stays. The dropped names come with sides before media.
  const Case cases[] = {
      {"all offered", kOneSidedA4, {Sides::OneSided, 2, MediaChoice::A4}, {Sides::OneSided, 2, MediaChoice::A4}, {}},
      {"two-sided and Letter lacking", kOneSidedA4, {Sides::LongEdge, 4, MediaChoice::Letter},
       {Sides::OneSided, 4, MediaChoice::PrinterDefault}, {"two-sided, long edge", "Letter"}},
      {"pages per sheet lacking", PrinterOffers{{}, {1}, {}}, {Sides::ShortEdge, 2, MediaChoice::Letter},
       {Sides::ShortEdge, 1, MediaChoice::Letter}, {"2 pages per sheet"}},
      // The printer's own paper needs no listing.
      {"the printer's paper", PrinterOffers{{}, {}, {"na_legal_8.5x14in"}}, {}, {}, {}},
      {"nothing listed: anything", kListsNothing, {Sides::LongEdge, 4, MediaChoice::Letter},
       {Sides::LongEdge, 4, MediaChoice::Letter}, {}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> dropped;
    EXPECT_EQ(FitToOffers(c.kept, c.offers, &dropped), c.fitted) << c.what;
    EXPECT_EQ(dropped, c.dropped) << c.what;
  }
}

TEST(PrinterOffers, OneOffOptionsAreReadAndRefusedWithWhatThePrinterTakes) {
  OneOffOptions o;
  // Take returns nothing when it accepts an option and the message when it does not, so false
  // means success. All four land in the same object.
  for (const char* given : {"sides=two-sided-short-edge", "number-up=6", "media=Letter", "cpi=17"}) {
    EXPECT_FALSE(o.Take(given)) << given;
  }
  EXPECT_EQ(o.AppliedTo({}), (PdfJobOptions{Sides::ShortEdge, 6, MediaChoice::Letter}));
  EXPECT_EQ(o.others, (std::vector<std::pair<std::string, std::string>>{{"cpi", "17"}}));
  // Media is lacking too, but Refusal names one option at a time, sides first. Clearing sides
  // below brings the media refusal out.
  EXPECT_EQ(o.Refusal(kOneSidedA4, "office"),
            "sides=two-sided-short-edge: office takes one-sided");
  o.sides.reset();
  EXPECT_EQ(o.Refusal(kOneSidedA4, "office"), "media=na_letter_8.5x11in: office takes iso_a4_210x297mm");
  o.media = MediaChoice::A4;
  EXPECT_FALSE(o.Refusal(kOneSidedA4, "office"));
  o.numberUp = 3;
  EXPECT_EQ(o.Refusal(kOneSidedA4, "office"), "number-up=3: office takes 1, 2, 4, 6, 9, 16");
  EXPECT_FALSE(o.Refusal(kListsNothing, "office"));

  struct Bad {
    const char* given;
    const char* why;
  };
  const Bad bad[] = {
      {"sides", "-o sides: give it as NAME=VALUE"},
      {"=one-sided", "-o =one-sided: give it as NAME=VALUE"},
      {"sides=", "-o sides=: give it as NAME=VALUE"},
      {"sides=duplex", "-o sides=duplex: sides takes one-sided, two-sided-long-edge or two-sided-short-edge"},
      {"number-up=0", "-o number-up=0: number-up takes a number of pages per sheet"},
      {"number-up=2x", "-o number-up=2x: number-up takes a number of pages per sheet"},
      {"media=legal", "-o media=legal: media takes A4 or Letter (the pages are laid out on one of them)"},
  };
  for (const Bad& b : bad) {
    // A new object for each row, so nothing an earlier text set can affect the message.
    OneOffOptions fresh;
    EXPECT_EQ(fresh.Take(b.given), b.why) << b.given;
  }
}

TEST(PrinterOffers, TheUsersOptionsMakeAPdfJobsWhereTheyCan) {
  const std::vector<std::pair<std::string, std::string>> user{
      {"copies", "1"}, {"sides", "two-sided-long-edge"}, {"number-up", "4"}, {"media", "iso_a4_210x297mm"}};
  EXPECT_EQ(WithUserOptions({}, user), (PdfJobOptions{Sides::LongEdge, 4, MediaChoice::A4}));
  // Values a PDF job cannot take leave the choice as it was.
  const std::vector<std::pair<std::string, std::string>> odd{
      {"sides", "both"}, {"number-up", "many"}, {"media", "na_legal_8.5x14in"}};
  // Each value differs from the one FitToOffers falls back to, so a reset to the defaults would
  // show as well as a wrong change.
  const PdfJobOptions before{Sides::ShortEdge, 2, MediaChoice::Letter};
  EXPECT_EQ(WithUserOptions(before, odd), before);
}

}  // namespace
}  // namespace corv
