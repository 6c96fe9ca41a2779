// The search pattern in the text's bytes.
#include "viewer/search_pattern.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "platform/text/cp437.h"
#include "viewer/letter_case.h"

namespace corv {
namespace {

// How often a byte turns up in ordinary text, roughly (in thousandths),
// so the scan tests the pattern's rarest bytes first.
int ByteFrequency(uint8_t b) {
  static constexpr std::string_view kSmallByUse = "etaoinshrdlcumwfgypbvkjxqz";
  if (b == ' ') {
    return 170;
  }
  if (b >= 'a' && b <= 'z') {
    const size_t rank = kSmallByUse.find(static_cast<char>(b));
    // Falls by 4 with each place in the list: 'e' gives 100, 't' 96 and 'z' 0. All 26 small
    // letters are in it, so the find cannot miss.
    return static_cast<int>(100 - rank * 4);
  }
  if (b >= 'A' && b <= 'Z') {
    return 3;
  }
  if (b == '\n' || b == '.' || b == ',') {
    return 15;
  }
  if (b >= '0' && b <= '9') {
    return 3;
  }
  if (b >= 0xC2 && b <= 0xD1) {
    return 8;  // the lead bytes of accented Latin, Greek and Cyrillic letters
  }
  if (b >= 0x80 && b <= 0xBF) {
    return 4;
  }
  return 1;
}

size_t EncodeUtf8(char32_t ch, std::array<uint8_t, kMaxSequenceBytes>& out) {
  std::string bytes;
  AppendUtf8(bytes, ch);
  const size_t n = std::min(bytes.size(), out.size());
  std::memcpy(out.data(), bytes.data(), n);
  return n;
}

}  // namespace

SearchPattern::SearchPattern(std::u32string_view typed, TextEncoding encoding) {
  // A pass of its own, since one capital anywhere makes the whole pattern case-exact, including
  // the characters before it.
  for (const char32_t ch : typed) {
    if (encoding == TextEncoding::Cp437 ? IsCapitalCp437(Cp437FromUnicode(ch).value_or(0))
                                        : IsCapital(ch)) {
      ignoreCase_ = false;
    }
  }
  for (const char32_t ch : typed) {
    Unit u;
    if (encoding == TextEncoding::Cp437) {
      const std::optional<uint8_t> byte = Cp437FromUnicode(ch);
      if (!byte) {
        // The unit is still added, with byte 0 in its place, so MatchesAt alone would not reject
        // the pattern; the block searches ask Findable() first.
        findable_ = false;
      }
      u.bytes[0] = byte.value_or(0);
      u.length = 1;
      u.other[0] = OtherCaseCp437(u.bytes[0]);
      u.twoForms = ignoreCase_ && u.other[0] != u.bytes[0];
    } else {
      u.length = static_cast<uint8_t>(EncodeUtf8(ch, u.bytes));
      const char32_t other = ignoreCase_ ? OtherCase(ch) : ch;
      if (other != ch) {
        std::array<uint8_t, kMaxSequenceBytes> otherBytes{};
        // A form of another length is dropped and only the typed one matches, because Length() and
        // the probe offsets need each unit to have one fixed size.
        if (EncodeUtf8(other, otherBytes) == u.length) {
          u.other = otherBytes;
          u.twoForms = true;
        }
      }
    }
    if (!u.twoForms) {
      // ChooseProbes reads both forms of each unit, so a single form is stored twice.
      u.other = u.bytes;
    }
    length_ += u.length;
    units_.push_back(u);
  }
  if (!units_.empty()) {
    ChooseProbes();
  }
}

// Ranks every byte of the pattern by how common it is in either form and keeps the two rarest. For
// "the" in small letters, 'h' scores 72 + 3 = 75, 't' 99 and 'e' 103, so the probes are offsets 1
// and 0. Needs at least one unit.
void SearchPattern::ChooseProbes() {
  struct Candidate {
    Probe probe;
    int frequency;
  };
  std::vector<Candidate> all;
  size_t offset = 0;
  for (const Unit& u : units_) {
    for (size_t i = 0; i < u.length; ++i, ++offset) {
      Candidate c{Probe{offset, {u.bytes[i], u.other[i]}}, ByteFrequency(u.bytes[i])};
      if (u.other[i] != u.bytes[i]) {
        c.frequency += ByteFrequency(u.other[i]);
      }
      all.push_back(c);
    }
  }
  // The rarest first; between equals the later byte (the first letter of a
  // word is often the most common one).
  std::stable_sort(all.begin(), all.end(), [](const Candidate& a, const Candidate& b) {
    return a.frequency < b.frequency ||
           (a.frequency == b.frequency && a.probe.offset > b.probe.offset);
  });
  probes_[0] = all[0].probe;
  // A pattern of one byte uses the same probe twice, so the second test agrees whenever the first
  // does.
  probes_[1] = all.size() > 1 ? all[1].probe : all[0].probe;
}

bool SearchPattern::MatchesAt(const uint8_t* text) const {
  for (const Unit& u : units_) {
    // Each unit must equal one form as a whole. The probes test single bytes and could agree on a
    // mix of the two forms, which is turned down here.
    if (std::memcmp(text, u.bytes.data(), u.length) != 0 &&
        (!u.twoForms || std::memcmp(text, u.other.data(), u.length) != 0)) {
      return false;
    }
    text += u.length;
  }
  return true;
}

}  // namespace corv
