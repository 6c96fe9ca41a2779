// The output side of the print engine: the two buffers all printer output
// passes through, and how they reach the output sink (one write per chunk,
// byte by byte for single sheets, the retry prompt after a failed write),
// with the printer code strings and form feeds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "print/engine/growable_buffer.h"
#include "print/engine/job_state.h"
#include "print/engine/printer_sink.h"
#include "print/engine/print_hooks.h"
#include "record/settings_record.h"

namespace corv {

// How a page ends: with the printer's FormFeed code, or (Pmode 0 pages
// that the text did not end with a form feed) with a PageEndMarker, which
// sends nothing but ends a sheet in single-sheet mode.
enum class PageEnd : uint8_t { FormFeed, Marker };

// The byte by which a page end without a form feed is known. The output
// keeps the marker as a position in OutputLineBuffer rather than as this
// byte among the text, so a box character of 255 still prints.
inline constexpr uint8_t kPageEndMarker = 0xFF;

class PrintOutput {
 public:
  PrintOutput(PrintJobState& job, const SettingsRecord& settings, OutputSink& sink,
              PrintHooks& hooks);
  PrintOutput(const PrintOutput&) = delete;
  PrintOutput& operator=(const PrintOutput&) = delete;

  // Appends one byte to the current buffer: OutputLineBuffer while a chunk
  // is being formatted, OutputBuffer otherwise.
  void PutByte(uint8_t b);
  // Writes OutputBuffer with one write (nothing in previewMode); a failure
  // only sets printerStatus = 1. OutputBuffer is emptied in any case.
  void FlushOutput();
  // The bytes of one printer code slot up to its first 0xFF, at most 9.
  void SendCodeString(std::span<const uint8_t, SettingsRecord::kCodeStringSize> slot);
  // Once per job: OutputBuffer emptied, then the Init code, the landscape
  // code (landscapeOn with landscapeAvailable), the compress, pica, NLQ
  // and special codes of the modes that are on, and FlushOutput.
  void SendStartCodes();
  // The End code into the current buffer (the caller flushes).
  void SendEndCode() { SendCodeString(settings_.codeEnd()); }
  // The FormFeed code, or a PageEndMarker; nothing in previewMode.
  void SendFormFeed(PageEnd end = PageEnd::FormFeed);

  // End of a chunk: counts its input bytes for the progress bar, then
  // writes the first `keepFrom` bytes of OutputLineBuffer (the rest, an
  // unfinished line, waits for the next chunk) and empties OutputBuffer.
  void WriteChunk(size_t inputBytes, size_t keepFrom);
  // Writes and removes the first `upTo` bytes of OutputLineBuffer. Nothing
  // reaches the sink while suppressOutput, after Esc at a sheet prompt, in
  // previewMode, or after the user gave up on a failed write in this chunk.
  void WriteLines(size_t upTo);
  // Drops what OutputLineBuffer holds (the pages before a range).
  void DiscardLines();

  // What OutputLineBuffer holds back at a chunk's end (an unfinished
  // line) with the page ends in it: taken and put back with the
  // formatter's carry.
  struct Held {
    std::vector<uint8_t> lines;
    std::vector<size_t> pageEnds;
  };
  Held SaveHeld() const;
  void RestoreHeld(const Held& held);

  // For the line formatter, which appends to OutputLineBuffer directly.
  ByteBuffer& OutputLineBuffer() { return lines_; }
  const ByteBuffer& OutputBuffer() const { return staging_; }
  void SetChunkActive(bool active) { inChunk_ = active; }

 private:
  bool Writing() const;
  // One write of the bytes; after a failure the print-error prompt, and on
  // Continue the bytes not yet written are written again.
  void WriteWhole(std::span<const uint8_t> bytes);
  // As WriteWhole, with the sink told of each page end on the way.
  void WritePages(size_t upTo);
  // Single-sheet feeding: the sheet prompt after each page end, and no
  // prompt after a failed write (the bytes after it are still tried).
  void WriteSheets(size_t upTo);
  void WriteSheetBytes(std::span<const uint8_t> bytes);
  bool SheetPromptDue() const;
  void CountProgress(size_t inputBytes);

  PrintJobState& job_;
  const SettingsRecord& settings_;
  OutputSink& sink_;
  PrintHooks& hooks_;
  ByteBuffer staging_;  // OutputBuffer
  ByteBuffer lines_;    // OutputLineBuffer
  std::vector<size_t> pageEnds_;  // PageEndMarker positions in lines_, rising
  bool inChunk_ = false;
  bool gaveUp_ = false;
};

// After a write the device did not take: the failure is noted and the
// print-error prompt asked, unless the user stopped the job at the abort
// prompt (a stalled device's write asks the keyboard): that write is given
// up without a second question and without a failure, since the device
// did not fail. True when the rest is given up (the current file ends);
// false when Continue clears the failure for the write to be tried again.
bool GiveUpAfterFailedWrite(PrintJobState& job, PrintHooks& hooks);

}  // namespace corv
