// Reading the viewed file by offset.
#include "viewer/file_text_source.h"

namespace corv {

uint64_t FileTextSource::Size() {
  const DosResult<uint64_t> end = dos_.Seek(file_, 0, SeekFrom::End);
  return end ? *end : 0;
}

size_t FileTextSource::ReadAt(uint64_t offset, std::span<uint8_t> into) {
  return ReadFileAt(dos_, file_, offset, into);
}

size_t ReadFileAt(Dos& dos, Handle file, uint64_t offset, std::span<uint8_t> into) {
  if (!dos.Seek(file, static_cast<int64_t>(offset), SeekFrom::Start)) {
    return 0;
  }
  size_t got = 0;
  // A device or pipe may hand over less than asked while more follows.
  while (got < into.size()) {
    const DosResult<size_t> read = dos.Read(file, into.subspan(got));
    if (!read || *read == 0) {
      break;
    }
    got += *read;
  }
  return got;
}

}  // namespace corv
