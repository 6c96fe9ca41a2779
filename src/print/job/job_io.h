// How the print job moves bytes: the text file is read ahead in large
// blocks and handed to the formatter in chunks of 2,304 bytes, and the
// output is gathered into large writes. Both leave the bytes and the order
// of events the chunks see unchanged; they only spare the system calls of
// thousands of small reads and writes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>

#include "print/engine/growable_buffer.h"
#include "platform/dos/dos_file.h"
#include "print/engine/printer_sink.h"
#include "print/text/page_aligned.h"
#include "print/text/text_reader.h"

namespace corv {

// The job's chunk: each read asks for this many bytes.
inline constexpr size_t kInputChunkBytes = 2304;

// Reads a file's text in chunks of kInputChunkBytes from blocks read ahead.
class ChunkReader {
 public:
  static constexpr size_t kBlockBytes = kInputChunkBytes * 112;  // 252 KiB

  // Only a CP437 file is read into a block of the reader's own: a UTF-8
  // file's text is taken where its reader decoded it.
  explicit ChunkReader(TextReader& file)
      : file_(file),
        block_(file.encoding() == TextEncoding::Cp437 ? AllocatePageBytes(kBlockBytes) : nullptr) {}

  // The next chunk (empty at the end of the file), or the read's error.
  DosResult<std::span<const uint8_t>> Next() {
    if (at_ == filled_) {
      auto got = block_ ? file_.ReadText(std::span<uint8_t>(block_.get(), kBlockBytes))
                        : file_.ReadInPlace(kBlockBytes);
      CORV_RETURN_IF_FAILED(got);
      data_ = got->data();
      filled_ = got->size();
      at_ = 0;
    }
    const size_t n = std::min(kInputChunkBytes, filled_ - at_);
    std::span<const uint8_t> chunk(data_ + at_, n);
    at_ += n;
    return chunk;
  }

 private:
  TextReader& file_;
  PageBytes block_;  // null for a UTF-8 file
  const uint8_t* data_ = nullptr;  // the bytes of the chunks being handed out
  size_t filled_ = 0, at_ = 0;
};

// Gathers writes into one large write. A write that cannot be passed on
// reports the error and keeps what it holds, so writing again (the user's
// Continue) sends everything in order. A write the user cut short while
// the device was waited for (CutShort, from within that write) ends there:
// what the device had not taken of it, and the write being gathered, are
// given up, and that is no failure.
class BatchingSink : public OutputSink {
 public:
  static constexpr size_t kBatchBytes = size_t{256} << 10;

  explicit BatchingSink(OutputSink& device) : device_(device) {}

  DosResult<size_t> Write(std::span<const uint8_t> bytes) override {
    if (held_.size() + bytes.size() > kBatchBytes) {
      CORV_RETURN_IF_FAILED(Flush());
      if (std::exchange(givenUp_, false)) {
        return bytes.size();
      }
    }
    if (bytes.size() >= kBatchBytes) {
      auto sent = device_.Write(bytes);
      return WasCut() ? DosResult<size_t>(bytes.size()) : sent;
    }
    held_.Append(bytes.data(), bytes.size());
    return bytes.size();
  }

  // Passes on all that is held.
  DosResult<void> Flush() {
    givenUp_ = false;
    while (!held_.empty()) {
      auto sent = device_.Write(std::span<const uint8_t>(held_.data(), held_.size()));
      if (WasCut()) {
        givenUp_ = true;
        return {};
      }
      CORV_RETURN_IF_FAILED(sent);
      if (*sent == 0) {
        return Fail(DosError::WriteFault);
      }
      held_.DropFront(*sent);
    }
    return {};
  }
  // Forgets what is held (the user gave the job up).
  void Drop() { held_.Clear(); }
  // The device write under way is to end here (the user stopped the job
  // while it waited for the device).
  void CutShort() { cut_ = true; }

 private:
  // Whether the write just made was cut short; what is held goes with it.
  bool WasCut() {
    if (!std::exchange(cut_, false)) {
      return false;
    }
    held_.Clear();
    return true;
  }

  OutputSink& device_;
  ByteBuffer held_;
  bool cut_ = false;
  bool givenUp_ = false;  // the last flush was cut short
};

// Takes every write and keeps nothing: the output of the page preview.
class NullSink : public OutputSink {
 public:
  DosResult<size_t> Write(std::span<const uint8_t> bytes) override { return bytes.size(); }
};

}  // namespace corv
