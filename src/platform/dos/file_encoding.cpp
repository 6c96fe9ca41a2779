// A file's encoding from its first bytes.
#include "platform/dos/file_encoding.h"

#include <algorithm>
#include <array>

#include "platform/dos/dos.h"
#include "platform/dos/dos_file.h"

namespace corv {

TextEncoding HeadTextEncoding(const Dos& dos, std::span<const uint8_t> head) {
  const bool whole = head.size() < kEncodingWindowBytes;
  return ChooseTextEncoding(dos.TextEncodingChoice(),
                            head.first(std::min(head.size(), kEncodingWindowBytes)), whole);
}

namespace {

// The encoding from the first bytes read through `file` (from where it is).
TextEncoding HeadOfHandle(Dos& dos, Handle file) {
  std::array<uint8_t, kEncodingWindowBytes> head;
  // A device or pipe may hand over less than asked while more follows.
  size_t got = 0;
  while (got < head.size()) {
    const DosResult<size_t> read = dos.Read(file, std::span<uint8_t>(head).subspan(got));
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

}  // namespace

TextEncoding FileTextEncoding(Dos& dos, std::string_view dosName) {
  if (dos.TextEncodingChoice() == EncodingChoice::Cp437) {
    return TextEncoding::Cp437;
  }
  DosResult<DosFile> file = DosFile::Open(dos, dosName, OpenMode::Read);
  if (!file) {
    return TextEncoding::Cp437;
  }
  return HeadOfHandle(dos, file->handle());
}

TextEncoding FileTextEncoding(Dos& dos, Handle file, std::string_view dosName) {
  if (dos.TextEncodingChoice() == EncodingChoice::Cp437) {
    return TextEncoding::Cp437;
  }
  const DosResult<uint64_t> at = dos.Seek(file, 0, SeekFrom::Current);
  if (!at || !dos.Seek(file, 0, SeekFrom::Start)) {
    return FileTextEncoding(dos, dosName);
  }
  const TextEncoding encoding = HeadOfHandle(dos, file);
  (void)dos.Seek(file, static_cast<int64_t>(*at), SeekFrom::Start);
  return encoding;
}

}  // namespace corv
