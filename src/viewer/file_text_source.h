// The viewed file as a text source (text_source.h) for the search and go to:
// read through DOS by offset, apart from the viewer's window.
#pragma once

#include "platform/dos/dos.h"
#include "viewer/text_source.h"

namespace corv {

// Reads up to into.size() bytes of `file` from `offset`: fewer only at the
// file's end or when a read fails.
size_t ReadFileAt(Dos& dos, Handle file, uint64_t offset, std::span<uint8_t> into);

class FileTextSource : public TextSource {
 public:
  FileTextSource(Dos& dos, Handle file, TextEncoding encoding)
      : dos_(dos), file_(file), encoding_(encoding) {}

  TextEncoding Encoding() const override { return encoding_; }
  // The file read, and another to read in its place (the file a followed
  // name has after a rotation).
  Handle File() const { return file_; }
  void Use(Handle file) { file_ = file; }
  uint64_t Size() override;
  size_t ReadAt(uint64_t offset, std::span<uint8_t> into) override;

 private:
  Dos& dos_;
  Handle file_;
  TextEncoding encoding_;
};

}  // namespace corv
