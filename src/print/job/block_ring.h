// The blocks of a file in a ring that several readers take, each on a
// thread of its own and at its own pace (the page preview's four counts).
// The calling thread reads the file into free slots ahead of them and,
// while it waits for a slot or for the readers to end, watches the
// keyboard and shows the first reader's page number. A slot is free again
// when every reader has taken its block.
//
//   BlockRing ring(readers, text);   // readers: the counts, in order
//   hooks of reader 0 store its page in ring.pmode0Page(), and every
//   reader's hooks stop it once ring.stopFlag() is set (Esc)
//   if (ring.StartCounts() && ring.Run(tk, show)) { ring.Complete(n) ... }
#pragma once

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

#include "print/text/page_aligned.h"
#include "print/text/text_reader.h"
#include "screen/toolkit.h"

namespace corv {

// What takes the ring's blocks: every block in order on its own thread.
class RingReader {
 public:
  virtual ~RingReader() = default;
  virtual void Take(std::span<const uint8_t> block) = 0;
  // The reader stopped before the file's end (Esc reached it).
  virtual bool Stopped() const = 0;
};

inline constexpr int kRingReaders = 4;

class BlockRing {
 public:
  BlockRing(const std::array<RingReader*, kRingReaders>& readers, TextReader& file);
  ~BlockRing() { Finish(); }
  BlockRing(const BlockRing&) = delete;
  BlockRing& operator=(const BlockRing&) = delete;

  const std::atomic<bool>& stopFlag() const { return stop_; }
  std::atomic<uint32_t>& pmode0Page() { return pmode0Page_; }

  // Reads the file's first block and starts the readers' threads; false
  // when the system has none to give (the counts are then made one by
  // one). A file that ends within its first block starts none: Run has
  // the readers take it one after another on the calling thread, four
  // threads costing more than such counts.
  bool StartCounts();

  // Reads the file until its end, a read error or Esc, and waits for the
  // readers to end (or stop); false after a read error.
  bool Run(Toolkit& tk, const std::function<void(uint32_t)>& show);

  // Whether reader n reached the end of the file.
  bool Complete(int reader) const { return complete_[reader].load(std::memory_order_acquire); }

 private:
  static constexpr size_t kRingSlots = 16;
  static constexpr size_t kRingBlockBytes = size_t{256} << 10;

  struct Slot {
    std::span<uint8_t> bytes;
    size_t size = 0;
    bool fileEnd = false;  // a block of size 0 that is the file's own end, not a stop
    std::atomic<int> users{0};  // readers that have yet to take the block
  };

  bool ReadFirstBlocks();
  bool RunOnCallingThread(Toolkit& tk, const std::function<void(uint32_t)>& show);
  bool SlotFree(uint64_t block) const;
  void Look(Toolkit& tk, const std::function<void(uint32_t)>& show);
  void Attend(Toolkit& tk, const std::function<void(uint32_t)>& show);
  void ShowPage(const std::function<void(uint32_t)>& show);
  bool ReadNext();
  void Publish(Slot& slot);
  void Release(Slot& slot);
  // A reader freed a slot or ended: the calling thread, should it wait,
  // goes on at once.
  void Progressed();
  void Count(int reader);
  void Finish();

  std::array<RingReader*, kRingReaders> readers_;
  TextReader& file_;
  PageBytes memory_;
  std::array<Slot, kRingSlots> slots_;
  uint64_t read_ = 0;  // blocks read (the calling thread's)
  // Blocks read before the threads started, published once they run.
  uint64_t readFirst_ = 0;
  bool oneBlock_ = false;    // the file ended within its first block
  bool firstReadOk_ = true;  // the reads before the threads
  std::atomic<uint64_t> published_{0};
  std::atomic<bool> stop_{false};
  std::atomic<uint32_t> pmode0Page_{1};
  uint32_t shownPage_ = 1;
  std::array<std::atomic<bool>, kRingReaders> complete_{};
  std::atomic<int> exited_{0};
  std::mutex progressMutex_;
  std::condition_variable progressed_;
  uint64_t progress_ = 0;          // the readers' steps (under progressMutex_)
  uint64_t progressAttended_ = 0;  // those the calling thread has seen
  bool ended_ = false;
  bool finished_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace corv
