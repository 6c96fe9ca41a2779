// The four preview counts over one read of the file.
#include "print/job/shared_preview.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <exception>
#include <memory>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/busy_poll_scope.h"
#include "platform/dos/dos_file.h"
#include "print/job/header_block.h"
#include "print/job/job_io.h"
#include "print/engine/line_formatter.h"
#include "print/text/page_aligned.h"
#include "print/engine/print_hooks.h"
#include "print/engine/printer_writer.h"
#include "print/text/text_controls.h"
#include "print/text/text_reader.h"

namespace corv {
namespace {

constexpr int kPmodes = 4;
constexpr uint8_t kEscChar = 27, kEscScan = 1;

// Reads the waiting keys; whether Esc (character 27 with scan code 1) was
// among them. Every other key is dropped.
bool EscWaiting(Toolkit& tk) {
  bool esc = false;
  while (tk.pc().KeyWaiting()) {
    const Key key = tk.ReadKey();
    esc = esc || (key.ch == kEscChar && key.scan == kEscScan);
  }
  return esc;
}

// A count's hooks on its thread: it stops at its next keyboard check once
// Esc has stopped the preview, and Pmode 0's page number is left for the
// calling thread to show.
class CountHooks : public PrintHooks {
 public:
  CountHooks(PrintJobState& job, const std::atomic<bool>& stop, std::atomic<uint32_t>* page)
      : job_(job), stop_(stop), page_(page) {}
  void PollKeyboard() override {
    if (stop_.load(std::memory_order_relaxed)) {
      job_.abortRequest = AbortRequest::thisFile;
    }
  }
  void ShowPageNumber(uint32_t pageNumber) override {
    if (page_ != nullptr) {
      page_->store(pageNumber, std::memory_order_relaxed);
    }
  }

 private:
  PrintJobState& job_;
  const std::atomic<bool>& stop_;
  std::atomic<uint32_t>* page_;
};

// One Pmode's count: its own settings (the Pmode set), job state, hooks,
// output and formatter, started as the print job starts a file in a
// preview.
struct PmodeCount {
  PmodeCount(const SharedPreviewRun& run, int pmode) : settings(run.tk.settings()), job(run.start) {
    settings.pmode() = static_cast<uint8_t>(pmode);
  }
  void Start(const SharedPreviewRun& run, std::unique_ptr<PrintHooks> h) {
    hooks = std::move(h);
    output = std::make_unique<PrintOutput>(job, settings, sink, *hooks);
    formatter = std::make_unique<LineFormatter>(job, settings, run.inspection, *output, *hooks);
    formatter->StartFile();
    job.format.pageLineCount = settings.headerOff() == 0 ? kLineCountAfterHeader : 1;
  }
  // A stopped count takes no more blocks.
  void Format(std::span<const uint8_t> bytes) {
    if (job.abortRequest == AbortRequest::none && !job.rangeDone) {
      formatter->FormatChunk(bytes);
    }
  }
  void Finish() { formatter->FinishFile(); }

  SettingsRecord settings;
  PrintJobState job;
  NullSink sink;  // nothing is written in a preview
  std::unique_ptr<PrintHooks> hooks;
  std::unique_ptr<PrintOutput> output;
  std::unique_ptr<LineFormatter> formatter;
};

// The blocks of the file in a ring that the four counts read from, each on
// a thread of its own and at its own pace. The calling thread reads the
// file into free slots ahead of the counts and, while it waits for a slot
// or for the counts to end, watches the keyboard and shows Pmode 0's page
// number. A slot is free again when every count has taken its block.
class BlockRing {
 public:
  BlockRing(std::array<std::unique_ptr<PmodeCount>, kPmodes>& counts, TextReader& file)
      : counts_(counts), file_(file), memory_(AllocatePageBytes(kRingSlots * kRingBlockBytes)) {
    for (size_t i = 0; i < kRingSlots; ++i) {
      slots_[i].bytes = std::span<uint8_t>(memory_.get() + i * kRingBlockBytes, kRingBlockBytes);
    }
  }
  ~BlockRing() { Finish(); }
  BlockRing(const BlockRing&) = delete;
  BlockRing& operator=(const BlockRing&) = delete;

  const std::atomic<bool>& stopFlag() const { return stop_; }
  std::atomic<uint32_t>& pmode0Page() { return pmode0Page_; }

  // Starts the threads; false when the system has none to give (the counts
  // are then made one by one).
  bool StartCounts() {
    try {
      for (int pmode = 0; pmode < kPmodes; ++pmode) {
        threads_.emplace_back([this, pmode] { Count(pmode); });
      }
    } catch (const std::system_error&) {
      Finish();
      return false;
    }
    return true;
  }

  // Reads the file until its end, a read error or Esc, and waits for the
  // counts to end (or stop); false after a read error.
  bool Run(Toolkit& tk, const std::function<void(uint32_t)>& show) {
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

  // Whether Pmode n's count reached the end of the file.
  bool Complete(int pmode) const { return complete_[pmode].load(std::memory_order_acquire); }

 private:
  static constexpr size_t kRingSlots = 16;
  static constexpr size_t kRingBlockBytes = size_t{256} << 10;
  static constexpr int kAttendMicroseconds = 200;  // between keyboard checks while waiting

  struct Slot {
    std::span<uint8_t> bytes;
    size_t size = 0;
    bool fileEnd = false;  // a block of size 0 that is the file's own end, not a stop
    std::atomic<int> users{0};  // counts that have yet to take the block
  };

  bool SlotFree(uint64_t block) const {
    return slots_[block % kRingSlots].users.load(std::memory_order_acquire) == 0;
  }

  // While the counts work: Pmode 0's page number on screen, and Esc stops
  // them all. Done after every block read, and while waiting.
  void Look(Toolkit& tk, const std::function<void(uint32_t)>& show) {
    ShowPage(show);
    if (EscWaiting(tk)) {
      stop_.store(true);
    }
  }
  void Attend(Toolkit& tk, const std::function<void(uint32_t)>& show) {
    Look(tk, show);
    if (!stop_.load()) {
      std::this_thread::sleep_for(std::chrono::microseconds(kAttendMicroseconds));
    }
  }

  void ShowPage(const std::function<void(uint32_t)>& show) {
    const uint32_t page = pmode0Page_.load(std::memory_order_relaxed);
    if (page != shownPage_) {
      shownPage_ = page;
      show(page);
    }
  }

  // Reads the next block into its slot, which is free; a block of size 0
  // marks the end. False on a read error (the end is then marked).
  bool ReadNext() {
    Slot& slot = slots_[read_ % kRingSlots];
    const DosResult<size_t> got = file_.Read(slot.bytes);
    slot.size = got ? *got : 0;
    slot.fileEnd = got && slot.size == 0;
    ended_ = slot.size == 0;
    Publish(slot);
    return got.has_value();
  }

  void Publish(Slot& slot) {
    slot.users.store(static_cast<int>(threads_.size()), std::memory_order_release);
    published_.store(++read_, std::memory_order_release);
    published_.notify_all();
  }

  void Release(Slot& slot) {
    if (slot.users.fetch_sub(1, std::memory_order_acq_rel) == 1) {
      slot.users.notify_all();
    }
  }

  void Count(int pmode) {
    PmodeCount& count = *counts_[pmode];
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
          count.Format(std::span<const uint8_t>(slot.bytes.data(), size));
        }
      }
      Release(slot);
      if (size == 0) {
        break;
      }
    }
    // The end a stop marks, while the count waited for a block, is not the
    // file's: such a count did not reach it.
    complete_[pmode].store(fileEnd && !skipped && count.job.abortRequest == AbortRequest::none,
                           std::memory_order_release);
    exited_.fetch_add(1, std::memory_order_acq_rel);
  }

  // The counts stop (at their next keyboard check after Esc) and are
  // joined; the end is marked for them if it was not.
  void Finish() {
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

  std::array<std::unique_ptr<PmodeCount>, kPmodes>& counts_;
  TextReader& file_;
  PageBytes memory_;
  std::array<Slot, kRingSlots> slots_;
  uint64_t read_ = 0;  // blocks read (the calling thread's)
  std::atomic<uint64_t> published_{0};
  std::atomic<bool> stop_{false};
  std::atomic<uint32_t> pmode0Page_{1};
  uint32_t shownPage_ = 1;
  std::array<std::atomic<bool>, kPmodes> complete_{};
  std::atomic<int> exited_{0};
  bool ended_ = false;
  bool finished_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace

bool CountsCanShareOnePass(std::span<const uint8_t> firstBytes) {
  if (firstBytes.empty()) {
    return true;
  }
  const uint8_t first = firstBytes.front();
  return first > text::kBlank && first != 0xFF;
}

SharedCounts CountFourPmodes(SharedPreviewRun& run, std::array<PrintJobState, 4>& ends) {
  // The first character decides whether the counts may share the pass.
  const TextEncoding encoding = FileTextEncoding(run.dos, run.dosName);
  {
    auto peek = DosFile::Open(run.dos, run.dosName, OpenMode::Read);
    if (!peek) {
      return {SharedOutcome::NotShared, 0};
    }
    TextReader peekText(*peek, encoding);
    std::array<uint8_t, kMaxSequenceBytes + 1> first{};
    const DosResult<size_t> got = peekText.Read(first);
    if (!got || !CountsCanShareOnePass(
                    std::span<const uint8_t>(first.data(), std::min<size_t>(*got, 1)))) {
      return {SharedOutcome::NotShared, 0};
    }
  }
  auto file = DosFile::Open(run.dos, run.dosName, OpenMode::Read);
  if (!file) {
    return {SharedOutcome::NotShared, 0};
  }
  TextReader text(*file, encoding);

  std::array<std::unique_ptr<PmodeCount>, kPmodes> counts;
  for (int pmode = 0; pmode < kPmodes; ++pmode) {
    counts[pmode] = std::make_unique<PmodeCount>(run, pmode);
  }
  BlockRing ring(counts, text);
  for (int pmode = 0; pmode < kPmodes; ++pmode) {
    counts[pmode]->Start(run, std::make_unique<CountHooks>(counts[pmode]->job, ring.stopFlag(),
                                                           pmode == 0 ? &ring.pmode0Page() : nullptr));
  }
  if (!ring.StartCounts()) {
    return {SharedOutcome::NotShared, 0};
  }
  // The keyboard is looked at every few hundred microseconds while the
  // calling thread waits: the host is asked each time.
  bool readOk = false;
  {
    const BusyPollScope poll(run.tk.pc(), 1);
    readOk = ring.Run(run.tk, run.showPmode0Page);
  }
  if (!readOk) {
    return {SharedOutcome::NotShared, 0};
  }
  int counted = 0;
  while (counted < kPmodes && ring.Complete(counted)) {
    ++counted;
  }
  for (int pmode = 0; pmode < kPmodes; ++pmode) {
    counts[pmode]->Finish();
    ends[pmode] = counts[pmode]->job;
  }
  if (counted < kPmodes) {
    // Esc stopped this count, between two blocks or inside one.
    ends[counted].abortRequest = AbortRequest::thisFile;
  }
  return {counted == kPmodes ? SharedOutcome::Counted : SharedOutcome::Stopped, counted};
}

}  // namespace corv
