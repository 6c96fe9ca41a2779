// The output sink of a real job: DOS handle writes to the printer device or
// the redirect file.
#pragma once

#include "platform/dos/dos.h"
#include "print/engine/printer_sink.h"

namespace corv {

class DosSink : public OutputSink {
 public:
  DosSink(Dos& dos, Handle handle) : dos_(dos), handle_(handle) {}
  DosResult<size_t> Write(std::span<const uint8_t> bytes) override {
    return dos_.Write(handle_, bytes);
  }

 private:
  Dos& dos_;
  Handle handle_;
};

}  // namespace corv
