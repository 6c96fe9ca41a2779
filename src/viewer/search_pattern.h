// What the search looks for: the typed characters as the text holds them.
// In a CP437 text each character is its CP437 byte; in a UTF-8 text its
// UTF-8 bytes, so the file is searched without decoding it. Letters match
// either form unless the pattern holds a capital letter; each letter's
// other form takes as many bytes as it does (letter_case.h), so a match
// always has the pattern's length.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/text/utf8_text.h"

namespace corv {

class SearchPattern {
 public:
  // One character of the pattern: its bytes, and the bytes of its other
  // form when that matches too (the same length).
  struct Unit {
    std::array<uint8_t, kMaxSequenceBytes> bytes{};
    std::array<uint8_t, kMaxSequenceBytes> other{};
    uint8_t length = 0;
    bool twoForms = false;
  };

  // `typed`: the pattern's characters (Unicode); `encoding`: the text's.
  // A character that a CP437 text cannot hold makes a pattern that never
  // matches.
  SearchPattern(std::u32string_view typed, TextEncoding encoding);

  bool Empty() const { return units_.empty(); }
  // Bytes a match takes.
  size_t Length() const { return length_; }
  bool IgnoresCase() const { return ignoreCase_; }
  // False when the text cannot hold the pattern.
  bool Findable() const { return findable_; }
  // Whether the pattern matches at the front of `text` (at least Length() bytes).
  bool MatchesAt(const uint8_t* text) const;

  // The byte positions the scan tests first, and the values each may hold.
  struct Probe {
    size_t offset = 0;
    std::array<uint8_t, 2> values{};
  };
  const Probe& First() const { return probes_[0]; }
  const Probe& Second() const { return probes_[1]; }

 private:
  void ChooseProbes();

  std::vector<Unit> units_;
  size_t length_ = 0;
  bool ignoreCase_ = true;
  bool findable_ = true;
  std::array<Probe, 2> probes_{};
};

}  // namespace corv
