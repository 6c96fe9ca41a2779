// Where the printer byte stream goes: a DOS handle in the program, memory
// in tests, a file or /dev/null in the benchmarks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/dos/dos_error.h"
#include "print/text/replaced_chars.h"

namespace corv {

class OutputSink {
 public:
  virtual ~OutputSink() = default;
  // Writes the bytes; the count written, fewer when the output is full.
  virtual DosResult<size_t> Write(std::span<const uint8_t> bytes) = 0;
  // Whether the sink is told where the pages end that end without a form
  // feed (a printer gets no byte for them; a rendering of the pages needs
  // them). Other sinks get each chunk's output in one write.
  virtual bool WantsPageEnds() const { return false; }
  // A page ends here, between the bytes written before and after.
  virtual void PageEnd() {}

  // Bytes that are not a file's text (the printer codes, the header block,
  // the carriage returns and form feeds between files).
  virtual DosResult<size_t> WriteOther(std::span<const uint8_t> bytes) { return Write(bytes); }
  // Where a sink that draws the characters behind a UTF-8 file's
  // replacement bytes keeps them; nullptr (the others): none are kept.
  virtual ReplacedChars* Replacements() { return nullptr; }
  // A file's text that was formatted and is not written (the pages before
  // a range, the rest of a file given up).
  virtual void TextDropped(std::span<const uint8_t> text) { (void)text; }
};

}  // namespace corv
