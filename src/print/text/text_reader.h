// A text file read as the print engine's characters: the one decoding step
// between a file's reads and the formatter (and the inspection). A CP437
// file is passed through as it is; a UTF-8 file becomes one CP437 byte a
// character, so everything after this step counts characters.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <string_view>

#include "platform/dos/file_encoding.h"
#include "platform/text/utf8_text.h"
#include "platform/dos/dos_file.h"
#include "print/text/replaced_chars.h"

namespace corv {

// The CP437 characters of `head`, the first bytes of a file in `encoding`,
// into `out` (room for head.size() + kMaxSequenceBytes bytes); how many.
// A character that the end of `head` cuts is left out: it lies beyond.
size_t DecodeHead(TextEncoding encoding, std::span<const uint8_t> head, uint8_t* out);

// Reads an open file's text from where the file stands. A UTF-8 file is
// read in blocks of 256 KiB, each cut after its last whole character, and
// up to three blocks are read ahead of the one whose text is handed out:
// two threads of the reader's own decode them while the caller formats.
// The text and its order are those of decoding in line, which is what the
// reader does itself when the system gives no thread.
class TextReader {
 public:
  // `replaced`, when given, gets the characters behind the replacement
  // bytes of a UTF-8 file's text, in order, by the time the text is read.
  // `atFileStart` false: the file stands inside its text, at a character's
  // first byte (so nothing there is taken for a byte-order mark).
  TextReader(DosFile& file, TextEncoding encoding, ReplacedChars* replaced = nullptr,
             bool atFileStart = true);
  ~TextReader();
  TextReader(const TextReader&) = delete;
  TextReader& operator=(const TextReader&) = delete;

  TextEncoding encoding() const { return encoding_; }

  // Fills `into` from the front with the next characters: how many, 0 only
  // at the end of the file (or for an empty `into`).
  DosResult<size_t> Read(std::span<uint8_t> into);

  // A UTF-8 file's next characters where the reader keeps them, at most
  // `most` of them: valid until the reader is called again; empty only at
  // the end of the file. Spares the copy that Read makes.
  DosResult<std::span<const uint8_t>> ReadInPlace(size_t most);

  // The next text, at most `room.size()` bytes of it, with no copy of a
  // UTF-8 file's: where the reader keeps it (ReadInPlace) for a UTF-8 file,
  // read into `room` for a CP437 one. Empty only at the end of the file.
  DosResult<std::span<const uint8_t>> ReadText(std::span<uint8_t> room);

  // How many of the file's bytes stand behind the first `textBytes` bytes
  // of its text (for a UTF-8 file, in proportion within a block): what a
  // progress count over the file's size counts. Asked with rising counts
  // no further than the text read.
  uint64_t FileBytesBehind(uint64_t textBytes);

 private:
  class Decoding;
  // Reads the next block into the slot not being handed out and starts
  // decoding it (the end of the file starts the decoder's end).
  DosResult<void> Launch();
  // Makes text ready to hand out, unless the file's text has all been
  // handed out.
  DosResult<void> TextReady();
  // Up to `most` of the ready text, marked as handed out.
  std::span<const uint8_t> HandOut(size_t most);

  // A block's text handed out, and the file's bytes it came from.
  struct Handed {
    uint64_t textStart, textEnd, fileStart, fileEnd;
  };

  DosFile& file_;
  TextEncoding encoding_;
  ReplacedChars* replaced_;
  bool atFileStart_;
  std::deque<Handed> handed_;
  std::unique_ptr<Decoding> decoding_;
};

}  // namespace corv
