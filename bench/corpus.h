// The benchmark corpora, generated with a fixed seed so every run formats
// the same bytes: English-like prose with tabs and blank lines, tab-indented
// code, very long lines without line feeds, CR LF text with form feeds, and
// UTF-8 prose in which about one word in nine has accented letters (one
// character in 33 is not ASCII, about as in French prose).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace corv::bench {

enum class Corpus : uint8_t { Prose, Code, LongLines, CrLfFormFeeds, Utf8Prose };

inline constexpr std::array<std::string_view, 5> kCorpusNames = {"prose", "code", "longlines",
                                                                 "crlf_ff", "utf8"};

class CorpusGenerator {
 public:
  CorpusGenerator(Corpus kind, uint64_t seed) : kind_(kind), state_(seed) {}

  // Appends whole lines until `out` holds at least `size` bytes.
  void Append(std::string& out, size_t size) {
    while (out.size() < size) {
      switch (kind_) {
        case Corpus::Prose:
        case Corpus::Utf8Prose: ProseLine(out, "\n"); break;
        case Corpus::Code: CodeLine(out); break;
        case Corpus::LongLines: LongLine(out); break;
        case Corpus::CrLfFormFeeds:
          ProseLine(out, "\r\n");
          if (++linesOnPage_ == 60) {
            out += '\f';
            linesOnPage_ = 0;
          }
          break;
      }
    }
  }

 private:
  static constexpr std::array<std::string_view, 64> kWords = {
      "the",    "of",      "and",     "to",      "a",       "in",     "that",    "is",
      "was",    "he",      "for",     "it",      "with",    "as",     "his",     "on",
      "be",     "at",      "by",      "had",     "not",     "are",    "but",     "from",
      "or",     "have",    "an",      "they",    "which",   "one",    "you",     "were",
      "her",    "all",     "she",     "there",   "would",   "their",  "we",      "him",
      "been",   "has",     "when",    "who",     "will",    "more",   "no",      "if",
      "printer", "margin", "page",    "paper",   "line",    "through", "between", "morning",
      "letter", "account", "several", "together", "question", "because", "nothing", "ordinary",
  };
  // Words of the UTF-8 corpus, each with a letter or more of two bytes
  // (and a dash of three), all starting with an ASCII letter.
  static constexpr std::array<std::string_view, 16> kAccentedWords = {
      "caf\xC3\xA9",   "na\xC3\xAFve",   "d\xC3\xA9j\xC3\xA0",    "fa\xC3\xA7" "ade",
      "se\xC3\xB1or",  "r\xC3\xB4le",    "cr\xC3\xA8me",      "br\xC3\xBBl\xC3\xA9" "e",
      "r\xC3\xA9sum\xC3\xA9", "gar\xC3\xA7on", "m\xC3\xBCller", "t\xC3\xAAte",
      "c\xC5\x93ur",   "stra\xC3\x9F" "e", "\xE2\x80\x94",     "b\xC3\xBCro",
  };
  static constexpr std::array<std::string_view, 16> kTokens = {
      "int",  "count", "=",     "0;",   "if",    "(x",   "<",     "limit)",
      "{",    "}",     "return", "buf[i];", "while", "next(&item);", "// note", "+=",
  };

  uint64_t Next() {  // splitmix64
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  size_t Below(size_t n) { return static_cast<size_t>(Next() % n); }

  void Word(std::string& out) {
    // Short words come far more often than long ones.
    size_t i = Below(kWords.size());
    if (Below(3) != 0) {
      i = Below(24);
    }
    std::string_view w = kWords[i];
    if (kind_ == Corpus::Utf8Prose && Below(9) == 0) {
      w = kAccentedWords[Below(kAccentedWords.size())];
    }
    if (startSentence_ && w[0] >= 'a' && w[0] <= 'z') {
      out += static_cast<char>(w[0] - 'a' + 'A');
      out.append(w.substr(1));
      startSentence_ = false;
    } else {
      out.append(w);
    }
    if (Below(14) == 0) {
      out += '.';
      startSentence_ = true;
    } else if (Below(10) == 0) {
      out += ',';
    }
  }

  void ProseLine(std::string& out, std::string_view lineEnd) {
    if (lineOfParagraph_ == 0) {
      paragraphLines_ = 3 + Below(8);
      if (Below(3) == 0) {
        out += '\t';
      }
    }
    size_t width = 58 + Below(20);
    size_t start = out.size();
    while (out.size() - start < width) {
      Word(out);
      out += ' ';
    }
    out.pop_back();
    out.append(lineEnd);
    if (++lineOfParagraph_ == paragraphLines_) {
      lineOfParagraph_ = 0;
      out.append(lineEnd);  // a blank line between paragraphs
      startSentence_ = true;
    }
  }

  void CodeLine(std::string& out) {
    size_t depth = Below(5);
    out.append(depth, '\t');
    size_t tokens = 2 + Below(8);
    for (size_t t = 0; t < tokens; ++t) {
      out.append(kTokens[Below(kTokens.size())]);
      out += ' ';
    }
    out.back() = '\n';
    if (Below(12) == 0) {
      out += '\n';
    }
  }

  // About 64 KiB of words with no line feed at all.
  void LongLine(std::string& out) {
    size_t start = out.size();
    while (out.size() - start < 65536) {
      Word(out);
      out += ' ';
    }
  }

  Corpus kind_;
  uint64_t state_;
  bool startSentence_ = true;
  size_t lineOfParagraph_ = 0;
  size_t paragraphLines_ = 0;
  int linesOnPage_ = 0;
};

inline std::string MakeCorpus(Corpus kind, size_t size, uint64_t seed = 1994) {
  std::string out;
  out.reserve(size + 70000);
  CorpusGenerator(kind, seed).Append(out, size);
  return out;
}

}  // namespace corv::bench
