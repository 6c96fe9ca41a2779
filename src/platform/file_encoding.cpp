// A file's encoding from its first bytes.
#include "platform/file_encoding.h"

#include <algorithm>
#include <array>

#include "platform/dos/dos.h"

namespace corv {

TextEncoding HeadTextEncoding(const Dos& dos, std::span<const uint8_t> head) {
  const bool whole = head.size() < kEncodingWindowBytes;
  return ChooseTextEncoding(dos.TextEncodingChoice(),
                            head.first(std::min(head.size(), kEncodingWindowBytes)), whole);
}

TextEncoding FileTextEncoding(Dos& dos, std::string_view dosName) {
  if (dos.TextEncodingChoice() == EncodingChoice::Cp437) {
    return TextEncoding::Cp437;
  }
  const DosResult<Handle> handle = dos.Open(dosName, OpenMode::Read);
  if (!handle) {
    return TextEncoding::Cp437;
  }
  // Closed on every way out.
  struct Closer {
    Dos& dos;
    Handle h;
    ~Closer() { (void)dos.Close(h); }
  } closer{dos, *handle};
  std::array<uint8_t, kEncodingWindowBytes> head;
  // A device or pipe may hand over less than asked while more follows.
  size_t got = 0;
  while (got < head.size()) {
    const DosResult<size_t> read = dos.Read(*handle, std::span<uint8_t>(head).subspan(got));
    if (!read) {
      return TextEncoding::Cp437;
    }
    if (*read == 0) {
      break;
    }
    got += *read;
  }
  return HeadTextEncoding(dos, std::span<const uint8_t>(head.data(), got));
}

}  // namespace corv
