// The typed expression in the engine's syntax.
#include "viewer/ere_translate.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <vector>

#include "platform/text/cp437.h"
#include "viewer/letter_case.h"

namespace corv {
namespace {

constexpr std::u32string_view kOperators = U"\\.[]()*+?{}|^$";
// Letter pairs lie below this (letter_case.h): a range's other forms are
// looked for up to here.
constexpr char32_t kLettersEnd = 0x500;
constexpr std::array<std::string_view, 12> kClassNames = {
    "alnum", "alpha", "blank", "cntrl", "digit", "graph",
    "lower", "print", "punct", "space", "upper", "xdigit"};

bool IsAsciiAlnum(char32_t c) {
  return (c >= U'0' && c <= U'9') || (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
}

std::unexpected<std::string> Bad(std::string why) { return std::unexpected(std::move(why)); }

// Builds the engine's text: characters in the engine's code space (Unicode
// for a UTF-8 text, bytes for a CP437 one).
class Writer {
 public:
  Writer(TextEncoding encoding, bool ignoreCase) : encoding_(encoding), ignoreCase_(ignoreCase) {}

  // A typed character in the engine's code space; nothing when the text
  // cannot hold it.
  std::optional<char32_t> Code(char32_t typed) const {
    if (encoding_ == TextEncoding::Utf8) {
      return typed;
    }
    const std::optional<uint8_t> byte = Cp437FromUnicode(typed);
    if (!byte) {
      return std::nullopt;
    }
    return *byte;
  }
  // The other letter form of a code, or the code itself.
  char32_t Other(char32_t code) const {
    if (!ignoreCase_) {
      return code;
    }
    if (encoding_ == TextEncoding::Cp437) {
      return OtherCaseCp437(static_cast<uint8_t>(code));
    }
    const char32_t other = OtherCase(code);
    std::string a, b;
    AppendUtf8(a, code);
    AppendUtf8(b, other);
    return a.size() == b.size() ? other : code;
  }
  char32_t Last() const { return encoding_ == TextEncoding::Utf8 ? 0x10FFFF : 0xFF; }

  void Code(std::string& out, char32_t code) const {
    if (IsAsciiAlnum(code)) {
      out += static_cast<char>(code);
      return;
    }
    std::array<char, 16> hex{};
    std::snprintf(hex.data(), hex.size(), "\\x{%X}", static_cast<unsigned>(code));
    out += hex.data();
  }
  // A literal character, either letter form when the case is ignored.
  void Literal(std::string& out, char32_t typed) const {
    const std::optional<char32_t> code = Code(typed);
    if (!code) {
      Never(out);
      return;
    }
    const char32_t other = Other(*code);
    if (other == *code) {
      Code(out, *code);
      return;
    }
    out += '[';
    Code(out, *code);
    Code(out, other);
    out += ']';
  }
  // What never matches: a class of no character.
  void Never(std::string& out) const {
    out += "[^";
    Code(out, 0);
    out += '-';
    Code(out, Last());
    out += ']';
  }

  bool IgnoreCase() const { return ignoreCase_; }

  // A named class inside brackets: in a UTF-8 text its letters are every
  // script's, as the host's tools read them there.
  std::string ClassText(std::string_view name) const {
    if (encoding_ == TextEncoding::Utf8) {
      if (name == "alpha") {
        return "\\pL";
      }
      if (name == "alnum") {
        return "\\pL\\pN";
      }
      if (name == "upper") {
        return "\\p{Lu}";
      }
      if (name == "lower") {
        return "\\p{Ll}";
      }
    }
    return "[:" + std::string(name) + ":]";
  }
  // \w, or \W when `negated`.
  std::string WordClass(bool negated) const {
    if (encoding_ == TextEncoding::Utf8) {
      return negated ? "[^\\pL\\pN_]" : "[\\pL\\pN_]";
    }
    return negated ? "\\W" : "\\w";
  }

 private:
  TextEncoding encoding_;
  bool ignoreCase_;
};

// A bracket expression from just after its '[': the engine's class, and
// the index after its ']'.
std::expected<size_t, std::string> Bracket(std::u32string_view s, size_t i, const Writer& w,
                                           std::string& out) {
  bool negate = false;
  if (i < s.size() && s[i] == U'^') {
    negate = true;
    ++i;
  }
  std::vector<std::pair<char32_t, char32_t>> ranges;
  std::vector<std::string> classes;
  for (bool first = true;; first = false) {
    if (i >= s.size()) {
      return Bad("missing ]");
    }
    const char32_t c = s[i];
    if (c == U']' && !first) {
      ++i;
      break;
    }
    if (c == U'[' && i + 1 < s.size() && s[i + 1] == U':') {
      const size_t end = s.find(U":]", i + 2);
      if (end == std::u32string_view::npos) {
        return Bad("missing :] after [:");
      }
      std::string name;
      for (const char32_t ch : s.substr(i + 2, end - i - 2)) {
        name += ch < 0x80 ? static_cast<char>(ch) : '?';
      }
      if (std::find(kClassNames.begin(), kClassNames.end(), name) == kClassNames.end()) {
        return Bad("unknown class [:" + name + ":]");
      }
      if (w.IgnoreCase() && (name == "upper" || name == "lower")) {
        classes.push_back("upper");
        classes.push_back("lower");
      } else {
        classes.push_back(name);
      }
      i = end + 2;
      continue;
    }
    char32_t lo = c, hi = c;
    ++i;
    if (i + 1 < s.size() && s[i] == U'-' && s[i + 1] != U']') {
      hi = s[i + 1];
      i += 2;
    }
    const std::optional<char32_t> clo = w.Code(lo), chi = w.Code(hi);
    if (lo == hi) {
      if (clo) {
        ranges.emplace_back(*clo, *clo);
      }
      continue;
    }
    if (!clo || !chi || *chi < *clo) {
      return Bad("invalid range in [ ]");
    }
    ranges.emplace_back(*clo, *chi);
  }
  if (w.IgnoreCase()) {
    const size_t given = ranges.size();
    for (size_t r = 0; r < given; ++r) {
      const auto [lo, hi] = ranges[r];
      for (char32_t code = lo; code <= hi && code < kLettersEnd; ++code) {
        const char32_t other = w.Other(code);
        if (other != code) {
          ranges.emplace_back(other, other);
        }
      }
    }
  }
  if (ranges.empty() && classes.empty()) {
    // Only characters the text cannot hold.
    if (negate) {
      out += ".";  // any character (never a line feed)
    } else {
      w.Never(out);
    }
    return i;
  }
  out += negate ? "[^" : "[";
  for (const std::string& name : classes) {
    out += w.ClassText(name);
  }
  for (const auto& [lo, hi] : ranges) {
    w.Code(out, lo);
    if (hi != lo) {
      out += '-';
      w.Code(out, hi);
    }
  }
  out += ']';
  return i;
}

// An interval "{m}", "{m,}", "{m,n}" or "{,n}" at `i`: the engine's form
// and the index after it; nothing when the brace starts none (it is then
// a plain brace).
struct Interval {
  std::string text;
  size_t next;
  bool optional;  // it allows no repeat at all
};
std::optional<Interval> IntervalAt(std::u32string_view s, size_t i) {
  size_t j = i + 1;
  std::string low, high;
  while (j < s.size() && s[j] >= U'0' && s[j] <= U'9') {
    low += static_cast<char>(s[j++]);
  }
  bool comma = false;
  if (j < s.size() && s[j] == U',') {
    comma = true;
    ++j;
    while (j < s.size() && s[j] >= U'0' && s[j] <= U'9') {
      high += static_cast<char>(s[j++]);
    }
  }
  if (j >= s.size() || s[j] != U'}' || (low.empty() && high.empty())) {
    return std::nullopt;
  }
  const std::string min = low.empty() ? "0" : low;
  std::string text = "{" + min;
  if (comma) {
    text += "," + high;
  }
  text += "}";
  return Interval{text, j + 1, std::stoul(min) == 0};
}

// The longest run of literal characters outside groups.
class RequiredRun {
 public:
  void Add(char32_t c) {
    run_ += c;
    lastIsLiteral_ = true;
  }
  // A repeat operator after the last atom: an optional repeat takes a
  // literal out of the run; either way the run ends there.
  void Repeat(bool optional) {
    if (lastIsLiteral_ && optional) {
      run_.pop_back();
    }
    Close();
  }
  void Close() {
    if (run_.size() > best_.size()) {
      best_ = run_;
    }
    run_.clear();
    lastIsLiteral_ = false;
  }
  std::u32string Best() {
    Close();
    return best_;
  }

 private:
  std::u32string run_, best_;
  bool lastIsLiteral_ = false;
};

}  // namespace

bool HasRegexOperators(std::u32string_view typed) {
  return typed.find_first_of(kOperators) != std::u32string_view::npos;
}

bool IgnoresCase(std::u32string_view typed, TextEncoding encoding) {
  for (size_t i = 0; i < typed.size(); ++i) {
    if (typed[i] == U'\\') {
      ++i;
      continue;
    }
    const char32_t ch = typed[i];
    if (encoding == TextEncoding::Cp437 ? IsCapitalCp437(Cp437FromUnicode(ch).value_or(0))
                                        : IsCapital(ch)) {
      return false;
    }
  }
  return true;
}

std::expected<TranslatedPattern, std::string> TranslateEre(std::u32string_view s,
                                                           TextEncoding encoding,
                                                           bool ignoreCase) {
  const Writer w(encoding, ignoreCase);
  // ^ and $ at every line's ends.
  std::string out = "(?m)";
  RequiredRun required;
  std::vector<size_t> groupStarts;  // where each open group's text begins in `out`
  bool alternatives = false;        // a | outside groups
  // Where the last atom's text begins, while a repeat may follow it; and
  // whether a repeat already did (the next one repeats the repeated atom).
  std::optional<size_t> atom;
  bool repeated = false;
  const auto depth = [&] { return groupStarts.size(); };
  // A repeat operator's text after the last atom.
  const auto repeat = [&](std::string_view op, bool optional) {
    if (repeated) {
      out.insert(*atom, "(?:");
      out += ')';
    }
    out += op;
    repeated = true;
    required.Repeat(optional);
  };
  const auto startAtom = [&] {
    atom = out.size();
    repeated = false;
  };
  const auto noAtom = [&] {
    atom.reset();
    repeated = false;
  };
  for (size_t i = 0; i < s.size();) {
    const char32_t c = s[i];
    // A character as itself.
    const auto literal = [&](char32_t ch) {
      startAtom();
      w.Literal(out, ch);
      if (depth() == 0) {
        required.Add(ch);
      } else {
        required.Close();
      }
    };
    switch (c) {
      case U'\\': {
        if (i + 1 >= s.size()) {
          return Bad("trailing backslash");
        }
        const char32_t d = s[i + 1];
        i += 2;
        if (d == U'w' || d == U'W') {
          startAtom();
          out += w.WordClass(d == U'W');
          required.Close();
        } else if (d == U's' || d == U'S') {
          startAtom();
          out += d == U's' ? "\\s" : "\\S";
          required.Close();
        } else if (d == U'b' || d == U'B' || d == U'<' || d == U'>') {
          noAtom();
          out += d == U'B' ? "\\B" : "\\b";
          required.Close();
        } else if (d >= U'1' && d <= U'9') {
          return Bad("back-references are not supported");
        } else if (IsAsciiAlnum(d)) {
          return Bad(std::string("unknown escape \\") + static_cast<char>(d));
        } else {
          literal(d);
        }
        continue;
      }
      case U'[': {
        startAtom();
        const std::expected<size_t, std::string> next = Bracket(s, i + 1, w, out);
        if (!next) {
          return std::unexpected(next.error());
        }
        i = *next;
        required.Close();
        continue;
      }
      case U'.':
        startAtom();
        out += '.';
        required.Close();
        break;
      case U'(':
        groupStarts.push_back(out.size());
        out += '(';
        required.Close();
        noAtom();
        break;
      case U')':
        if (depth() == 0) {
          literal(c);  // an unmatched ) is itself
          break;
        }
        out += ')';
        atom = groupStarts.back();
        repeated = false;
        groupStarts.pop_back();
        required.Close();
        break;
      case U'|':
        out += '|';
        alternatives = alternatives || depth() == 0;
        required.Close();
        noAtom();
        break;
      case U'^':
      case U'$':
        out += static_cast<char>(c);
        required.Close();
        noAtom();
        break;
      case U'*':
      case U'+':
      case U'?':
        // With nothing before it to repeat, a repeat stands for nothing.
        if (atom) {
          repeat(std::string(1, static_cast<char>(c)), c != U'+');
        }
        break;
      case U'{': {
        const std::optional<Interval> interval = IntervalAt(s, i);
        if (!interval) {
          literal(c);
          break;
        }
        if (atom) {
          repeat(interval->text, interval->optional);
        }
        i = interval->next;
        continue;
      }
      default: literal(c); break;
    }
    ++i;
  }
  if (depth() > 0) {
    return Bad("missing )");
  }
  TranslatedPattern result{out, required.Best()};
  if (alternatives) {
    result.required.clear();
  }
  return result;
}

}  // namespace corv
