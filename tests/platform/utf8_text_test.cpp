// UTF-8 text as CP437 characters: detection, the decoded bytes, chunking,
// and finding a character's first byte from any of its bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text/utf8_text.h"

namespace corv {
namespace {

std::span<const uint8_t> Bytes(const std::string& s) {
  return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

std::string DecodeAll(const std::string& text) {
  Utf8Decoder d;
  std::vector<uint8_t> out(text.size() + kMaxSequenceBytes);
  size_t n = d.Decode(Bytes(text), out.data());
  n += d.Finish(out.data() + n);
  return std::string(out.begin(), out.begin() + static_cast<long>(n));
}

// Decodes in pieces of `step` bytes.
std::string DecodeInSteps(const std::string& text, size_t step) {
  Utf8Decoder d;
  std::string result;
  std::vector<uint8_t> out(step + kMaxSequenceBytes);
  for (size_t at = 0; at < text.size(); at += step) {
    const size_t len = std::min(step, text.size() - at);
    const size_t n = d.Decode(Bytes(text).subspan(at, len), out.data());
    result.append(out.begin(), out.begin() + static_cast<long>(n));
  }
  const size_t n = d.Finish(out.data());
  result.append(out.begin(), out.begin() + static_cast<long>(n));
  return result;
}

const std::string kR(1, static_cast<char>(kReplacementCp437));

struct DecodeCase {
  const char* what;
  std::string utf8;
  std::string cp437;
};

TEST(Utf8Text, DecodesEachCharacterToOneCp437Byte) {
  const DecodeCase cases[] = {
      {"ASCII with controls", "a\tb\r\n\x0C\x1A", "a\tb\r\n\x0C\x1A"},
      {"two-byte letters", "caf\xC3\xA9 \xC3\x84", "caf\x82 \x8E"},
      {"Greek and maths", "\xCE\xB1\xC3\x9F\xE2\x89\xA4", "\xE0\xE1\xF3"},
      {"three-byte box drawing", "\xE2\x95\x94\xE2\x95\x90\xE2\x95\x97", "\xC9\xCD\xBB"},
      {"blocks", "\xE2\x96\x88\xE2\x96\x91", "\xDB\xB0"},
      // ☺ ♫ ⌂ § ¶: a printer would take their bytes as controls; a page
      // printer draws them from the characters kept behind the replacements.
      {"the symbols of the control bytes", "\xE2\x98\xBA\xE2\x99\xAB\xE2\x8C\x82\xC2\xA7\xC2\xB6",
       kR + kR + kR + kR + kR},
      // ◘ ○ ◙ ♀ ♪ → ←: their bytes would act as backspace, tab, line feed,
      // form feed, carriage return, end of file and escape.
      {"symbols of the layout controls", "\xE2\x97\x98\xE2\x97\x8B\xE2\x97\x99\xE2\x99\x80"
                                         "\xE2\x99\xAA\xE2\x86\x92\xE2\x86\x90",
       kR + kR + kR + kR + kR + kR + kR},
      // A blank: CP437's own 0xFF is the formatter's page-end marker.
      {"no-break space", "a\xC2\xA0" "b", "a b"},
      {"a character CP437 lacks", "\xE2\x82\xAC" "5", kR + "5"},
      {"four-byte character", "x\xF0\x9F\x98\x80y", "x" + kR + "y"},
      {"byte-order mark at the start is skipped", "\xEF\xBB\xBFHi", "Hi"},
      {"a byte-order mark later is a character", "a\xEF\xBB\xBF", "a" + kR},
      {"overlong two-byte form", "\xC0\xAF" "a", kR + kR + "a"},
      {"overlong three-byte form", "\xE0\x80\xAF" "a", kR + kR + kR + "a"},
      {"surrogate", "\xED\xA0\x80" "a", kR + kR + kR + "a"},
      {"past U+10FFFF", "\xF4\x90\x80\x80", kR + kR + kR + kR},
      {"truncated sequence before ASCII keeps the ASCII", "\xE2\x95" "A", kR + "A"},
      {"truncated sequence before another lead", "\xE2\xC3\xA9", kR + "\x82"},
      {"stray continuation bytes", "\x80\xBF" "a", kR + kR + "a"},
      {"cut at the end of the file", "ab\xE2\x95", "ab" + kR},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DecodeAll(c.utf8), c.cp437) << c.what;
  }
}

// The screen draws the bytes 0x01-0x1F and 0x7F as their symbols: those
// are kept, but for the bytes the viewer lays text out by.
TEST(Utf8Text, TheScreenKeepsTheSymbolsOfTheControlBytes) {
  const struct {
    char32_t ch;
    uint8_t screen, printed;
  } cases[] = {
      {U'\u00A7', 0x15, kReplacementCp437}, {U'\u00B6', 0x14, kReplacementCp437},
      {U'\u263A', 0x01, kReplacementCp437}, {U'\u2302', 0x7F, kReplacementCp437},
      {U'\u25D9', kReplacementCp437, kReplacementCp437},  // ◙ would be a line feed
      {U'\u25CB', kReplacementCp437, kReplacementCp437},  // ○ a tab
      {U'\u00E9', 0x82, 0x82},  {U'A', 'A', 'A'},  {U'\t', '\t', '\t'},
      {U'\u20AC', kReplacementCp437, kReplacementCp437},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Cp437ForScreenChar(c.ch), c.screen) << static_cast<uint32_t>(c.ch);
    EXPECT_EQ(Cp437ForTextChar(c.ch), c.printed) << static_cast<uint32_t>(c.ch);
  }
  std::vector<char32_t> behind;
  const std::string text = "\xC2\xA7 1 \xC2\xB6 2 \xE2\x82\xAC";
  AppendReplacedChars(Bytes(text), true, true, behind);
  EXPECT_EQ(behind, (std::vector<char32_t>{U'\u00A7', U'\u00B6', U'\u20AC'}));
}

TEST(Utf8Text, ChunkBoundariesDoNotChangeTheText) {
  const std::string text =
      "\xEF\xBB\xBF" "caf\xC3\xA9 \xE2\x95\x94\xE2\x95\x90 \xF0\x9F\x98\x80 \xE2\x95" "A\x80"
      "\xC3\xA9\xE2\x82\xAC\xC3";
  const std::string whole = DecodeAll(text);
  for (size_t step = 1; step <= text.size(); ++step) {
    EXPECT_EQ(DecodeInSteps(text, step), whole) << "step " << step;
  }
}

TEST(Utf8Text, ACharacterAcrossTheWindowStepsDecodesOnce) {
  // 4,607 ASCII bytes, then a three-byte character across byte 4,608, and
  // again across 9,216.
  std::string text(4607, 'x');
  text += "\xE2\x95\x90";
  text.append(9216 - text.size() - 1, 'y');
  text += "\xE2\x95\x97z";
  const std::string decoded = DecodeInSteps(text, 4608);
  EXPECT_EQ(decoded.size(), text.size() - 4);
  EXPECT_EQ(static_cast<uint8_t>(decoded[4607]), 0xCD);
  EXPECT_EQ(static_cast<uint8_t>(decoded[decoded.size() - 2]), 0xBB);
}

// The decoded text by the rule itself, one character at a time.
std::string DecodeByRule(const std::string& text) {
  std::string out;
  const auto bytes = Bytes(text);
  for (size_t i = 0; i < text.size();) {
    const Utf8Char ch = DecodeUtf8Char(bytes.subspan(i));
    if (ch.kind == Utf8Char::Kind::Cut) {
      out += kR;
      break;
    }
    const bool bom = i == 0 && ch.kind == Utf8Char::Kind::Complete && ch.codePoint == 0xFEFF;
    if (!bom) {
      out += ch.kind == Utf8Char::Kind::Complete ? static_cast<char>(Cp437ForTextChar(ch.codePoint))
                                                 : kR[0];
    }
    i += ch.length;
  }
  return out;
}

TEST(Utf8Text, TheFastPathAgreesWithTheRuleAnywhereInABlock) {
  // Random texts (fixed seed) mostly of ASCII and two-byte letters, the
  // way the fast path takes them, with now and then a three- or four-byte
  // character, a broken sequence or a lead byte with nothing after it, at
  // every offset of its 32-byte blocks.
  const std::string pieces[] = {"a",        " ",           "\n",          "caf",
                                "\xC3\xA9",   "\xC3\xBC",      "\xCE\xB1",     "\xC2\xA0",
                                "\xE2\x95\x90", "\xF0\x9F\x98\x80", "\xC3",         "\x80",
                                "\xC3(",      "\xE2\x95" "A", "\xDF\xBF",     "\xC1\x81"};
  const int weights[] = {30, 10, 3, 10, 12, 6, 4, 2, 2, 1, 1, 1, 1, 1, 1, 1};
  uint64_t state = 1994;
  auto next = [&state] {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<uint32_t>(state >> 33);
  };
  int total = 0;
  for (const int w : weights) {
    total += w;
  }
  for (int round = 0; round < 300; ++round) {
    std::string text;
    const size_t length = 1 + next() % 400;
    while (text.size() < length) {
      int pick = static_cast<int>(next() % static_cast<uint32_t>(total));
      size_t k = 0;
      while (pick >= weights[k]) {
        pick -= weights[k++];
      }
      text += pieces[k];
    }
    const std::string want = DecodeByRule(text);
    ASSERT_EQ(DecodeAll(text), want) << "round " << round;
    for (const size_t step : {size_t{1}, size_t{3}, size_t{64}, size_t{97}}) {
      ASSERT_EQ(DecodeInSteps(text, step), want) << "round " << round << " step " << step;
    }
  }
}

struct DetectCase {
  const char* what;
  std::string head;
  bool wholeFile;
  TextEncoding expected;
};

TEST(Utf8Text, DetectionWantsValidTextWithAMultiByteSequence) {
  const DetectCase cases[] = {
      {"plain ASCII stays CP437", "hello\r\n", true, TextEncoding::Cp437},
      {"accented UTF-8", "caf\xC3\xA9\n", true, TextEncoding::Utf8},
      {"a byte-order mark alone", "\xEF\xBB\xBFhi", true, TextEncoding::Utf8},
      {"CP437 box drawing is not UTF-8", "\xC9\xCD\xCD\xBB\r\n", true, TextEncoding::Cp437},
      {"CP437 accents are not UTF-8", "caf\x82 na\xA8ve", true, TextEncoding::Cp437},
      {"one bad byte among UTF-8", "caf\xC3\xA9 \x82", true, TextEncoding::Cp437},
      {"cut at the window's end", "caf\xC3\xA9 \xE2\x95", false, TextEncoding::Utf8},
      {"cut at the file's end", "caf\xC3\xA9 \xE2\x95", true, TextEncoding::Cp437},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DetectTextEncoding(Bytes(c.head), c.wholeFile), c.expected) << c.what;
  }
  EXPECT_EQ(ChooseTextEncoding(EncodingChoice::Utf8, Bytes(cases[0].head), true),
            TextEncoding::Utf8);
  EXPECT_EQ(ChooseTextEncoding(EncodingChoice::Cp437, Bytes(cases[1].head), true),
            TextEncoding::Cp437);
}

TEST(Utf8Text, EveryByteFindsTheStartOfItsCharacter) {
  // The starts a forward decode finds; every byte in between must lead
  // back to the start of the character that holds it.
  const std::string text =
      "a\xC3\xA9\xE2\x95\x90\xF0\x9F\x98\x80\x80\xBF\xE2\x95" "A\xE0\x80\xF0\x90\x80\x80\x80"
      "\xC2\xC2\x80";
  const auto bytes = Bytes(text);
  std::vector<size_t> owner(text.size());
  for (size_t i = 0; i < text.size();) {
    const Utf8Char ch = DecodeUtf8Char(bytes.subspan(i));
    const size_t len = ch.kind == Utf8Char::Kind::Cut ? text.size() - i : ch.length;
    for (size_t k = 0; k < len; ++k) {
      owner[i + k] = i;
    }
    i += len;
  }
  for (size_t pos = 0; pos < text.size(); ++pos) {
    EXPECT_EQ(Utf8CharStart(bytes, pos), owner[pos]) << "byte " << pos;
  }
}

}  // namespace
}  // namespace corv
