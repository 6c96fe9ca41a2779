// The decoding step of the print engine's reads.
#include "print/text/text_reader.h"

#include <algorithm>
#include <array>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <optional>
#include <stop_token>
#include <system_error>
#include <thread>
#include <vector>

#include "print/text/page_aligned.h"

namespace corv {

size_t DecodeHead(TextEncoding encoding, std::span<const uint8_t> head, uint8_t* out) {
  if (encoding == TextEncoding::Cp437) {
    if (!head.empty()) {
      std::memcpy(out, head.data(), head.size());
    }
    return head.size();
  }
  Utf8Decoder decoder;
  return decoder.Decode(head, out);
}

// The blocks of a UTF-8 file, each cut after its last whole character
// (the bytes of a character it cuts go to the front of the next), so that
// each decodes on its own: a few threads decode the blocks read ahead while
// the reader hands out the text of the oldest, in the file's order.
class TextReader::Decoding {
 public:
  static constexpr size_t kBlockBytes = size_t{256} << 10;
  static constexpr size_t kSlots = 4;
  static constexpr int kThreads = 2;

  explicit Decoding(bool keepReplaced) : keepReplaced_(keepReplaced) {
    for (Slot& slot : slots_) {
      slot.raw = AllocatePageBytes(kBlockBytes + kMaxSequenceBytes);
      slot.text = AllocatePageBytes(kBlockBytes + 2 * kMaxSequenceBytes);
    }
    try {
      for (int t = 0; t < kThreads; ++t) {
        threads_.emplace_back([this](std::stop_token stop) { Serve(stop); });
      }
    } catch (const std::system_error&) {
      // Too few threads or none: those there are decode, else the reader.
    }
  }
  ~Decoding() {
    for (std::jthread& t : threads_) {
      t.request_stop();
    }
    {
      const std::lock_guard lock(mutex_);
      work_.notify_all();
    }
    threads_.clear();  // joins them
  }
  Decoding(const Decoding&) = delete;
  Decoding& operator=(const Decoding&) = delete;

  uint8_t* Raw(size_t slot) { return slots_[slot].raw.get(); }
  size_t RawBytes(size_t slot) const { return slots_[slot].rawBytes; }

  // Decodes the slot's first `rawBytes` raw bytes (`atFileStart`: the
  // file's first, which may begin with a byte-order mark); `last`: the file ends
  // after them (a character they leave open becomes the replacement).
  void Give(size_t slot, size_t rawBytes, bool atFileStart, bool last) {
    Slot& s = slots_[slot];
    s.rawBytes = rawBytes;
    s.fileStart = atFileStart;
    s.last = last;
    if (threads_.empty()) {
      Decode(s);
      s.done = true;
      return;
    }
    const std::lock_guard lock(mutex_);
    s.done = false;
    queue_.push_back(slot);
    work_.notify_one();
  }

  // Waits for the slot's text; the characters behind its replacement
  // bytes go to `replaced`.
  std::span<const uint8_t> Take(size_t slot, ReplacedChars* replaced) {
    Slot& s = slots_[slot];
    if (!threads_.empty()) {
      std::unique_lock lock(mutex_);
      done_.wait(lock, [&s] { return s.done; });
    }
    if (replaced != nullptr) {
      replaced->Append(s.replaced);
    }
    return std::span<const uint8_t>(s.text.get(), s.textBytes);
  }

  // The reader's side, kept by the reader alone.
  size_t head = 0;          // the oldest slot given
  size_t given = 0;         // slots given and not yet taken
  std::span<const uint8_t> text;  // the text being handed out
  size_t handedBytes = 0;   // of it, the bytes handed out
  bool lastGiven = false;   // the file's end was read
  bool ended = false;       // and its text taken
  bool fileStart = true;    // the next block is the file's first
  std::array<uint8_t, kMaxSequenceBytes> carry{};  // a character cut by the block before
  size_t carryBytes = 0;

 private:
  struct Slot {
    PageBytes raw, text;
    size_t rawBytes = 0, textBytes = 0;
    bool fileStart = false, last = false;
    bool done = true;
    std::vector<char32_t> replaced;
  };

  void Decode(Slot& s) const {
    Utf8Decoder decoder;
    if (!s.fileStart) {
      decoder.StartInside();
    }
    s.textBytes = decoder.Decode(std::span<const uint8_t>(s.raw.get(), s.rawBytes), s.text.get());
    if (s.last) {
      s.textBytes += decoder.Finish(s.text.get() + s.textBytes);
    }
    s.replaced.clear();
    if (keepReplaced_ && std::memchr(s.text.get(), kReplacementCp437, s.textBytes) != nullptr) {
      AppendReplacedChars(std::span<const uint8_t>(s.raw.get(), s.rawBytes), s.fileStart, s.last,
                          s.replaced);
    }
  }

  void Serve(std::stop_token stop) {
    std::unique_lock lock(mutex_);
    for (;;) {
      work_.wait(lock, [&] { return !queue_.empty() || stop.stop_requested(); });
      if (queue_.empty()) {
        return;
      }
      Slot& s = slots_[queue_.front()];
      queue_.pop_front();
      lock.unlock();
      Decode(s);
      lock.lock();
      s.done = true;
      done_.notify_all();
    }
  }

  bool keepReplaced_;
  std::array<Slot, kSlots> slots_;
  std::mutex mutex_;
  std::condition_variable work_, done_;
  std::deque<size_t> queue_;
  std::vector<std::jthread> threads_;
};

TextReader::TextReader(DosFile& file, TextEncoding encoding, ReplacedChars* replaced,
                       bool atFileStart)
    : file_(file), encoding_(encoding), replaced_(replaced), atFileStart_(atFileStart) {}

TextReader::~TextReader() = default;

DosResult<void> TextReader::Launch() {
  Decoding& d = *decoding_;
  const size_t slot = (d.head + d.given) % Decoding::kSlots;
  uint8_t* raw = d.Raw(slot);
  std::copy_n(d.carry.begin(), d.carryBytes, raw);
  const DosResult<size_t> got =
      file_.Read(std::span<uint8_t>(raw + d.carryBytes, Decoding::kBlockBytes));
  CORV_RETURN_IF_FAILED(got);
  size_t n = d.carryBytes + *got;
  d.lastGiven = *got == 0;
  d.carryBytes = 0;
  if (!d.lastGiven && n > 0) {
    // The block ends after its last whole character.
    const std::span<const uint8_t> bytes(raw, n);
    const size_t start = Utf8CharStart(bytes, n - 1);
    if (DecodeUtf8Char(bytes.subspan(start)).kind == Utf8Char::Kind::Cut) {
      d.carryBytes = n - start;
      std::copy_n(raw + start, d.carryBytes, d.carry.begin());
      n = start;
    }
  }
  d.Give(slot, n, d.fileStart, d.lastGiven);
  d.fileStart = false;
  ++d.given;
  return {};
}

DosResult<void> TextReader::TextReady() {
  if (!decoding_) {
    decoding_ = std::make_unique<Decoding>(replaced_ != nullptr);
    decoding_->fileStart = atFileStart_;
  }
  Decoding& d = *decoding_;
  while (d.handedBytes == d.text.size() && !d.ended) {
    // The text handed out is done with: its slot and the free ones take
    // the next blocks, then the oldest is handed out.
    while (d.given < Decoding::kSlots && !d.lastGiven) {
      CORV_RETURN_IF_FAILED(Launch());
    }
    const Handed before = handed_.empty() ? Handed{} : handed_.back();
    d.text = d.Take(d.head, replaced_);
    handed_.push_back(Handed{before.textEnd, before.textEnd + d.text.size(), before.fileEnd,
                             before.fileEnd + d.RawBytes(d.head)});
    d.handedBytes = 0;
    d.head = (d.head + 1) % Decoding::kSlots;
    --d.given;
    d.ended = d.lastGiven && d.given == 0;
  }
  return {};
}

std::span<const uint8_t> TextReader::HandOut(size_t most) {
  Decoding& d = *decoding_;
  const size_t n = std::min(most, d.text.size() - d.handedBytes);
  const std::span<const uint8_t> text = d.text.subspan(d.handedBytes, n);
  d.handedBytes += n;
  return text;
}

DosResult<size_t> TextReader::Read(std::span<uint8_t> into) {
  if (encoding_ == TextEncoding::Cp437) {
    return file_.Read(into);
  }
  if (into.empty()) {
    return 0;
  }
  CORV_RETURN_IF_FAILED(TextReady());
  const std::span<const uint8_t> text = HandOut(into.size());
  if (!text.empty()) {
    std::memcpy(into.data(), text.data(), text.size());
  }
  return text.size();
}

DosResult<std::span<const uint8_t>> TextReader::ReadInPlace(size_t most) {
  CORV_RETURN_IF_FAILED(TextReady());
  return HandOut(most);
}

DosResult<std::span<const uint8_t>> TextReader::ReadText(std::span<uint8_t> room) {
  if (encoding_ == TextEncoding::Cp437) {
    auto got = file_.Read(room);
    CORV_RETURN_IF_FAILED(got);
    return std::span<const uint8_t>(room.first(*got));
  }
  return ReadInPlace(room.size());
}

uint64_t TextReader::FileBytesBehind(uint64_t textBytes) {
  if (encoding_ == TextEncoding::Cp437) {
    return textBytes;
  }
  while (handed_.size() > 1 && handed_.front().textEnd <= textBytes) {
    handed_.pop_front();
  }
  if (handed_.empty()) {
    return 0;
  }
  const Handed& h = handed_.front();
  if (textBytes >= h.textEnd) {
    return h.fileEnd;
  }
  if (textBytes <= h.textStart) {
    return h.fileStart;
  }
  return h.fileStart + (textBytes - h.textStart) * (h.fileEnd - h.fileStart) / (h.textEnd - h.textStart);
}

}  // namespace corv
