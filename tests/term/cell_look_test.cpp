// PC cells on the terminal: glyphs, colours, and the poorer terminals.
#include "term/cell_look.h"

#include <gtest/gtest.h>

namespace corv {
namespace {

TEST(CellLook, DrawsCp437Glyphs) {
  const std::pair<uint8_t, char32_t> glyphs[] = {
      {0x00, U' '},       // blank
      {0x01, U'\u263A'},  // white smiling face
      {0x7F, U'\u2302'},  // house
      {0xB0, U'\u2591'},  // light shade
      {0xC9, U'\u2554'},  // double down and right
      {0xFF, U' '},       // blank
      {'A', U'A'},
  };
  for (const auto& [ch, glyph] : glyphs) {
    EXPECT_EQ(LookOf(Cell{ch, 0x07}, ColourDepth::Sixteen).glyph, glyph) << int(ch);
    EXPECT_EQ(LookOf(Cell{ch, 0x07}, ColourDepth::Monochrome).glyph, glyph) << int(ch);
  }
}

TEST(CellLook, PcColoursInTheTerminalsOrder) {
  // PC: black blue green cyan red magenta brown grey; the terminal: black
  // red green yellow blue magenta cyan white; 8 to 15 bright in both.
  const int expected[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (int pc = 0; pc < 16; ++pc) {
    EXPECT_EQ(TerminalColourOf(pc), expected[pc]) << pc;
  }
}

struct LookCase {
  Attr attr;
  ColourDepth depth;
  CellLook look;  // glyph 'x' unless blank
};

const LookCase kLookCases[] = {
    // 16 colours: foreground low nibble, background high nibble, bit 7 a
    // bright background (no blinking).
    {0x1F, ColourDepth::Sixteen, {U'x', 15, 4}},
    {0x4E, ColourDepth::Sixteen, {U'x', 11, 1}},
    {0xB1, ColourDepth::Sixteen, {U'x', 4, 14}},
    {0xF0, ColourDepth::Sixteen, {U'x', 0, 15}},
    // 8 colours: a bright foreground is bold, a bright background dark.
    {0x1F, ColourDepth::Eight, {U'x', 7, 4, true}},
    {0xB1, ColourDepth::Eight, {U'x', 4, 6}},
    {0x08, ColourDepth::Eight, {U'x', 0, 0, true}},
    {0x17, ColourDepth::Eight, {U'x', 7, 4}},
    // Monochrome, as the monochrome adapter: underline, bold, reverse.
    {0x07, ColourDepth::Monochrome, {U'x'}},
    {0x0F, ColourDepth::Monochrome, {U'x', 7, 0, true}},
    {0x01, ColourDepth::Monochrome, {U'x', 7, 0, false, true}},
    {0x09, ColourDepth::Monochrome, {U'x', 7, 0, true, true}},
    {0x70, ColourDepth::Monochrome, {U'x', 7, 0, false, false, true}},
    {0xF0, ColourDepth::Monochrome, {U'x', 7, 0, false, false, true}},
    {0x1F, ColourDepth::Monochrome, {U'x', 7, 0, true}},
    {0x00, ColourDepth::Monochrome, {U' '}},  // black on black shows nothing
    {0x08, ColourDepth::Monochrome, {U' '}},
};

TEST(CellLook, AttributesByColourDepth) {
  for (const auto& c : kLookCases) {
    const CellLook look = LookOf(Cell{'x', c.attr}, c.depth);
    if (c.depth == ColourDepth::Monochrome) {
      // Colours do not count on a monochrome screen.
      EXPECT_EQ(look.glyph, c.look.glyph) << std::hex << int(c.attr);
      EXPECT_EQ(look.bold, c.look.bold) << std::hex << int(c.attr);
      EXPECT_EQ(look.underline, c.look.underline) << std::hex << int(c.attr);
      EXPECT_EQ(look.reverse, c.look.reverse) << std::hex << int(c.attr);
    } else {
      EXPECT_EQ(look, c.look) << std::hex << int(c.attr);
    }
  }
}

}  // namespace
}  // namespace corv
