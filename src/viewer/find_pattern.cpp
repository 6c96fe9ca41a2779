// Plain texts and expressions, found in a block of text.
#include "viewer/find_pattern.h"

#include <re2/re2.h>

#include <algorithm>
#include <cstring>

#include "viewer/ere_translate.h"
#include "viewer/match_scan.h"

namespace corv {
namespace {

// An expression's match may run this far past a block's end inside a line
// longer than the block.
constexpr size_t kLongLineReach = 4096;
// The engine's memory for its state machine.
constexpr int64_t kEngineMemory = int64_t{64} << 20;
// Looking for the required characters first pays while they turn up
// rarely: after this many lines that held them but no match, at less than
// kRareBytes a line on average, the engine scans on alone.
constexpr int kCommonAfterMisses = 32;
// Tested in FindIn as bytes passed divided by misses: 32 misses within 40000 bytes average 1250
// and hand the rest to the engine, while 32 within 96000 average 3000 and the scan goes on.
constexpr size_t kRareBytes = 2048;

std::string WhyNot(re2::RE2::ErrorCode code) {
  switch (code) {
    case re2::RE2::ErrorBadEscape: return "bad escape";
    case re2::RE2::ErrorBadCharClass: return "bad character class";
    case re2::RE2::ErrorBadCharRange: return "bad range in [ ]";
    case re2::RE2::ErrorMissingBracket: return "missing ]";
    case re2::RE2::ErrorMissingParen: return "unmatched ( or )";
    case re2::RE2::ErrorTrailingBackslash: return "trailing backslash";
    case re2::RE2::ErrorRepeatArgument: return "nothing to repeat";
    case re2::RE2::ErrorRepeatSize: return "repeat count too large";
    case re2::RE2::ErrorRepeatOp: return "bad repeat";
    case re2::RE2::ErrorPatternTooLarge: return "pattern too large";
    default: return "not a regular expression";
  }
}

}  // namespace

// Defaulted here and not in the header, where RE2 is only declared: the unique_ptr's destructor
// needs the complete type.
FindPattern::FindPattern(FindPattern&&) noexcept = default;
FindPattern& FindPattern::operator=(FindPattern&&) noexcept = default;
FindPattern::~FindPattern() = default;

// Sets either plain_ or regex_, and the other methods choose their path by plain_. An expression
// can be refused twice, by the translation with its own reason and then by the engine through
// WhyNot.
std::expected<FindPattern, std::string> FindPattern::Make(std::u32string_view typed,
                                                          TextEncoding encoding) {
  FindPattern p;
  p.empty_ = typed.empty();
  if (!HasRegexOperators(typed)) {
    p.plain_.emplace(typed, encoding);
    return p;
  }
  const std::expected<TranslatedPattern, std::string> translated =
      TranslateEre(typed, encoding, IgnoresCase(typed, encoding));
  if (!translated) {
    return std::unexpected(translated.error());
  }
  re2::RE2::Options options;
  // Latin-1 makes the engine take each byte as one character, which is what a CP437 text needs.
  options.set_encoding(encoding == TextEncoding::Utf8 ? re2::RE2::Options::EncodingUTF8
                                                      : re2::RE2::Options::EncodingLatin1);
  options.set_longest_match(true);  // the leftmost match, and of those the longest
  // FindIn may hand the engine many lines in one run; this keeps something like [^a]* from
  // matching across a line feed.
  options.set_never_nl(true);
  options.set_case_sensitive(true);  // letters are paired by the translation
  options.set_log_errors(false);
  options.set_max_mem(kEngineMemory);
  p.regex_ = std::make_unique<re2::RE2>(translated->engineSyntax, options);
  if (!p.regex_->ok()) {
    return std::unexpected(WhyNot(p.regex_->error_code()));
  }
  // A run of fewer than two characters is not looked for first; FindIn then gives the whole
  // stretch to the engine.
  if (translated->required.size() >= 2) {
    p.required_.emplace(translated->required, encoding);
  }
  return p;
}

bool FindPattern::Findable() const { return plain_ ? plain_->Findable() : true; }

// A plain text of 5 bytes needs 4 more past the block, for a match starting on its last byte. The
// max keeps a length of 0 from wrapping around.
size_t FindPattern::Reach() const {
  return plain_ ? std::max<size_t>(plain_->Length(), 1) - 1 : kLongLineReach;
}

// Moves on by at least one byte, so a loop over matches ends even when they are empty. Plain "aa"
// in "aaa" is found at 0 and again at 1; an expression's match of 3 bytes at 10 continues at 13.
size_t FindPattern::After(const PatternMatch& m) const {
  return m.at + (plain_ ? 1 : std::max<size_t>(m.length, 1));
}

std::optional<PatternMatch> FindPattern::RunEngine(std::span<const uint8_t> text, size_t from,
                                                   size_t end) const {
  const re2::StringPiece all(reinterpret_cast<const char*>(text.data()), text.size());
  re2::StringPiece found;
  // The engine gets the whole text with two limits, not a cut-out piece, so ^ or a word's edge at
  // `from` still sees the byte before it. `found` points into that text, which makes the offset
  // below relative to its start.
  if (from > end || !regex_->Match(all, from, end, re2::RE2::UNANCHORED, &found, 1)) {
    return std::nullopt;
  }
  return PatternMatch{static_cast<size_t>(found.data() - all.data()), found.size()};
}

std::optional<PatternMatch> FindPattern::FindIn(std::span<const uint8_t> text, size_t from,
                                                size_t to) const {
  if (empty_ || !Findable() || from >= to) {
    return std::nullopt;
  }
  if (plain_) {
    const size_t length = plain_->Length();
    const size_t at =
        FindInBlock(*plain_, text.first(std::min(text.size(), to + length - 1)), from);
    if (at == kNoMatch || at >= to) {
      return std::nullopt;
    }
    return PatternMatch{at, length};
  }
  // The engine runs on past `to`, and its match is the leftmost. If that one starts at `to` or
  // later, none starts earlier and the answer is none.
  const auto within = [to](std::optional<PatternMatch> m) {
    return m && m->at < to ? m : std::nullopt;
  };
  if (!required_) {
    return within(RunEngine(text, from, text.size()));
  }
  // The lines that hold the required characters, each asked of the engine.
  int misses = 0;
  for (size_t pos = from; pos < to;) {
    const size_t hit = FindInBlock(*required_, text, pos);
    if (hit == kNoMatch) {
      return std::nullopt;
    }
    const auto* feed = static_cast<const uint8_t*>(
        hit > pos ? ::memrchr(text.data() + pos, '\n', hit - pos) : nullptr);
    // Without a feed between, the line began at or before `pos`, and the engine starts at `pos` so
    // that no match begins before `from`.
    const size_t lineStart = feed != nullptr ? static_cast<size_t>(feed - text.data()) + 1 : pos;
    // The line's start is compared, not the hit: required characters past `to` can belong to a
    // match that starts before it.
    if (lineStart >= to) {
      return std::nullopt;
    }
    const auto* end = static_cast<const uint8_t*>(
        std::memchr(text.data() + hit, '\n', text.size() - hit));
    const size_t lineEnd = end != nullptr ? static_cast<size_t>(end - text.data()) : text.size();
    if (const std::optional<PatternMatch> m = RunEngine(text, lineStart, lineEnd)) {
      return within(m);
    }
    // Steps over the feed. After a last line without one this is one past the text's end, so `pos`
    // is checked against `to` before it is used again.
    pos = lineEnd + 1;
    if (++misses >= kCommonAfterMisses && (pos - from) / static_cast<size_t>(misses) < kRareBytes &&
        pos < to) {
      return within(RunEngine(text, pos, text.size()));
    }
  }
  return std::nullopt;
}

// An expression is walked forward from `from` and its last match kept. The start matters: a{2} in
// "aaa" matches at 0 when begun at 0, but at 1 when begun at 1.
std::optional<PatternMatch> FindPattern::FindLastIn(std::span<const uint8_t> text, size_t from,
                                                    size_t to) const {
  if (empty_ || !Findable() || from >= to) {
    return std::nullopt;
  }
  if (plain_) {
    const size_t length = plain_->Length();
    const size_t end = std::min(text.size(), to + length - 1);
    const size_t at = FindLastInBlock(*plain_, text.subspan(from, end - from));
    if (at == kNoMatch) {
      return std::nullopt;
    }
    // The search saw only the part from `from` on, so its offset is shifted back to the whole
    // text.
    return PatternMatch{from + at, length};
  }
  std::optional<PatternMatch> last;
  for (std::optional<PatternMatch> m = FindIn(text, from, to); m;
       m = FindIn(text, After(*m), to)) {
    last = m;
  }
  return last;
}

}  // namespace corv
