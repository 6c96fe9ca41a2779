// The four preview counts over one read of the file.
#include "print/job/shared_preview.h"

#include <algorithm>
#include <memory>

#include "platform/pc/busy_poll_scope.h"
#include "platform/dos/dos_file.h"
#include "print/job/block_ring.h"
#include "print/job/header_block.h"
#include "print/job/job_io.h"
#include "print/engine/line_formatter.h"
#include "print/engine/print_hooks.h"
#include "print/engine/printer_writer.h"
#include "print/text/text_controls.h"
#include "print/text/text_reader.h"

namespace corv {
namespace {

constexpr int kPmodes = kRingReaders;  // one reader of the ring for each Pmode

// A count's hooks on its thread: it stops at its next keyboard check once
// Esc has stopped the preview, and Pmode 0's page number is left for the
// calling thread to show.
class CountHooks : public PrintHooks {
 public:
  CountHooks(const std::atomic<bool>& stop, std::atomic<uint32_t>* page) : stop_(stop), page_(page) {}
  AbortRequest PollKeyboard() override {
    return stop_.load(std::memory_order_relaxed) ? AbortRequest::thisFile : AbortRequest::none;
  }
  void ShowPageNumber(uint32_t pageNumber) override {
    if (page_ != nullptr) {
      page_->store(pageNumber, std::memory_order_relaxed);
    }
  }

 private:
  const std::atomic<bool>& stop_;
  std::atomic<uint32_t>* page_;
};

// One Pmode's count: its own settings (the Pmode set), job state, hooks,
// output and formatter, started as the print job starts a file in a
// preview.
struct PmodeCount : RingReader {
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
  void Take(std::span<const uint8_t> bytes) override {
    if (job.abortRequest == AbortRequest::none && !job.rangeDone) {
      formatter->FormatChunk(bytes);
    }
  }
  bool Stopped() const override { return job.abortRequest != AbortRequest::none; }
  void Finish() { formatter->FinishFile(); }

  SettingsRecord settings;
  PrintJobState job;
  NullSink sink;  // nothing is written in a preview
  std::unique_ptr<PrintHooks> hooks;
  std::unique_ptr<PrintOutput> output;
  std::unique_ptr<LineFormatter> formatter;
};

// The first character decides whether the counts may share the pass:
// whether the file's first character, read as the counts read it, lets
// them (CountsCanShareOnePass); false when it cannot be read.
bool FirstCharacterLetsCountsShare(const SharedPreviewRun& run, TextEncoding encoding) {
  auto peek = DosFile::Open(run.dos, run.dosName, OpenMode::Read);
  if (!peek) {
    return false;
  }
  TextReader peekText(*peek, encoding);
  std::array<uint8_t, kMaxSequenceBytes + 1> first{};
  const DosResult<size_t> got = peekText.Read(first);
  return got && CountsCanShareOnePass(
                    std::span<const uint8_t>(first.data(), std::min<size_t>(*got, 1)));
}

}  // namespace

bool CountsCanShareOnePass(std::span<const uint8_t> firstBytes) {
  if (firstBytes.empty()) {
    return true;
  }
  const uint8_t first = firstBytes.front();
  return first > text::kBlank && first != 0xFF;
}

SharedCounts CountFourPmodes(SharedPreviewRun& run, std::array<PrintJobState, 4>& ends) {
  const TextEncoding encoding = FileTextEncoding(run.dos, run.dosName);
  if (!FirstCharacterLetsCountsShare(run, encoding)) {
    return {SharedOutcome::NotShared, 0};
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
  std::array<RingReader*, kPmodes> readers{};
  for (int pmode = 0; pmode < kPmodes; ++pmode) {
    readers[pmode] = counts[pmode].get();
  }
  BlockRing ring(readers, text);
  for (int pmode = 0; pmode < kPmodes; ++pmode) {
    counts[pmode]->Start(run, std::make_unique<CountHooks>(ring.stopFlag(),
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
