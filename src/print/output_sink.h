// Where the printer byte stream goes: a DOS handle in the program, memory
// in tests, a file or /dev/null in the benchmarks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/dos/dos_error.h"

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
};

}  // namespace corv
