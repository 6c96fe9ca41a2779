// Reading the viewed file by offset.
#include "viewer/file_text_source.h"

#include <algorithm>

namespace corv {
namespace {

// A window maps this much of the file: many of a scan's blocks.
constexpr size_t kWindowBytes = size_t{8} << 20;

}  // namespace

uint64_t FileTextSource::Size() {
  const DosResult<uint64_t> end = dos_.Seek(file_, 0, SeekFrom::End);
  return end ? *end : 0;
}

size_t FileTextSource::ReadAt(uint64_t offset, std::span<uint8_t> into) {
  return ReadFileAt(dos_, file_, offset, into);
}

std::span<const uint8_t> FileTextSource::Look(uint64_t offset, size_t length,
                                              std::vector<uint8_t>& scratch) {
  if (const std::optional<std::span<const uint8_t>> bytes = InPlace(offset, length)) {
    return *bytes;
  }
  return TextSource::Look(offset, length, scratch);
}

std::optional<std::span<const uint8_t>> FileTextSource::InPlace(uint64_t offset, size_t length) {
  if (readsOnly_) {
    return std::nullopt;
  }
  // Every look makes sure the file still has the size the mapping saw.
  const uint64_t size = Size();
  if (mappedSize_ && size != *mappedSize_) {
    window_.reset();
    readsOnly_ = true;
    return std::nullopt;
  }
  if (offset >= size) {
    return std::span<const uint8_t>();
  }
  const uint64_t end = std::min<uint64_t>(offset + length, size);
  const auto covers = [&](const MappedWindow& w) {
    return offset >= w.Offset() && end <= w.Offset() + w.Bytes().size();
  };
  if (!window_ || !covers(*window_)) {
    // A scan going back maps the window that ends with the bytes asked.
    const bool back = window_ && offset < window_->Offset();
    // A window reaches the length of one more look past its stretch, so a
    // scan's looks, one block apart, each lie whole in some window and the
    // windows overlap by only a block's reach.
    const size_t bytes = kWindowBytes + length;
    const uint64_t start = back && end > bytes ? end - bytes : (back ? 0 : offset);
    window_.reset();
    window_ = dos_.MapForReading(file_, start, bytes);
    if (!window_ || !covers(*window_)) {
      window_.reset();
      readsOnly_ = true;
      return std::nullopt;
    }
    mappedSize_ = mappedSize_.value_or(size);
  }
  return window_->Bytes().subspan(static_cast<size_t>(offset - window_->Offset()),
                                  static_cast<size_t>(end - offset));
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
