// The decoding step of the print engine's reads.
#include "print/text_reader.h"

#include <cstring>

namespace corv {

size_t DecodeHead(TextEncoding encoding, std::span<const uint8_t> head, uint8_t* out) {
  if (encoding == TextEncoding::Cp437) {
    if (!head.empty()) {
      std::memcpy(out, head.data(), head.size());
    }
    return head.size();
  }
  Utf8Decoder decoder;
  return decoder.Decode(head, out);
}

DosResult<size_t> TextReader::Read(std::span<uint8_t> into) {
  if (encoding_ == TextEncoding::Cp437) {
    return file_.Read(into);
  }
  const size_t want = into.size() - kMaxSequenceBytes;
  if (rawCapacity_ < want) {
    raw_ = AllocatePageBytes(want);
    rawCapacity_ = want;
  }
  while (!ended_) {
    const DosResult<size_t> got = file_.Read(std::span<uint8_t>(raw_.get(), want));
    if (!got) {
      return Fail(got.error());
    }
    if (*got == 0) {
      ended_ = true;
      return decoder_.Finish(into.data());
    }
    // Bytes that only begin a character, or the byte-order mark alone,
    // give nothing yet: the next read goes on with them.
    if (const size_t n = decoder_.Decode(std::span<const uint8_t>(raw_.get(), *got), into.data());
        n != 0) {
      return n;
    }
  }
  return 0;
}

}  // namespace corv
