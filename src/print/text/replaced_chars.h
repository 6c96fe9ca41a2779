// The characters behind the replacement bytes of a UTF-8 file's text: the
// decoding step keeps them in the file's order, and a page printer's
// rendering draws each in place of the replacement byte it stands behind,
// taking them in the same order (and passing over those of text that is
// formatted but not printed). The printer byte stream is not changed.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/text/utf8_text.h"

namespace corv {

class ReplacedChars {
 public:
  void Append(std::span<const char32_t> chars) { chars_.insert(chars_.end(), chars.begin(), chars.end()); }
  // The character behind the next replacement byte; the replacement itself
  // when none is kept (text that was not decoded from UTF-8).
  char32_t Take() {
    if (next_ == chars_.size()) {
      return kReplacementChar;
    }
    const char32_t c = chars_[next_];
    Advance(1);
    return c;
  }
  // The replacement bytes among `text`, which will not be printed.
  void Pass(std::span<const uint8_t> text) {
    if (Kept() == 0) {
      return;
    }
    const auto n = static_cast<size_t>(std::count(text.begin(), text.end(), kReplacementCp437));
    Advance(std::min(n, Kept()));
  }
  // A new file: what is left belongs to text that was never printed.
  void Clear() {
    chars_.clear();
    next_ = 0;
  }
  size_t Kept() const { return chars_.size() - next_; }
  // The characters kept, the next one first.
  std::span<const char32_t> Ahead() const {
    return std::span<const char32_t>(chars_).subspan(next_);
  }

 private:
  // Past `n` of the characters kept (n <= Kept()).
  void Advance(size_t n) {
    next_ += n;
    if (next_ == chars_.size()) {
      Clear();
    } else if (next_ >= kCompactAt && next_ * 2 >= chars_.size()) {
      chars_.erase(chars_.begin(), chars_.begin() + static_cast<ptrdiff_t>(next_));
      next_ = 0;
    }
  }

  static constexpr size_t kCompactAt = 4096;
  std::vector<char32_t> chars_;
  size_t next_ = 0;
};

}  // namespace corv
