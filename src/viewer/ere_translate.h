// A typed extended regular expression (the POSIX form: . [ ] ( ) * + ? { }
// | ^ $ and backslash escapes) as the regular-expression engine reads it,
// in the text's own encoding: a UTF-8 text's characters as UTF-8, a CP437
// text's as their CP437 bytes. Letters match either form when the case is
// ignored, by the same letter pairs as a plain search (letter_case.h).
// In a UTF-8 text \w and the classes of letters ([:alpha:], [:alnum:],
// [:upper:], [:lower:]) take every script's letters; a word's edge (\b,
// \<, \>) is where ASCII letters, digits and _ meet anything else.
#pragma once

#include <expected>
#include <string>
#include <string_view>

#include "platform/text/utf8_text.h"

namespace corv {

struct TranslatedPattern {
  std::string engineSyntax;
  // Characters every match holds in a row (the longest such run outside
  // groups), empty when there is none; a scan for them finds the lines
  // that may match.
  std::u32string required;
};

// Whether `typed` holds a character the expression reads as an operator;
// without one the pattern is a plain text.
bool HasRegexOperators(std::u32string_view typed);

// Whether the case is ignored: no capital letter among the pattern's own
// characters (the letters of escapes such as \W do not count).
bool IgnoresCase(std::u32string_view typed, TextEncoding encoding);

// The expression for the engine, or why it is not one.
std::expected<TranslatedPattern, std::string> TranslateEre(std::u32string_view typed,
                                                           TextEncoding encoding,
                                                           bool ignoreCase);

}  // namespace corv
