// A text held in memory as a text source, counting its reads.
#pragma once

#include <algorithm>
#include <cstring>
#include <string>

#include "viewer/text_source.h"

namespace corv::testing {

// Serves byte ranges of an owned string, so searches and line seeks can run without a file.
class StringSource : public TextSource {
 public:
  StringSource(std::string text, TextEncoding encoding)
      : text_(std::move(text)), encoding_(encoding) {}
  TextEncoding Encoding() const override { return encoding_; }
  uint64_t Size() override { return text_.size(); }
  size_t ReadAt(uint64_t offset, std::span<uint8_t> into) override {
    // Reads at or past the end count too.
    ++reads;
    // Past the end the unsigned subtraction below would wrap.
    if (offset >= text_.size()) {
      return 0;
    }
    // Short near the end: offset 8 of 10 bytes with room for 4 gives 2.
    const size_t n = std::min<size_t>(into.size(), text_.size() - offset);
    std::memcpy(into.data(), text_.data() + offset, n);
    return n;
  }
  int reads = 0;

 private:
  std::string text_;
  TextEncoding encoding_;
};

}  // namespace corv::testing
