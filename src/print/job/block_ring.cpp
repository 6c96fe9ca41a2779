// The ring of blocks that the page preview's counts read side by side.
#include "print/job/block_ring.h"

#include <chrono>
#include <exception>
#include <span>
#include <system_error>

namespace corv {
namespace {

constexpr int kAttendMicroseconds = 200;  // between keyboard checks while waiting

// Reads the waiting keys; whether Esc was among them. Every other key is
// dropped.
bool EscWaiting(Toolkit& tk) {
  bool esc = false;
  while (tk.pc().KeyWaiting()) {
    esc = IsEscKey(tk.ReadKey()) || esc;
  }
  return esc;
}

}  // namespace

BlockRing::BlockRing(const std::array<RingReader*, kRingReaders>& readers, TextReader& file)
    : readers_(readers), file_(file), memory_(AllocatePageBytes(kRingSlots * kRingBlockBytes)) {
  for (size_t i = 0; i < kRingSlots; ++i) {
    slots_[i].bytes = std::span<uint8_t>(memory_.get() + i * kRingBlockBytes, kRingBlockBytes);
  }
}

bool BlockRing::StartCounts() {
  oneBlock_ = ReadFirstBlocks();
  if (oneBlock_) {
    return true;
  }
  try {
    for (int reader = 0; reader < kRingReaders; ++reader) {
      threads_.emplace_back([this, reader] { Count(reader); });
    }
  } catch (const std::system_error&) {
    Finish();
    return false;
  }
  for (uint64_t block = 0; block < readFirst_; ++block) {
    Publish(slots_[block]);
  }
  return true;
}

// The first block, and after a short one the next: whether the file (or
// a read error) ended within the first.
bool BlockRing::ReadFirstBlocks() {
  for (Slot& slot : std::span(slots_).first(2)) {
    const DosResult<size_t> got = file_.Read(slot.bytes);
    slot.size = got ? *got : 0;
    slot.fileEnd = got && slot.size == 0;
    firstReadOk_ = got.has_value();
    if (slot.size == 0) {
      ended_ = true;
      return true;
    }
    ++readFirst_;
    if (slot.size == kRingBlockBytes) {
      return false;
    }
  }
  return false;
}

// The one block's counts, as the threads would make them: Esc typed by
// the time the block was read stops them all before they take it.
bool BlockRing::RunOnCallingThread(Toolkit& tk, const std::function<void(uint32_t)>& show) {
  finished_ = true;
  if (!firstReadOk_) {
    return false;
  }
  Look(tk, show);
  for (int reader = 0; reader < kRingReaders; ++reader) {
    RingReader& count = *readers_[reader];
    if (stop_.load()) {
      break;
    }
    if (readFirst_ != 0) {
      count.Take(std::span<const uint8_t>(slots_[0].bytes.data(), slots_[0].size));
    }
    complete_[reader].store(!count.Stopped(), std::memory_order_release);
  }
  ShowPage(show);
  return true;
}

bool BlockRing::Run(Toolkit& tk, const std::function<void(uint32_t)>& show) {
  if (oneBlock_) {
    return RunOnCallingThread(tk, show);
  }
  bool readOk = true;
  try {
    while (readOk && !ended_ && !stop_.load()) {
      if (SlotFree(read_)) {
        readOk = ReadNext();
        Look(tk, show);
      } else {
        Attend(tk, show);
      }
    }
    while (readOk && exited_.load(std::memory_order_acquire) < static_cast<int>(threads_.size()) &&
           !stop_.load()) {
      Attend(tk, show);
    }
  } catch (...) {
    Finish();
    throw;
  }
  Finish();
  ShowPage(show);
  return readOk;
}

bool BlockRing::SlotFree(uint64_t block) const {
  return slots_[block % kRingSlots].users.load(std::memory_order_acquire) == 0;
}

// While the readers work: the first one's page number on screen, and Esc
// stops them all. Done after every block read, and while waiting.
void BlockRing::Look(Toolkit& tk, const std::function<void(uint32_t)>& show) {
  ShowPage(show);
  if (EscWaiting(tk)) {
    stop_.store(true);
  }
}

// Waits until a reader freed a slot or ended, or for the time between two
// keyboard checks.
void BlockRing::Attend(Toolkit& tk, const std::function<void(uint32_t)>& show) {
  Look(tk, show);
  if (!stop_.load()) {
    std::unique_lock<std::mutex> lock(progressMutex_);
    progressed_.wait_for(lock, std::chrono::microseconds(kAttendMicroseconds),
                         [this] { return progress_ != progressAttended_; });
    progressAttended_ = progress_;
  }
}

void BlockRing::Progressed() {
  {
    const std::lock_guard<std::mutex> lock(progressMutex_);
    ++progress_;
  }
  progressed_.notify_one();
}

void BlockRing::ShowPage(const std::function<void(uint32_t)>& show) {
  const uint32_t page = pmode0Page_.load(std::memory_order_relaxed);
  if (page != shownPage_) {
    shownPage_ = page;
    show(page);
  }
}

// Reads the next block into its slot, which is free; a block of size 0
// marks the end. False on a read error (the end is then marked).
bool BlockRing::ReadNext() {
  Slot& slot = slots_[read_ % kRingSlots];
  const DosResult<size_t> got = file_.Read(slot.bytes);
  slot.size = got ? *got : 0;
  slot.fileEnd = got && slot.size == 0;
  ended_ = slot.size == 0;
  Publish(slot);
  return got.has_value();
}

void BlockRing::Publish(Slot& slot) {
  slot.users.store(static_cast<int>(threads_.size()), std::memory_order_release);
  published_.store(++read_, std::memory_order_release);
  published_.notify_all();
}

void BlockRing::Release(Slot& slot) {
  if (slot.users.fetch_sub(1, std::memory_order_acq_rel) == 1) {
    slot.users.notify_all();
    Progressed();
  }
}

void BlockRing::Count(int reader) {
  RingReader& count = *readers_[reader];
  bool skipped = false;
  bool fileEnd = false;
  for (uint64_t block = 0;; ++block) {
    for (uint64_t seen = published_.load(std::memory_order_acquire); seen <= block;
         seen = published_.load(std::memory_order_acquire)) {
      published_.wait(seen, std::memory_order_acquire);
    }
    Slot& slot = slots_[block % kRingSlots];
    const size_t size = slot.size;
    fileEnd = slot.fileEnd;
    if (size != 0) {
      if (stop_.load(std::memory_order_relaxed)) {
        skipped = true;
      } else {
        count.Take(std::span<const uint8_t>(slot.bytes.data(), size));
      }
    }
    Release(slot);
    if (size == 0) {
      break;
    }
  }
  // The end a stop marks, while the reader waited for a block, is not the
  // file's: such a reader did not reach it.
  complete_[reader].store(fileEnd && !skipped && !count.Stopped(), std::memory_order_release);
  exited_.fetch_add(1, std::memory_order_acq_rel);
  Progressed();
}

// The readers stop (at their next keyboard check after Esc) and are
// joined; the end is marked for them if it was not.
void BlockRing::Finish() {
  if (finished_) {
    return;
  }
  finished_ = true;
  if (!ended_) {
    stop_.store(true);
    if (!threads_.empty()) {
      Slot& slot = slots_[read_ % kRingSlots];
      for (int users = slot.users.load(std::memory_order_acquire); users != 0;
           users = slot.users.load(std::memory_order_acquire)) {
        slot.users.wait(users, std::memory_order_acquire);
      }
      slot.size = 0;
      slot.fileEnd = false;
      ended_ = true;
      Publish(slot);
    }
  }
  for (std::thread& t : threads_) {
    t.join();
  }
}

}  // namespace corv
