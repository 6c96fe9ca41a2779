// The viewer's window on its file: 9,216 bytes of it in `ViewBuffer`, slid
// through the file in steps of half its size. Positions are file offsets
// (64 bits, so a file past 4 GiB views to its last byte); the window maps
// them to its bytes, and a shift changes only which bytes it holds, so a
// position keeps naming the same byte of the file across every shift.
//
// A UTF-8 file is read a character at a time: each comes as its CP437
// byte, and a position is always a character's first byte. A character
// never splits across a step: moving forward over the buffer's end shifts
// before the character is decoded, moving back finds its first byte in the
// half before when the buffer starts inside it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "platform/text/utf8_text.h"
#include "viewer/text_source.h"

namespace corv {

inline constexpr size_t kViewBufferBytes = 9216;
inline constexpr size_t kViewHalfBytes = kViewBufferBytes / 2;  // 4,608
// `bufferFileOffset` before anything is loaded.
inline constexpr uint64_t kNothingLoaded = UINT64_MAX;

class ViewWindow {
 public:
  explicit ViewWindow(TextSource& source) : source_(source) {}

  // The byte at `pos`, and `pos` one on; nothing at the end of the data.
  // Past the buffer's end the window shifts forward by a half (when the
  // last read filled it); before the buffer's start it shifts back.
  std::optional<uint8_t> NextChar(uint64_t& pos);
  // The bytes from `pos` to the end of what the buffer holds, as they are
  // in the file (a UTF-8 file's undecoded), shifting forward as NextChar
  // does; empty at the end of the data.
  std::span<const uint8_t> Run(uint64_t pos);
  // `pos` one back, and the byte there; nothing at the start of the file.
  // At the buffer's start the window shifts back by a half.
  std::optional<uint8_t> PrevChar(uint64_t& pos);

  // Loads the 9,216 bytes from `offset` (a multiple of 4,608).
  void LoadAt(uint64_t offset);
  // Makes sure `pos` lies in the buffer: a position left behind when a scan
  // ran the window forward (a line longer than the window) brings the
  // window back to it, exactly where shifting back half by half would.
  void Reach(uint64_t pos);

  uint64_t bufferFileOffset = kNothingLoaded;
  // One past the last valid byte of the buffer when the last read came up
  // short; none when it filled what it was asked for.
  std::optional<size_t> dataEnd;
  bool bufferShifted = false;  // the window moved since the last paint
  // How the file's text reads (its first 9,216 bytes decide).
  TextEncoding encoding = TextEncoding::Cp437;
  // The character behind the last replacement NextChar gave for a UTF-8
  // character that CP437 lacks; 0 after any other character.
  char32_t lackedChar = 0;

  const std::array<uint8_t, kViewBufferBytes>& ViewBuffer() const { return ViewBuffer_; }
  TextSource& source() { return source_; }
  // A scratch view of the buffer for a caller that reloads the window
  // afterwards (the fast End reads the file's tail through it).
  std::array<uint8_t, kViewBufferBytes>& Scratch() { return ViewBuffer_; }

 private:
  // Reads `length` bytes of the file at bufferFileOffset + place into the
  // buffer at `place`; a failed read counts as none.
  void ViewReadChunk(size_t place, size_t length);
  void ShiftForward();
  void ShiftBack();
  // The file starts with a byte-order mark (the buffer holds its start).
  bool StartsWithByteOrderMark() const;
  // The UTF-8 character at buffer index `index` (not ASCII), and `pos` past
  // it; nothing when it runs on past the full buffer (shift, then again).
  std::optional<uint8_t> NextUtf8(uint64_t& pos, size_t index);
  // The UTF-8 character whose last byte is at `pos` (not ASCII), and `pos`
  // at its first byte.
  std::optional<uint8_t> PrevUtf8(uint64_t& pos);

  TextSource& source_;
  std::array<uint8_t, kViewBufferBytes> ViewBuffer_{};
};

}  // namespace corv
