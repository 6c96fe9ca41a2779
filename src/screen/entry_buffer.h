// The buffer of one line entry, laid out as DOS's buffered-input record:
// byte 0 the maximum, byte 1 the result (`entryResult`), then the text,
// which an entry ends with a carriage return and a zero byte.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace corv {

class EntryBuffer {
 public:
  static constexpr uint8_t kAbandoned = 0xFF;

  explicit EntryBuffer(uint8_t maximum) : bytes_(maximum + 4u, 0) { bytes_[0] = maximum; }

  uint8_t maximum() const { return bytes_[0]; }
  // The number of characters entered, or kAbandoned after Esc or the right button.
  uint8_t entryResult() const { return bytes_[1]; }
  bool Abandoned() const { return entryResult() == kAbandoned; }
  // The characters up to the carriage return.
  std::string_view Text() const {
    const auto* start = reinterpret_cast<const char*>(bytes_.data() + 2);
    size_t n = 0;
    while (2 + n < bytes_.size() && bytes_[2 + n] != 13 && bytes_[2 + n] != 0) {
      ++n;
    }
    return std::string_view(start, n);
  }
  // An entry that also takes characters CP437 lacks (Key::typed): each is
  // kept beside the replacement byte that stands for it in the text.
  void TakeTypedChars() { typed_.assign(maximum(), 0); }
  bool TakesTypedChars() const { return !typed_.empty(); }
  void SetTyped(size_t index, char32_t ch) {
    if (index < typed_.size()) {
      typed_[index] = ch;
    }
  }
  // The text as Unicode: CP437 characters as theirs, typed ones as typed.
  std::u32string Chars() const;

  // The whole record, maximum + 4 bytes.
  std::span<uint8_t> Bytes() { return bytes_; }
  std::span<const uint8_t> Bytes() const { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
  std::vector<char32_t> typed_;
};

}  // namespace corv
