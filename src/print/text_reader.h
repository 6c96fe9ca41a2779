// A text file read as the print engine's characters: the one decoding step
// between a file's reads and the formatter (and the inspection). A CP437
// file is passed through as it is; a UTF-8 file becomes one CP437 byte a
// character, so everything after this step counts characters.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/file_encoding.h"
#include "platform/utf8_text.h"
#include "print/dos_file.h"
#include "print/page_bytes.h"

namespace corv {

// The CP437 characters of `head`, the first bytes of a file in `encoding`,
// into `out` (room for head.size() + kMaxSequenceBytes bytes); how many.
// A character that the end of `head` cuts is left out: it lies beyond.
size_t DecodeHead(TextEncoding encoding, std::span<const uint8_t> head, uint8_t* out);

// Reads an open file's text from where the file stands.
class TextReader {
 public:
  TextReader(DosFile& file, TextEncoding encoding) : file_(file), encoding_(encoding) {}

  TextEncoding encoding() const { return encoding_; }

  // Fills `into` from the front with the next characters: how many, 0 only
  // at the end of the file. `into` holds more than kMaxSequenceBytes bytes.
  DosResult<size_t> Read(std::span<uint8_t> into);

 private:
  DosFile& file_;
  TextEncoding encoding_;
  Utf8Decoder decoder_;
  PageBytes raw_;
  size_t rawCapacity_ = 0;
  bool ended_ = false;
};

}  // namespace corv
