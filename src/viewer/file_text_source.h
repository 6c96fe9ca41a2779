// The viewed file as a text source (text_source.h) for the search and go to:
// read through DOS by offset, apart from the viewer's window. A scan looks
// at the file in place, through mapped windows of it, where the host maps
// it; once the file is found changed in size under the scan (written to,
// cut short) it is read instead, a read never failing where a mapped page
// past a new end would.
#pragma once

#include <optional>

#include "platform/dos/dos.h"
#include "platform/dos/mapped_window.h"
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
  // name has after a rotation), mapped afresh.
  Handle File() const { return file_; }
  void Use(Handle file) {
    window_.reset();
    mappedSize_.reset();
    readsOnly_ = false;
    file_ = file;
  }
  uint64_t Size() override;
  size_t ReadAt(uint64_t offset, std::span<uint8_t> into) override;
  std::span<const uint8_t> Look(uint64_t offset, size_t length,
                                std::vector<uint8_t>& scratch) override;

 private:
  // The bytes in place, when the file is mapped (or can be) there.
  std::optional<std::span<const uint8_t>> InPlace(uint64_t offset, size_t length);

  Dos& dos_;
  Handle file_;
  TextEncoding encoding_;
  std::optional<MappedWindow> window_;
  std::optional<uint64_t> mappedSize_;  // the file's size when the first window was mapped
  bool readsOnly_ = false;
};

}  // namespace corv
