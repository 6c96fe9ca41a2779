// A print engine on a memory sink: the settings record, the job state, the
// output and the formatter, run over a text in chunks of a given size the
// way the print job runs a file.
#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "print/engine/inspection.h"
#include "print/engine/job_state.h"
#include "print/engine/line_formatter.h"
#include "print/engine/printer_sink.h"
#include "print/engine/print_hooks.h"
#include "print/engine/printer_writer.h"
#include "record/settings_record.h"

namespace corv {

inline std::span<const uint8_t> Bytes(std::string_view s) {
  return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

// Fills a printer code slot: `bytes`, then 0xFF to its end.
inline void SetSlot(SettingsRecord::CodeString slot, std::initializer_list<uint8_t> bytes) {
  std::fill(slot.begin(), slot.end(), uint8_t{0xFF});
  std::copy(bytes.begin(), bytes.end(), slot.begin());
}

// Keeps every byte written, or fails the writes it is told to.
class MemorySink : public OutputSink {
 public:
  DosResult<size_t> Write(std::span<const uint8_t> bytes) override {
    ++writes;
    if (failWrites > 0) {
      --failWrites;
      return Fail(DosError::WriteFault);
    }
    size_t n = shortenNext != 0 ? std::min(shortenNext, bytes.size()) : bytes.size();
    shortenNext = 0;
    text.append(reinterpret_cast<const char*>(bytes.data()), n);
    return n;
  }
  std::string text;
  int writes = 0;
  int failWrites = 0;     // the next this many writes fail
  size_t shortenNext = 0; // the next write takes only this many bytes
};

// Records what the engine asked of the screens.
class RecordingHooks : public PrintHooks {
 public:
  explicit RecordingHooks(PrintJobState& job, const MemorySink& sink) : job_(job), sink_(sink) {}
  AbortRequest PollKeyboard() override {
    ++polls;
    return abortAtPoll != 0 && polls == abortAtPoll ? abortWith : AbortRequest::none;
  }
  void ShowPageNumber(uint32_t n) override { pages.push_back(n); }
  void ShowProgress() override { ++progressShown; }
  // Numbers the sheets as the job's prompt does.
  PromptAnswer SingleSheetPrompt() override {
    if (!job_.firstSheet) {
      ++job_.sheetNumber;
    }
    sheetPromptsAt.push_back(sink_.text.size());
    return sheetPromptsAt.size() == escapeAtSheet ? PromptAnswer::Escape : PromptAnswer::Continue;
  }
  PromptAnswer PrintErrorPrompt() override {
    ++errorPrompts;
    return errorPrompts <= retries ? PromptAnswer::Continue : PromptAnswer::Escape;
  }

  int polls = 0;
  int abortAtPoll = 0;
  AbortRequest abortWith = AbortRequest::thisFile;
  std::vector<uint32_t> pages;
  int progressShown = 0;
  std::vector<size_t> sheetPromptsAt;  // the sink's size at each prompt
  size_t escapeAtSheet = 0;            // the prompt (1-based) answered with Esc
  int errorPrompts = 0;
  int retries = 0;                     // print-error prompts answered with C

 private:
  PrintJobState& job_;
  const MemorySink& sink_;
};

// A page range as the print job arms it: pages `first` to `last`, the
// pages before it formatted but not written.
inline void ArmPageRange(PrintJobState& job, uint32_t first, uint32_t last) {
  ArmRange(job, PageRange::Pages(first, last));
}

struct PrintRig {
  SettingsRecord settings;
  PrintJobState job;
  InspectionResult inspection;
  MemorySink sink;
  RecordingHooks hooks{job, sink};
  PrintOutput output{job, settings, sink, hooks};
  LineFormatter formatter{job, settings, inspection, output, hooks};

  // One file as the print job runs it: file start, the chunks until the
  // file stops, end of file. `pageLineCount` is what the job sets after the
  // header (1 without one). Returns everything the sink received.
  std::string Print(std::string_view text, size_t chunk = 2304, uint32_t pageLineCount = 1) {
    formatter.StartFile();
    job.format.pageLineCount = pageLineCount;
    for (size_t at = 0; at < text.size(); at += chunk) {
      formatter.FormatChunk(Bytes(text.substr(at, chunk)));
      if (job.rangeDone || job.abortRequest != AbortRequest::none || job.writeError) {
        break;
      }
    }
    formatter.FinishFile();
    return sink.text;
  }
};

// The widest page the margins menu takes: each short line takes 999
// blanks, so a block of a file makes a hundred megabytes of text.
inline void WidestMargins(SettingsRecord& s) {
  s.leftMargin() = 999;
  s.rightMargin() = 32768;
  s.pageLength() = 255;
  s.skipLines() = 0;
  s.printLines() = 255;
}

}  // namespace corv
