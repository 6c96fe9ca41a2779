// The viewer's sliding window on its file.
#include "viewer/view_window.h"

#include <cstring>
#include <span>


namespace corv {
namespace {
constexpr size_t kByteOrderMarkBytes = 3;
}  // namespace

void ViewWindow::ViewReadChunk(size_t place, size_t length) {
  dataEnd.reset();
  const size_t got =
      source_.ReadAt(bufferFileOffset + place, std::span<uint8_t>(ViewBuffer_.data() + place, length));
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
  Reach(pos);
  for (;;) {
    const uint64_t index = pos - bufferFileOffset;
    if (dataEnd && index >= *dataEnd) {
      return std::nullopt;
    }
    if (index < kViewBufferBytes) {
      const uint8_t byte = ViewBuffer_[index];
      lackedChar = 0;
      if (encoding == TextEncoding::Cp437 || byte < 0x80) {
        ++pos;
        return byte;
      }
      if (pos == 0 && StartsWithByteOrderMark()) {
        pos = kByteOrderMarkBytes;
        continue;
      }
      if (const std::optional<uint8_t> ch = NextUtf8(pos, static_cast<size_t>(index))) {
        return ch;
      }
    }
    ShiftForward();
  }
}

bool ViewWindow::StartsWithByteOrderMark() const {
  const size_t end = dataEnd.value_or(kViewBufferBytes);
  if (bufferFileOffset != 0 || end < kByteOrderMarkBytes) {
    return false;
  }
  const Utf8Char ch = DecodeUtf8Char(std::span<const uint8_t>(ViewBuffer_.data(), end));
  return ch.kind == Utf8Char::Kind::Complete && ch.codePoint == kByteOrderMark;
}

std::optional<uint8_t> ViewWindow::NextUtf8(uint64_t& pos, size_t index) {
  const size_t end = dataEnd.value_or(kViewBufferBytes);
  const Utf8Char ch =
      DecodeUtf8Char(std::span<const uint8_t>(ViewBuffer_.data() + index, end - index));
  if (ch.kind == Utf8Char::Kind::Cut && !dataEnd) {
    return std::nullopt;  // the rest of it is in the next half
  }
  // Cut by the end of the file: the rest is one replacement.
  pos += ch.kind == Utf8Char::Kind::Cut ? end - index : ch.length;
  if (ch.kind != Utf8Char::Kind::Complete) {
    return kReplacementCp437;
  }
  const uint8_t cp437 = Cp437ForScreenChar(ch.codePoint);
  if (cp437 == kReplacementCp437 && ch.codePoint != kReplacementChar) {
    lackedChar = ch.codePoint;
  }
  return cp437;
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
  const uint8_t byte = ViewBuffer_[pos - bufferFileOffset];
  if (encoding == TextEncoding::Cp437 || byte < 0x80) {
    return byte;
  }
  return PrevUtf8(pos);
}

std::optional<uint8_t> ViewWindow::PrevUtf8(uint64_t& pos) {
  const auto isFollowByte = [this](size_t i) { return (ViewBuffer_[i] & 0xC0) == 0x80; };
  size_t index = static_cast<size_t>(pos - bufferFileOffset);
  // Only following bytes from here to the buffer's start, fewer than a
  // character can hold: its first byte may be in the half before.
  if (bufferFileOffset != 0 && index < kMaxSequenceBytes - 1) {
    bool allFollow = true;
    for (size_t i = 0; i <= index && allFollow; ++i) {
      allFollow = isFollowByte(i);
    }
    if (allFollow) {
      ShiftBack();
      index += kViewHalfBytes;
    }
  }
  const std::span<const uint8_t> bytes(ViewBuffer_.data(), dataEnd.value_or(kViewBufferBytes));
  const size_t start = Utf8CharStart(bytes, index);
  pos = bufferFileOffset + start;
  if (pos == 0 && StartsWithByteOrderMark()) {
    return std::nullopt;  // the start of the text
  }
  const Utf8Char ch = DecodeUtf8Char(bytes.subspan(start));
  return ch.kind == Utf8Char::Kind::Complete ? Cp437ForScreenChar(ch.codePoint)
                                             : kReplacementCp437;
}

}  // namespace corv
