// Regular expressions in the search: every match against what grep -E
// finds in the same file, the case rule, CP437 files, matches and line
// anchors at the scan's block steps, a pattern a backtracking engine would
// take years over, and the reasons a pattern is refused.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/text/cp437.h"
#include "string_source.h"
#include "support/temp_tree.h"
#include "viewer/ere_translate.h"
#include "viewer/line_seek.h"
#include "viewer/text_search.h"

namespace corv::testing {
namespace {

using Matches = std::vector<std::pair<uint64_t, std::string>>;  // offset, bytes

std::u32string Typed(std::string_view utf8) {
  std::u32string out;
  for (size_t i = 0; i < utf8.size();) {
    const auto b = static_cast<uint8_t>(utf8[i]);
    const int n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    char32_t c = n == 1 ? b : b & (0xFF >> (n + 1));
    for (int k = 1; k < n; ++k) {
      c = (c << 6) | (static_cast<uint8_t>(utf8[i + k]) & 0x3F);
    }
    out += c;
    i += n;
  }
  return out;
}

// Every non-empty match from the start, one after another, as the viewer's
// n steps through them.
Matches OurMatches(const std::string& text, std::u32string_view pattern, TextEncoding enc) {
  std::expected<FindPattern, std::string> p = FindPattern::Make(pattern, enc);
  EXPECT_TRUE(p.has_value()) << (p ? "" : p.error());
  Matches out;
  if (!p) {
    return out;
  }
  StringSource source(text, enc);
  for (uint64_t from = 0;;) {
    const SearchResult r = FindForward(source, *p, from, nullptr);
    if (r.end != ScanEnd::Found) {
      return out;
    }
    if (r.length > 0) {
      out.emplace_back(r.at, text.substr(r.at, r.length));
    }
    from = r.at + std::max<uint64_t>(r.length, 1);
  }
}

// What `grep -E -o -b` (with -i when the pattern ignores the case) prints.
Matches GrepMatches(const TempTree& tree, const std::string& text, const std::string& pattern,
                    bool ignoreCase, const char* locale) {
  std::ofstream(tree.Path("text")) << text;
  std::ofstream(tree.Path("pattern")) << pattern << "\n";
  const std::string command = std::string("LC_ALL=") + locale + " grep -E -o -b " +
                              (ignoreCase ? "-i " : "") + "-f '" +
                              tree.Path("pattern").string() + "' '" +
                              tree.Path("text").string() + "'";
  Matches out;
  std::FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) {
    ADD_FAILURE() << command;
    return out;
  }
  std::string line;
  for (int c; (c = std::fgetc(pipe)) != EOF;) {
    if (c != '\n') {
      line += static_cast<char>(c);
      continue;
    }
    const size_t colon = line.find(':');
    out.emplace_back(std::stoull(line.substr(0, colon)), line.substr(colon + 1));
    line.clear();
  }
  ::pclose(pipe);
  return out;
}

const std::string kLog =
    "Jan  3 error: disk full\n"
    "jan  4 errno 28, took 15 ms\n"
    "Feb  1 ERROR again after 1500 ms, then 7 ms\n"
    "xJan is no month; Janus is\n"
    "took ms\n"
    "caf\xC3\xA9 au lait, CAF\xC3\x89 NOIR, cafe\n"
    "na\xC3\xAFve r\xC3\xA9sum\xC3\xA9 R\xC3\x89SUM\xC3\x89\n"
    "a+b=c (parens) [brackets] path\\to\\file {braces}\n"
    "aaaaaaaaaaaab ab b\n"
    "cat concat category cat\n"
    "\n"
    "tab\tseparated\tvalues\n"
    "last line without feed: errno";

TEST(RegexSearch, EveryMatchAsGrepFindsIt) {
  // Smart case: a pattern without capitals is compared with grep -i.
  const char* patterns[] = {
      "^Jan",           "^jan",            "err(or|no)",       "ERR(OR|NO)",
      "[0-9]+ ms",      "[0-9]{3,} ms",    "[0-9]{,2} ms",     "^[[:upper:]][a-z]+",
      "[[:digit:]]+",   "ms$",             "^$",               "^.*$",
      "\\bcat\\b",      "\\<cat",          "a{5}b",            "(a|aa)+b",
      "a*b",            "\\+",             "path\\\\to",       "\\(parens\\)",
      "\\[br[a-z]*\\]", "[{}]",            "[^a-z ]+",         "[]a]+",
      "t.b",            "s.p",             "^(jan|feb) +[0-9]",
      "caf\xC3\xA9",    "caf.",            "CAF.",             "r[\xC3\xA9\xC3\x89]sum",
      "na.ve",          "\\w+\xC3\xA9[ ,]", "[[:alpha:]]+\t",   "values|without",
      "*a",             "a|*b",            "x*",               "(cat|con)+",
      "a**b",           "(ab|b)+?",        "[[:alpha:]]+\xC3\xA9", "[[:upper:]]+",
      "\\W+",           "[^[:alnum:] ]",
  };
  TempTree tree;
  for (const char* pattern : patterns) {
    const std::u32string typed = Typed(pattern);
    const bool ignore = IgnoresCase(typed, TextEncoding::Utf8);
    EXPECT_EQ(OurMatches(kLog, typed, TextEncoding::Utf8),
              GrepMatches(tree, kLog, pattern, ignore, "C.UTF-8"))
        << pattern;
  }
}

TEST(RegexSearch, Cp437FilesByTheirBytes) {
  // The same log in CP437 bytes, with grep reading bytes (the C locale,
  // ASCII-only case folding: these patterns hold a capital or no letter
  // beyond ASCII).
  std::string cp437;
  for (const char32_t c : Typed(kLog)) {
    cp437 += static_cast<char>(Cp437FromUnicode(c).value_or('?'));
  }
  const char* patterns[] = {"^Jan", "err(or|no)", "[0-9]+ ms", "CAF.", "R\xC3\x89SUM",
                            "\\bcat\\b", "^(jan|feb) +[0-9]"};
  TempTree tree;
  for (const char* pattern : patterns) {
    const std::u32string typed = Typed(pattern);
    std::string bytes;
    for (const char32_t c : typed) {
      bytes += static_cast<char>(Cp437FromUnicode(c).value_or('?'));
    }
    const bool ignore = IgnoresCase(typed, TextEncoding::Cp437);
    EXPECT_EQ(OurMatches(cp437, typed, TextEncoding::Cp437),
              GrepMatches(tree, cp437, bytes, ignore, "C"))
        << pattern;
  }
  // Accented letters pair in a CP437 file as in a plain search: é (0x82)
  // with É (0x90), never with the Latin-1 neighbours of their byte values.
  const std::string text = "caf\x82 CAF\x90 caf\xE9 caf\xC9";
  const Matches both = OurMatches(text, U"caf\u00e9|x", TextEncoding::Cp437);
  ASSERT_EQ(both.size(), 2u);
  EXPECT_EQ(both[0].first, 0u);
  EXPECT_EQ(both[1].first, 5u);
  EXPECT_EQ(OurMatches(text, U"CAF\u00c9|x", TextEncoding::Cp437).size(), 1u);
  EXPECT_EQ(OurMatches(text, U"caf[\u00e9]", TextEncoding::Cp437).size(), 2u);
  // A character a CP437 file cannot hold matches nothing there.
  EXPECT_EQ(OurMatches(text, U"caf(\u20ac|\u00e9)", TextEncoding::Cp437).size(), 2u);
  EXPECT_EQ(OurMatches(text, U"caf\u20ac?\u00e9", TextEncoding::Cp437).size(), 2u);
  EXPECT_EQ(OurMatches(text, U"caf\u20ac", TextEncoding::Cp437).size(), 0u);
}

TEST(RegexSearch, MatchesAndAnchorsAtTheBlockSteps) {
  // Lines placed so that a match, a line start and a false line start (a
  // name inside a line) fall on each side of the first block step.
  for (const int64_t shift : {-6, -3, -1, 0, 1, 2}) {
    std::string text;
    while (text.size() < kScanBlockBytes - 200) {
      text += "filler text of the first block, nothing to find\n";
    }
    text.resize(static_cast<size_t>(static_cast<int64_t>(kScanBlockBytes) + shift) - 1, '.');
    const uint64_t xjan = text.size() - 3;
    text += "\nJan errno\nxJan\n";
    const uint64_t jan = xjan + 4;
    while (text.size() < 2 * kScanBlockBytes + 100) {
      text += "filler text of the second block, nothing to find\n";
    }
    StringSource source(text, TextEncoding::Utf8);
    const FindPattern anchored = *FindPattern::Make(U"^Jan", TextEncoding::Utf8);
    const FindPattern alternation = *FindPattern::Make(U"err(or|no)", TextEncoding::Utf8);
    const FindPattern named = *FindPattern::Make(U"[a-z]Jan$", TextEncoding::Utf8);
    EXPECT_EQ(FindForward(source, anchored, 0, nullptr).at, jan) << shift;
    EXPECT_EQ(FindForward(source, anchored, jan + 1, nullptr).end, ScanEnd::NotFound);
    EXPECT_EQ(FindForward(source, alternation, 0, nullptr).at, jan + 4) << shift;
    EXPECT_EQ(FindForward(source, named, 0, nullptr).at, jan + 10) << shift;
    EXPECT_EQ(FindBackward(source, anchored, text.size(), nullptr).at, jan) << shift;
    EXPECT_EQ(FindBackward(source, alternation, text.size(), nullptr).length, 5u);
    EXPECT_EQ(FindBackward(source, anchored, jan, nullptr).end, ScanEnd::NotFound);
  }
}

TEST(RegexSearch, ABacktrackersNightmareTakesLinearTime) {
  // (a+)+b and (a|aa)*c against long runs of a without a b or c: a
  // backtracking engine tries every way of splitting each run.
  std::string text;
  while (text.size() < 256 * 1024) {
    text += std::string(60, 'a') + "\n";
  }
  StringSource source(text, TextEncoding::Utf8);
  for (const std::u32string_view pattern : {U"(a+)+b", U"(a|aa)*c", U"(a*)*(x|y)+"}) {
    const auto start = std::chrono::steady_clock::now();
    const SearchResult r =
        FindForward(source, *FindPattern::Make(pattern, TextEncoding::Utf8), 0, nullptr);
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(r.end, ScanEnd::NotFound);
    EXPECT_LT(took, std::chrono::milliseconds(100));
  }
}

TEST(RegexSearch, APatternThatIsNoExpressionSaysWhy) {
  struct Case {
    std::u32string_view pattern;
    std::string_view why;
  };
  const Case cases[] = {
      {U"err(or", "missing )"},
      {U"[abc", "missing ]"},
      {U"(a)\\1", "back-references are not supported"},
      {U"a\\", "trailing backslash"},
      {U"[[:vowel:]]", "unknown class [:vowel:]"},
      {U"[z-a]", "invalid range in [ ]"},
      {U"a{2000}", "repeat count too large"},
      {U"\\d+", "unknown escape \\d"},
  };
  for (const Case& c : cases) {
    const std::expected<FindPattern, std::string> p =
        FindPattern::Make(c.pattern, TextEncoding::Utf8);
    ASSERT_FALSE(p.has_value());
    EXPECT_EQ(p.error(), c.why);
  }
}

}  // namespace
}  // namespace corv::testing
