// Writing the printer output.
#include "print/engine/printer_writer.h"

#include <algorithm>
#include <cstring>

#include "print/engine/code_strings.h"
#include "print/text/text_controls.h"

namespace corv {
namespace {

constexpr uint32_t kProgressCellsMax = 74;

}  // namespace

PrintOutput::PrintOutput(PrintJobState& job, const SettingsRecord& settings, OutputSink& sink,
                         PrintHooks& hooks)
    : job_(job), settings_(settings), sink_(sink), hooks_(hooks) {}

void PrintOutput::PutByte(uint8_t b) { (inChunk_ ? lines_ : staging_).Push(b); }

void PrintOutput::FlushOutput() {
  if (!job_.previewMode() && !staging_.empty()) {
    auto written = sink_.WriteOther(std::span<const uint8_t>(staging_.data(), staging_.size()));
    if (!written || *written != staging_.size()) {
      job_.printerStatus = kFlushFailed;
    }
  }
  staging_.Clear();
}

void PrintOutput::SendCodeString(std::span<const uint8_t, SettingsRecord::kCodeStringSize> slot) {
  for (const uint8_t b : CodeBytes(slot)) {
    PutByte(b);
  }
}

void PrintOutput::SendStartCodes() {
  staging_.Clear();
  const SettingsRecord& s = settings_;
  SendCodeString(s.codeInit());
  if (s.landscapeOn() != 0 && s.landscapeAvailable() == 1) {
    for (const uint8_t b : kLandscapeCode) {
      PutByte(b);
    }
  }
  if (s.compressOn() != 0) {
    SendCodeString(s.codeCompress());
  }
  if (s.picaOn() != 0) {
    SendCodeString(s.codePica());
  }
  if (s.nlqOn() != 0) {
    SendCodeString(s.codeNlq());
  }
  if (s.specialOn() != 0) {
    SendCodeString(s.codeSpecial());
  }
  FlushOutput();
}

void PrintOutput::SendFormFeed(PageEnd end) {
  if (job_.previewMode()) {
    return;
  }
  if (end == PageEnd::FormFeed) {
    SendCodeString(settings_.codeFormFeed());
  } else if (inChunk_) {
    pageEnds_.push_back(lines_.size());
  }
}

void PrintOutput::WriteChunk(size_t inputBytes, size_t keepFrom) {
  CountProgress(inputBytes);
  WriteLines(keepFrom);
  staging_.Clear();
  gaveUp_ = false;
}

void PrintOutput::CountProgress(size_t inputBytes) {
  uint64_t unit = std::max<uint64_t>(job_.progressUnit, 1);
  job_.progressCarry += inputBytes;
  uint64_t cells = job_.progressCarry / unit;
  job_.progressCarry -= cells * unit;
  uint64_t total = std::min<uint64_t>(job_.progressCells + cells, kProgressCellsMax);
  job_.progressCells = static_cast<uint32_t>(total);
  hooks_.ShowProgress();
}

bool PrintOutput::Writing() const {
  return !job_.suppressOutput && job_.abortRequest != AbortRequest::sheetEsc &&
         !job_.previewMode() && !gaveUp_;
}

void PrintOutput::WriteLines(size_t upTo) {
  upTo = std::min(upTo, lines_.size());
  if (Writing()) {
    if (settings_.singleSheet() != 0) {
      WriteSheets(upTo);
    } else if (sink_.WantsPageEnds()) {
      WritePages(upTo);
    } else {
      WriteWhole(std::span<const uint8_t>(lines_.data(), upTo));
    }
  } else {
    sink_.TextDropped(std::span<const uint8_t>(lines_.data(), upTo));
  }
  lines_.DropFront(upTo);
  auto done = std::upper_bound(pageEnds_.begin(), pageEnds_.end(), upTo);
  pageEnds_.erase(pageEnds_.begin(), done);
  for (size_t& at : pageEnds_) {
    at -= upTo;
  }
}

void PrintOutput::DiscardLines() {
  sink_.TextDropped(std::span<const uint8_t>(lines_.data(), lines_.size()));
  lines_.Clear();
  pageEnds_.clear();
}

void PrintOutput::WriteWhole(std::span<const uint8_t> bytes) {
  while (!bytes.empty()) {
    auto written = sink_.Write(bytes);
    if (written && *written > 0) {
      // A short write goes on with the bytes that did not get through. A
      // chunk that gets through clears a failed flush before it.
      bytes = bytes.subspan(std::min(*written, bytes.size()));
      if (job_.printerStatus == kFlushFailed) {
        job_.printerStatus = kPrinterOk;
      }
      continue;
    }
    if (GiveUpAfterFailedWrite(job_, hooks_)) {
      gaveUp_ = true;
      return;
    }
  }
}

bool GiveUpAfterFailedWrite(PrintJobState& job, PrintHooks& hooks) {
  if (StoppedByUser(job)) {
    // The user stopped the job while the device was waited for: the write
    // ends there, and the device did not fail.
    return true;
  }
  job.printerStatus = kDeviceFailed;
  job.writeError = true;
  if (hooks.PrintErrorPrompt() == PromptAnswer::Escape) {
    job.abortRequest = AbortRequest::thisFile;
    return true;
  }
  job.printerStatus = kPrinterOk;
  job.writeError = false;
  return false;
}

void PrintOutput::WritePages(size_t upTo) {
  size_t from = 0;
  for (size_t at : pageEnds_) {
    if (at > upTo) {
      break;
    }
    WriteWhole(std::span<const uint8_t>(lines_.data() + from, at - from));
    if (gaveUp_) {
      return;
    }
    sink_.PageEnd();
    from = at;
  }
  WriteWhole(std::span<const uint8_t>(lines_.data() + from, upTo - from));
}

bool PrintOutput::SheetPromptDue() const {
  // With a page range, the sheet that holds the range's last page is not
  // followed by a prompt.
  return !job_.rangeArmed() ||
         static_cast<int64_t>(job_.sheetNumber) <=
             static_cast<int64_t>(job_.lastPage()) - static_cast<int64_t>(job_.startPage());
}

void PrintOutput::WriteSheets(size_t upTo) {
  job_.firstSheet = false;
  auto mark = pageEnds_.begin();
  for (size_t i = 0;;) {
    bool pageEnd = false;
    for (; mark != pageEnds_.end() && *mark == i; ++mark) {
      pageEnd = true;
      sink_.PageEnd();
    }
    if (i > 0 && lines_[i - 1] == text::kFormFeed) {
      pageEnd = true;
    }
    if (pageEnd && SheetPromptDue() && hooks_.SingleSheetPrompt() == PromptAnswer::Escape) {
      job_.abortRequest = AbortRequest::sheetEsc;
      job_.format.lastChar = text::kFormFeed;
      return;
    }
    if (i == upTo) {
      break;
    }
    // The bytes up to the sheet's end: the next page end or just past the
    // next form feed.
    size_t end = mark != pageEnds_.end() ? std::min(*mark, upTo) : upTo;
    const auto* feed = static_cast<const uint8_t*>(std::memchr(lines_.data() + i, text::kFormFeed, end - i));
    if (feed != nullptr) {
      end = static_cast<size_t>(feed - lines_.data()) + 1;
    }
    WriteSheetBytes(std::span<const uint8_t>(lines_.data() + i, end - i));
    i = end;
  }
}

// A sheet's bytes go out together while the device takes them; from the
// first that does not get through each byte is written alone, a failure is
// noted and the rest is tried, as byte-by-byte writing does.
void PrintOutput::WriteSheetBytes(std::span<const uint8_t> bytes) {
  const auto written = sink_.Write(bytes);
  for (size_t i = written ? std::min(*written, bytes.size()) : 0; i < bytes.size(); ++i) {
    const auto one = sink_.Write(bytes.subspan(i, 1));
    if (!one || *one != 1) {
      job_.printerStatus = kDeviceFailed;
      job_.writeError = true;
    }
  }
}

PrintOutput::Held PrintOutput::SaveHeld() const {
  return Held{std::vector<uint8_t>(lines_.data(), lines_.data() + lines_.size()), pageEnds_};
}

void PrintOutput::RestoreHeld(const Held& held) {
  staging_.Clear();
  lines_.Clear();
  lines_.Append(held.lines.data(), held.lines.size());
  pageEnds_ = held.pageEnds;
  inChunk_ = false;
  gaveUp_ = false;
}

}  // namespace corv
