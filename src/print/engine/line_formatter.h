// The line formatter: turns the text of a file, chunk by chunk, into
// printer output. It rebuilds every line end as CR LF, indents by the left
// margin, wraps long lines at the right margin on a word boundary, expands
// tabs, numbers lines, keeps or drops blank lines by the Pmode, replaces box
// characters, filters control characters, joins lines into paragraphs, and
// counts lines into pages.
//
// The formatted bytes do not depend on where the chunks begin: a line that
// is still open at the end of a chunk is kept back (not written) until it
// ends, so a wrap can search back to its start. The print job wires it so:
//
//   PrintOutput output(job, settings, sink, hooks);
//   LineFormatter formatter(job, settings, inspection, output, hooks);
//   per file and copy: formatter.StartFile(); job.format.pageLineCount = 1 (6
//     after the header); ... for each chunk read: formatter.FormatChunk(chunk);
//   at End of file: formatter.FinishFile(); then the CR, FlushOutput, ...
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "record/box_char_map.h"
#include "platform/pc/wide_vectors.h"
#include "print/engine/format_settings.h"
#include "print/engine/inspection.h"
#include "print/engine/job_state.h"
#include "print/engine/printer_writer.h"
#include "print/engine/print_hooks.h"
#include "record/settings_record.h"

namespace corv {

class LineFormatter {
 public:
  LineFormatter(PrintJobState& job, const SettingsRecord& settings,
                const InspectionResult& inspection, PrintOutput& output, PrintHooks& hooks);
  LineFormatter(const LineFormatter&) = delete;
  LineFormatter& operator=(const LineFormatter&) = delete;

  // File start (each file and each copy): column one past the margin in
  // force, lineNumber 1, firstLineOfFile set, wrappedLine cleared, and
  // nothing held from an earlier file. pageLineCount is the job's to set.
  void StartFile();
  // Formats a chunk of any size, or stops early when rangeDone is set or
  // abortRequest is not none, and then writes its output (WriteChunk).
  void FormatChunk(std::span<const uint8_t> inputChunk);
  // End of file: writes the line still held back.
  void FinishFile();
  // Plain lines go by the loop built for every processor even where the
  // one for wide vectors could run: for the tests that hold both to the
  // same bytes.
  void UseBaselineVectors() { wideVectors_ = false; }

  // What the formatter carries from one chunk to the next besides the
  // job's counters and the output's held line: taken at a chunk's end and
  // put back, formatting goes on from there as if never left.
  struct Carry {
    size_t textStart = 0;
    uint64_t skipLeft = 0;
    uint64_t pendingBlanks = 0;
    size_t sincePoll = 0;
  };
  Carry SaveCarry() const { return Carry{textStart_, skipLeft_, pendingBlanks_, sincePoll_}; }
  void RestoreCarry(const Carry& carry) {
    textStart_ = carry.textStart;
    skipLeft_ = carry.skipLeft;
    pendingBlanks_ = carry.pendingBlanks;
    sincePoll_ = carry.sincePoll;
  }

 private:
  // OutputLineBuffer is written before it grows past this (very wide
  // margins, or large chunks), so memory stays bounded for any settings.
  static constexpr size_t kSpillBytes = size_t{1} << 20;

  const uint8_t* FormatRun(const uint8_t* p, const uint8_t* end);
  bool RunMustEnd() const;
  void FormatControl(uint8_t c);
  void FormatLineFeed();
  bool PmodeRule();
  void Join();
  void StartFirstLine();
  void SetUp();

  void NewLine();
  // Whether the next NewLine ends the page: the page's print lines are
  // counted, and Pmode 0 prints the skip area too, ending the page at the
  // page length.
  bool NewLineEndsPage() const {
    const uint32_t count = job_.format.pageLineCount + 1;
    return s_.printLines != 0 && count >= s_.printLines && (s_.pmode != 0 || count >= s_.pageLength);
  }
  void EndPage(PageEnd end);
  void PageBreak(PageEnd end);
  void WrapLine(uint8_t c);
  size_t ExpandTabsThatFit(size_t count);
  void ExpandTab();
  void TrimTrailing();
  size_t TrimFloor() const;
  void SkipLeadingBlanks();
  uint64_t LeadingSkip() const;
  const uint8_t* FormatPlainLines(const uint8_t* p, const uint8_t* last, const uint8_t* end);
  // Its body, built for the wide vectors and for the baseline.
  template <class Vectors>
  [[gnu::always_inline]] const uint8_t* PlainLines(const uint8_t* p, const uint8_t* last, const uint8_t* end);
  [[gnu::target(CORV_WIDE_TARGET)]] const uint8_t* PlainLinesWide(const uint8_t* p, const uint8_t* last,
                                                        const uint8_t* end);
  const uint8_t* PlainLinesBaseline(const uint8_t* p, const uint8_t* last, const uint8_t* end);
  bool AtPlainLineStart() const;
  void PrintLineNumber(uint8_t* out);

  void WriteChar(uint8_t c);
  void NoteText(const uint8_t* p, uint8_t* out, size_t n);
  void AppendChar(uint8_t c);
  void NoteChar(uint8_t c);
  void CommitText();
  void EmitPendingBlanks() {
    if (pendingBlanks_ != 0) {
      EmitPendingBlanksNow();
    }
  }
  void EmitPendingBlanksNow();
  size_t HeldFrom();
  void WriteOut(size_t upTo);
  bool IsOutputBlank(uint8_t b) const;

  PrintJobState& job_;
  const SettingsRecord& settings_;
  const InspectionResult& inspection_;
  PrintOutput& output_;
  PrintHooks& hooks_;
  ByteBuffer& lines_;  // the output's OutputLineBuffer

  FormatSettings s_;
  BoxCharTable box_;
  std::array<uint8_t, kBoxSlots> boxBuiltFrom_{};
  // With box graphics and word wrap, the open line's text stays as read
  // until the line ends, so the back search sees the text's own
  // characters; it is put through the map when the line is finished.
  bool mapWhenFinished_ = false;
  bool mapAtOnce_ = false;
  bool wideVectors_;  // plain lines go by the loop for wide vectors
  // The settings let a plain line be formatted whole (FormatPlainLines).
  bool plainLines_ = false;

  size_t textStart_ = 0;       // where the open line's text starts in lines_
  uint64_t skipLeft_ = 0;      // leading blanks and tabs still to be skipped
  uint64_t pendingBlanks_ = 0; // trailing blanks of the open line kept back as a count
  size_t sincePoll_ = 0;       // characters since the last keyboard poll
  ByteBuffer moved_;           // the text carried to the next line by a wrap
};

}  // namespace corv
