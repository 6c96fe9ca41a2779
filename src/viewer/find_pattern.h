// What / and ? look for. A pattern with no operator characters is a plain
// text, found by the vector scan (search_pattern.h, match_scan.h); any
// other is an extended regular expression (ere_translate.h), run by RE2,
// whose time grows with the text and never with the pattern's shape, so
// no expression can hold the viewer up. The case is ignored the same way
// for both: unless the pattern holds a capital letter. A match never runs
// over a line feed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "viewer/search_pattern.h"

namespace re2 {
class RE2;
}

namespace corv {

struct PatternMatch {
  size_t at = 0;
  size_t length = 0;  // 0 for an expression that matched nothing ("x*")
};

class FindPattern {
 public:
  // The typed pattern for a text in `encoding`, or why it is no expression
  // (a short reason: "missing )").
  static std::expected<FindPattern, std::string> Make(std::u32string_view typed,
                                                      TextEncoding encoding);
  FindPattern(FindPattern&&) noexcept;
  FindPattern& operator=(FindPattern&&) noexcept;
  ~FindPattern();

  bool Empty() const { return empty_; }
  // False when nothing in the text can match (a plain text with a
  // character the text cannot hold).
  bool Findable() const;
  bool IsPlain() const { return plain_.has_value(); }
  // Bytes a scan's block holds past the places it looks at, so a match
  // that starts in the block lies whole in it (a plain text's length less
  // one; a long line's part for an expression).
  size_t Reach() const;

  // The first match that starts in [from, to) of `text`; the bytes around
  // are its context (a line start, a word's edge), and it may run on past
  // `to`. An expression's matches come one after another, leftmost and
  // longest; a plain text's may overlap.
  std::optional<PatternMatch> FindIn(std::span<const uint8_t> text, size_t from, size_t to) const;
  // The last match that starts in [from, to), `from` being a line's start
  // (where matching one after another begins).
  std::optional<PatternMatch> FindLastIn(std::span<const uint8_t> text, size_t from,
                                         size_t to) const;
  // Where the match after `m` may start (past it, a whole match further
  // for an expression).
  size_t After(const PatternMatch& m) const;

 private:
  FindPattern() = default;
  std::optional<PatternMatch> RunEngine(std::span<const uint8_t> text, size_t from,
                                        size_t end) const;

  bool empty_ = true;
  std::optional<SearchPattern> plain_;
  std::unique_ptr<re2::RE2> regex_;
  // The characters every match of the expression holds, looked for first.
  std::optional<SearchPattern> required_;
};

}  // namespace corv
