// The viewer's sliding window on its file.
#include "viewer/view_window.h"

#include <cstring>
#include <span>

namespace corv {

void ViewWindow::ViewReadChunk(size_t place, size_t length) {
  dataEnd.reset();
  size_t got = 0;
  const auto seek = dos_.Seek(file_, static_cast<int64_t>(bufferFileOffset + place), SeekFrom::Start);
  if (seek) {
    // A device or pipe may hand over less than asked while more follows.
    while (got < length) {
      const auto read = dos_.Read(file_, std::span<uint8_t>(ViewBuffer_.data() + place + got,
                                                          length - got));
      if (!read || *read == 0) {
        break;
      }
      got += *read;
    }
  }
  if (got < length) {
    dataEnd = place + got;
  }
}

void ViewWindow::LoadAt(uint64_t offset) {
  bufferFileOffset = offset;
  ViewReadChunk(0, kViewBufferBytes);
}

void ViewWindow::ShiftForward() {
  std::memcpy(ViewBuffer_.data(), ViewBuffer_.data() + kViewHalfBytes, kViewHalfBytes);
  bufferFileOffset += kViewHalfBytes;
  ViewReadChunk(kViewHalfBytes, kViewHalfBytes);
  bufferShifted = true;
}

void ViewWindow::ShiftBack() {
  std::memcpy(ViewBuffer_.data() + kViewHalfBytes, ViewBuffer_.data(), kViewHalfBytes);
  bufferFileOffset -= kViewHalfBytes;
  ViewReadChunk(0, kViewHalfBytes);
  bufferShifted = true;
}

void ViewWindow::Reach(uint64_t pos) {
  if (bufferFileOffset == kNothingLoaded || pos >= bufferFileOffset) {
    return;
  }
  // The window only ever moved forward over full halves, so everything
  // between `pos` and the buffer is in the file and the halves read back
  // in full: one load gives what the shifts back would have given.
  LoadAt(pos / kViewHalfBytes * kViewHalfBytes);
  bufferShifted = true;
}

std::span<const uint8_t> ViewWindow::Run(uint64_t pos) {
  Reach(pos);
  for (;;) {
    const uint64_t index = pos - bufferFileOffset;
    const size_t valid = dataEnd.value_or(kViewBufferBytes);
    if (index < valid) {
      return std::span<const uint8_t>(ViewBuffer_.data() + index, valid - index);
    }
    if (dataEnd) {
      return {};
    }
    ShiftForward();
  }
}

std::optional<uint8_t> ViewWindow::NextChar(uint64_t& pos) {
  const std::span<const uint8_t> run = Run(pos);
  if (run.empty()) {
    return std::nullopt;
  }
  ++pos;
  return run.front();
}

std::optional<uint8_t> ViewWindow::PrevChar(uint64_t& pos) {
  Reach(pos);
  if (pos == 0) {
    return std::nullopt;
  }
  if (pos == bufferFileOffset) {
    ShiftBack();
  }
  --pos;
  return ViewBuffer_[pos - bufferFileOffset];
}

}  // namespace corv
