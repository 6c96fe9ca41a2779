// Letter pairs of the search.
#include "viewer/letter_case.h"

#include <array>

namespace corv {
namespace {

struct Cp437Pair {
  uint8_t capital, small;
};
constexpr std::array<Cp437Pair, 8> kCp437Pairs{{
    {0x80, 0x87},  // C cedilla
    {0x9A, 0x81},  // U diaeresis
    {0x90, 0x82},  // E acute
    {0x8E, 0x84},  // A diaeresis
    {0x8F, 0x86},  // A ring
    {0x92, 0x91},  // AE
    {0x99, 0x94},  // O diaeresis
    {0xA5, 0xA4},  // N tilde
}};

// A block of capitals `offset` below their small letters.
struct ShiftedBlock {
  char32_t first, last;  // the capitals
  char32_t offset;
};
constexpr std::array<ShiftedBlock, 9> kShiftedBlocks{{
    {U'A', U'Z', 0x20},
    {0x00C0, 0x00D6, 0x20},  // Latin-1 letters (the multiplication sign between)
    {0x00D8, 0x00DE, 0x20},
    {0x0391, 0x03A1, 0x20},  // Greek
    {0x03A3, 0x03AB, 0x20},
    {0x0388, 0x038A, 0x25},  // Greek with tonos
    {0x038E, 0x038F, 0x3F},
    {0x0410, 0x042F, 0x20},  // Cyrillic
    {0x0400, 0x040F, 0x50},
}};

// Runs of alternating pairs, capital first at an even or an odd number.
struct AlternatingRun {
  char32_t first, last;  // the whole run
  bool capitalOdd;
};
constexpr std::array<AlternatingRun, 6> kAlternatingRuns{{
    {0x0100, 0x012F, false},  // Latin Extended-A
    {0x0132, 0x0137, false},
    {0x0139, 0x0148, true},
    {0x014A, 0x0177, false},
    {0x0179, 0x017E, true},
    {0x0460, 0x0481, false},  // old Cyrillic letters
}};

// Single pairs outside the blocks.
struct SinglePair {
  char32_t capital, small;
};
constexpr std::array<SinglePair, 3> kSinglePairs{{
    {0x0178, 0x00FF},  // Y diaeresis
    {0x0386, 0x03AC},  // Alpha with tonos
    {0x038C, 0x03CC},  // Omicron with tonos
}};

// The other form of `ch`, and whether `ch` is the capital.
struct CaseOf {
  char32_t other;
  bool capital;
};
CaseOf LookUp(char32_t ch) {
  for (const ShiftedBlock& b : kShiftedBlocks) {
    if (ch >= b.first && ch <= b.last) {
      return {ch + b.offset, true};
    }
    if (ch >= b.first + b.offset && ch <= b.last + b.offset) {
      return {ch - b.offset, false};
    }
  }
  for (const AlternatingRun& r : kAlternatingRuns) {
    if (ch >= r.first && ch <= r.last) {
      const bool capital = ((ch & 1) != 0) == r.capitalOdd;
      const char32_t other = capital ? ch + 1 : ch - 1;
      return other >= r.first && other <= r.last ? CaseOf{other, capital} : CaseOf{ch, false};
    }
  }
  for (const SinglePair& p : kSinglePairs) {
    if (ch == p.capital) {
      return {p.small, true};
    }
    if (ch == p.small) {
      return {p.capital, false};
    }
  }
  return {ch, false};
}

}  // namespace

char32_t OtherCase(char32_t ch) { return LookUp(ch).other; }

bool IsCapital(char32_t ch) { return LookUp(ch).capital; }

uint8_t OtherCaseCp437(uint8_t ch) {
  if (ch < 0x80) {
    return static_cast<uint8_t>(OtherCase(ch));
  }
  for (const Cp437Pair& p : kCp437Pairs) {
    if (ch == p.capital) {
      return p.small;
    }
    if (ch == p.small) {
      return p.capital;
    }
  }
  return ch;
}

bool IsCapitalCp437(uint8_t ch) {
  if (ch < 0x80) {
    return IsCapital(ch);
  }
  for (const Cp437Pair& p : kCp437Pairs) {
    if (ch == p.capital) {
      return true;
    }
  }
  return false;
}

}  // namespace corv
