// UTF-8 files printed by the whole program: each character reaches the
// printer as its one CP437 byte, so margins, tabs and wraps count
// characters; CP437 files print exactly as they did.
#include <gtest/gtest.h>

#include <string>

#include "print_scenario.h"

namespace corv {
namespace {

using testing::PrintScenario;

std::string PrintOnce(PrintScenario& s) {
  s.host.Press("p").Press("p").Press("Enter").Press("Esc").Press("y");
  s.Run();
  return s.Printed();
}

// Left margin 3, 20 columns of text, plain wrap.
void NarrowPage(SettingsRecord& s) {
  s.leftMargin() = 3;
  s.rightMargin() = 23;
  s.smartMode() = 0;
}

const std::string kCafe = "caf\xC3\xA9";  // four characters, five bytes
const std::string kCafe437 = "caf\x82";

TEST(Utf8Print, CharactersCountAsColumnsForMarginsTabsAndWrap) {
  PrintScenario s;
  NarrowPage(s.settings);
  // Five words: four of them and their blanks fill 19 of the 20 columns.
  // The tab stands after the four characters of the word, so it is 4
  // blanks wide.
  s.File("CAFE.TXT", kCafe + " " + kCafe + " " + kCafe + " " + kCafe + " " + kCafe + "\n" + kCafe +
                         "\tx\n");
  const std::string m = "   ";
  EXPECT_EQ(PrintOnce(s), "<I>\r\n" + m + kCafe437 + " " + kCafe437 + " " + kCafe437 + " " + kCafe437 +
                              "\r\n" + m + kCafe437 + "\r\n" + m + kCafe437 + "    x\r\n" + m +
                              "\r\f<E>");
}

TEST(Utf8Print, ByteOrderMarkBoxDrawingAndWhatCp437Lacks) {
  PrintScenario s;
  // BOM, ┌─┐ and "€" (not in CP437) in the window; past it, where only
  // the decoder sees it, a broken sequence before "(ok".
  std::string filler;
  while (filler.size() < kEncodingWindowBytes) {
    filler += "ascii line\n";
  }
  s.File("BOX.TXT", "\xEF\xBB\xBF\xE2\x94\x8C\xE2\x94\x80\xE2\x94\x90 \xE2\x82\xAC\n" + filler +
                        "\xC3(ok\n");
  const std::string printed = PrintOnce(s);
  EXPECT_TRUE(printed.starts_with("<I>\xDA\xC4\xBF \xA8\r\nascii line\r\n")) << printed.substr(0, 40);
  EXPECT_TRUE(printed.ends_with("ascii line\r\n\xA8(ok\r\n\r\f<E>")) << printed.substr(printed.size() - 40);
}

// A no-break space is a blank: printed between words, and at a line's end
// left off as a space there is.
TEST(Utf8Print, ANoBreakSpacePrintsAsABlank) {
  PrintScenario s;
  s.File("NBSP.TXT", kCafe + "\xC2\xA0" "au lait, 10\xC2\xA0km\xC2\xA0\nx \n");
  EXPECT_EQ(PrintOnce(s), "<I>" + kCafe437 + " au lait, 10 km\r\nx\r\n\r\f<E>");
}

// The progress bar's scale is the file's size, so a file of two-byte
// letters fills it as a CP437 file of the same size does: all 74 cells.
TEST(Utf8Print, TheProgressBarFillsForAUtf8File) {
  for (const std::string& word : {std::string("\xC3\xA9\xC3\xA8\xC3\xAA "), std::string("abcdef ")}) {
    PrintScenario s;
    std::string text = "\xC3\xA9\n";
    while (text.size() < size_t{300} << 10) {
      text += word + word + word + word + word + "\n";
    }
    s.File("BAR.TXT", text);
    PrintOnce(s);
    EXPECT_EQ(s.program->printJob().progressCells, 74u) << word;
  }
}

TEST(Utf8Print, Cp437FilesPrintAsBeforeAndTheChoiceForcesTheEncoding) {
  // é, ä, a box line and ½ as CP437 bytes: not UTF-8, so printed as they
  // stand whatever the choice short of forcing UTF-8.
  const std::string cp437 = "caf\x82 \x84 \xDA\xC4\xC4\xBF \xAB\n";
  for (const EncodingChoice choice : {EncodingChoice::Auto, EncodingChoice::Cp437}) {
    PrintScenario s;
    s.encoding = choice;
    s.File("OLD.TXT", cp437);
    EXPECT_EQ(PrintOnce(s), "<I>caf\x82 \x84 \xDA\xC4\xC4\xBF \xAB\r\n\r\f<E>");
  }
  {
    // Forced CP437: a UTF-8 file prints its bytes.
    PrintScenario s;
    s.encoding = EncodingChoice::Cp437;
    s.File("CAFE.TXT", kCafe + "\n");
    EXPECT_EQ(PrintOnce(s), "<I>caf\xC3\xA9\r\n\r\f<E>");
  }
  {
    // Forced UTF-8: each CP437 byte above 0x7F is a broken sequence.
    PrintScenario s;
    s.encoding = EncodingChoice::Utf8;
    s.File("OLD.TXT", "caf\x82 x\n");
    EXPECT_EQ(PrintOnce(s), "<I>caf\xA8 x\r\n\r\f<E>");
  }
}

}  // namespace
}  // namespace corv
