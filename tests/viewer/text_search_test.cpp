// The search over a text held in memory: case rules, UTF-8 patterns found
// by their bytes, matches across the scan's 1 MiB blocks, forward and back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "viewer/line_seek.h"
#include "viewer/match_scan.h"
#include "viewer/text_search.h"
#include "string_source.h"

namespace corv::testing {
namespace {

FindPattern Plain(std::u32string_view typed, TextEncoding enc) {
  return std::move(*FindPattern::Make(typed, enc));
}

SearchResult Forward(const std::string& text, std::u32string_view pattern, uint64_t from = 0,
                     TextEncoding enc = TextEncoding::Utf8) {
  StringSource source(text, enc);
  return FindForward(source, Plain(pattern, enc), from, nullptr);
}

SearchResult Backward(const std::string& text, std::u32string_view pattern, uint64_t before,
                      TextEncoding enc = TextEncoding::Utf8) {
  StringSource source(text, enc);
  return FindBackward(source, Plain(pattern, enc), before, nullptr);
}

constexpr uint64_t kNone = UINT64_MAX;
uint64_t At(SearchResult r) { return r.end == ScanEnd::Found ? r.at : kNone; }

TEST(SearchCase, SmallLettersMatchBothFormsACapitalOnlyItself) {
  struct Case {
    const char* text;
    std::u32string_view pattern;
    TextEncoding enc;
    uint64_t at;
  };
  const Case cases[] = {
      {"one Two three", U"two", TextEncoding::Utf8, 4},
      {"one Two three", U"Two", TextEncoding::Utf8, 4},
      {"one two Two", U"Two", TextEncoding::Utf8, 8},
      {"one two three", U"TWO", TextEncoding::Utf8, kNone},
      {"caf\xC3\x89 caf\xC3\xA9", U"caf\u00e9", TextEncoding::Utf8, 0},  // É matches é
      {"caf\xC3\xA9 CAF\xC3\x89", U"CAF\u00c9", TextEncoding::Utf8, 6},
      {"\xD0\xAF \xD1\x8F", U"\u044f", TextEncoding::Utf8, 0},  // Я for я
      // Я's first byte with я's second byte is another letter, never a match.
      {"\xD0\x8F \xD1\xAF", U"\u044f", TextEncoding::Utf8, kNone},
      {"price 5 \xE2\x82\xAC here", U"\u20ac", TextEncoding::Utf8, 8},
      // In a CP437 file the pattern's CP437 bytes, its accented pairs too.
      {"CAF\x90 caf\x82", U"caf\u00e9", TextEncoding::Cp437, 0},
      {"caf\x82 CAF\x90", U"CAF\u00c9", TextEncoding::Cp437, 5},
      {"a \xA8 b", U"\u00bf", TextEncoding::Cp437, 2},
      // A character no CP437 file holds is never found in one.
      {"price \x80 5", U"\u20ac", TextEncoding::Cp437, kNone},
      {"xyz", U"xyzw", TextEncoding::Utf8, kNone},
      {"ab", U"b", TextEncoding::Utf8, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(At(Forward(c.text, c.pattern, 0, c.enc)), c.at) << c.text;
  }
}

TEST(SearchBlocks, MatchesAcrossEveryBlockStepForwardAndBack) {
  // Matches whose first byte lies at each offset around the first and
  // second block steps, in a text of blanks.
  for (const uint64_t step : {kScanBlockBytes, 2 * kScanBlockBytes}) {
    for (const int64_t shift : {-9, -5, -4, -1, 0, 1}) {
      std::string text(2 * kScanBlockBytes + 64, ' ');
      const uint64_t at = step + static_cast<uint64_t>(shift);
      std::memcpy(text.data() + at, "caf\xC3\xA9!", 6);
      EXPECT_EQ(At(Forward(text, U"CAF\u00c9!")), kNone);
      EXPECT_EQ(At(Forward(text, U"caf\u00e9!")), at) << step << " " << shift;
      EXPECT_EQ(At(Forward(text, U"caf\u00e9!", at)), at);
      EXPECT_EQ(At(Forward(text, U"caf\u00e9!", at + 1)), kNone);
      EXPECT_EQ(At(Backward(text, U"caf\u00e9!", text.size())), at);
      EXPECT_EQ(At(Backward(text, U"caf\u00e9!", at + 6)), at);
      EXPECT_EQ(At(Backward(text, U"caf\u00e9!", at + 5)), kNone);
    }
  }
}

TEST(SearchBlocks, BackwardFindsTheNearestOfManyForwardTheFirst) {
  std::string text;
  for (int i = 0; i < 300000; ++i) {
    text += "the quick fox " + std::to_string(i) + "\n";
  }
  const uint64_t last = text.rfind("fox");
  EXPECT_EQ(At(Backward(text, U"FOX", text.size())), kNone);
  EXPECT_EQ(At(Backward(text, U"fox", text.size())), last);
  EXPECT_EQ(At(Backward(text, U"fox", last + 2)), text.rfind("fox", last - 1));
  EXPECT_EQ(At(Forward(text, U"fox 299999")), text.find("fox 299999"));
}

// The block scan against a comparison at every place: texts of few letters,
// so the probes agree at many places, with the pattern's near misses
// and matches in either half of a 64-place step, in its last 32 and in the
// places after the last whole vector; a pattern of small letters matches
// either form, one with a capital only itself.
TEST(SearchBlocks, TheVectorScanFindsWhatEveryPlaceFinds) {
  uint32_t seed = 7;
  const auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return seed >> 16;
  };
  for (const std::u32string_view typed : {U"abA", U"Ba", U"aaab", U"bB"}) {
    const SearchPattern pattern(typed, TextEncoding::Utf8);
    const std::string bytes(typed.begin(), typed.end());
    const bool ignoreCase = std::none_of(bytes.begin(), bytes.end(),
                                         [](char c) { return c >= 'A' && c <= 'Z'; });
    for (int round = 0; round < 300; ++round) {
      std::string text(static_cast<size_t>(next() % 200), 'a');
      for (char& c : text) {
        c = "abAB"[next() % 4];
      }
      std::vector<uint8_t> block(text.begin(), text.end());
      for (size_t from = 0; from <= block.size(); from += 1 + next() % 23) {
        size_t expected = kNoMatch;
        for (size_t i = from; i + bytes.size() <= text.size() && expected == kNoMatch; ++i) {
          bool same = true;
          for (size_t k = 0; k < bytes.size() && same; ++k) {
            const char t = text[i + k], b = bytes[k];
            same = t == b || (ignoreCase && b >= 'a' && b <= 'z' && t == b - 'a' + 'A');
          }
          expected = same ? i : kNoMatch;
        }
        ASSERT_EQ(FindInBlock(pattern, block, from), expected)
            << "\"" << text << "\" from " << from << " for " << bytes;
      }
    }
  }
}

TEST(SearchProgress, ToldEachBlockAndStoppedWhenItSaysSo) {
  StringSource source(std::string(5 * kScanBlockBytes, 'a'), TextEncoding::Cp437);
  int told = 0;
  const SearchResult r = FindForward(source, Plain(U"b", TextEncoding::Cp437), 0,
                                     [&](uint64_t covered, uint64_t total) {
                                       EXPECT_EQ(total, 5 * kScanBlockBytes);
                                       EXPECT_EQ(covered, (told + 1) * kScanBlockBytes);
                                       return ++told < 2;
                                     });
  EXPECT_EQ(r.end, ScanEnd::Stopped);
  EXPECT_EQ(told, 2);
  EXPECT_EQ(source.reads, 2);
}

TEST(LineSeek, LinesByTheirFeeds) {
  StringSource s("one\ntwo\n\nfour\nfive", TextEncoding::Cp437);
  struct Case {
    uint64_t n, at;
  };
  for (const Case c : {Case{1, 0}, Case{2, 4}, Case{3, 8}, Case{4, 9}, Case{5, 14}}) {
    const LineResult r = NthLineStart(s, c.n, nullptr);
    EXPECT_EQ(r.end, ScanEnd::Found);
    EXPECT_EQ(r.at, c.at) << c.n;
  }
  EXPECT_EQ(NthLineStart(s, 6, nullptr).end, ScanEnd::NotFound);
  EXPECT_EQ(LineStartOf(s, 6), 4u);
  EXPECT_EQ(LineStartOf(s, 4), 4u);
  EXPECT_EQ(LineStartOf(s, 3), 0u);
  EXPECT_EQ(LineStartFrom(s, 0).at, 0u);
  EXPECT_EQ(LineStartFrom(s, 4).at, 4u);
  EXPECT_EQ(LineStartFrom(s, 5).at, 8u);
  EXPECT_EQ(LineStartFrom(s, 15).end, ScanEnd::NotFound);
  EXPECT_EQ(LineFeedsFrom(s, 4, 100), 3u);
  EXPECT_EQ(LineFeedsFrom(s, 4, 2), 2u);
  EXPECT_EQ(LineStartAbove(s, 14, 2), 8u);
  EXPECT_EQ(LineStartAbove(s, 14, 9), 0u);
  // Lines longer than the first small look.
  const std::string longLine(10000, 'x');
  StringSource longOnes("a\n" + longLine + "\n" + longLine + "\nb\n", TextEncoding::Cp437);
  EXPECT_EQ(LineFeedsFrom(longOnes, 2, 100), 3u);
  EXPECT_EQ(LineStartFrom(longOnes, 3).at, 10003u);
  EXPECT_EQ(LineStartOf(longOnes, 20003), 10003u);
  EXPECT_EQ(LineStartAbove(longOnes, 20004, 2), 2u);
  EXPECT_EQ(NthLineStart(longOnes, 4, nullptr).at, 20004u);
  StringSource ends("a\nb\n", TextEncoding::Cp437);
  EXPECT_EQ(LineStartFrom(ends, 3).end, ScanEnd::NotFound);  // the final feed starts nothing
}

}  // namespace
}  // namespace corv::testing
