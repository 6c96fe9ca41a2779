// A file's pages as the print job would print them now, formatted on
// demand for the page view: the print job's own steps for the file (start
// codes, header block, the chunks through the line formatter and the
// output writer, the end of the file and the End code) into a
// `PrintedText`, which reads the byte stream back as text.
//
// Nothing of the formatted text is kept but a window around what was read
// last. As formatting goes on, the engine keeps the page starts (where each
// page's first line is in the text: PageStarts, at a spacing that grows
// with the text) and, at the end of each block read, the formatter's whole
// state (the job's counters, the formatter's carry, the held line, the
// decoder's state, the file offset and the pages passed), and inside a
// block too wherever a block's text grows past a window's worth: a read
// behind the formatting goes back to the last state kept before it and
// formats from there, so going back costs at most a window's formatting
// whatever the margins make of a block. Once `mostKept` states are kept,
// every second one is dropped and the spacing between them doubles, so the
// memory stays bounded whatever the file's size and going back costs at
// most the formatting of that spacing. A block is formatted in pieces
// sized to make about the same text each, so a stop check comes often
// and the window around a read holds it however far the margins spread a
// line.
//
// Pages that a channel draws (PDF) show a UTF-8 file's characters that
// CP437 lacks as themselves: the text keeps its replacement bytes, and the
// characters behind them are kept beside the window (ReplacedAt), taken
// from the file's reader as the job's page renderer takes them; a kept
// state holds those of the text formatted and not yet written. A backspace
// strikes the character after it over the cell before, as the page draws
// it (overstrike.h): the cell shows what the page shows there and the
// line's columns stay where the page has them. The job's writer hands on
// only whole lines (but for a line of more than a MiB, which it spills), so
// a line is struck whole before a read gives any of it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/dos_file.h"
#include "platform/dos/file_encoding.h"
#include "print/engine/growable_buffer.h"
#include "print/engine/inspection.h"
#include "print/engine/job_request.h"
#include "print/engine/job_state.h"
#include "print/engine/line_formatter.h"
#include "print/engine/print_hooks.h"
#include "print/engine/printer_writer.h"
#include "print/job/header_block.h"
#include "print/job/page_starts.h"
#include "print/job/printed_text.h"
#include "print/text/text_reader.h"
#include "record/settings_record.h"

namespace corv {

// How much the page view keeps at most: page starts, and formatter states.
struct PageTextLimits {
  PageStarts::Limits pages;
  size_t mostKept = 1024;
};

// Where the pages go: a printer takes the bytes as they are; a channel
// that draws the pages (PDF) draws the characters behind the replacement
// bytes.
enum class PagesGoTo : uint8_t { Printer, DrawingChannel };

class PageText : private PrintedTextOut {
 public:
  // Asked between blocks while formatting runs on: true stops it (Esc).
  using StopCheck = std::function<bool()>;
  using Limits = PageTextLimits;

  // The DOS file `name` as a job started now would print it with
  // `settings` (single sheets go as one stream: no sheet prompt), from the
  // job state `before` (what the program's job state carries from job to
  // job). The file's own left margin is inspected as the job does when
  // `deleteLeftMargin` is on.
  static DosResult<std::unique_ptr<PageText>> Open(Dos& dos, std::string_view name,
                                                   const SettingsRecord& settings,
                                                   const PrintJobState& before = {},
                                                   PageRange range = {}, Limits limits = {},
                                                   PagesGoTo goTo = PagesGoTo::Printer);
  ~PageText() override;
  PageText(const PageText&) = delete;
  PageText& operator=(const PageText&) = delete;

  // The text from `offset` into `into`: how many bytes, fewer only at the
  // text's end.
  size_t Read(uint64_t offset, std::span<uint8_t> into);
  // Whether the pages go to a drawing channel (ReplacedAt can give
  // characters).
  bool DrawsReplaced() const { return drawn_; }
  // The character a drawing channel draws for the replacement byte at
  // `offset` (a UTF-8 file's character that CP437 lacks); 0 for any other
  // byte, for a replacement byte that stands for itself, and for every
  // byte of a printer's pages. Formats to `offset` when the window lies
  // elsewhere, as Read does.
  char32_t ReplacedAt(uint64_t offset);

  // Formats on to the end of the text; false when `stop` stopped it.
  bool FormatToEnd(const StopCheck& stop);
  // Formats on until page `index` (0 is the first page) has begun or the
  // text has ended; false when `stop` stopped it.
  bool ReachPage(size_t index, const StopCheck& stop);

  bool EndKnown() const { return ended_; }
  // The text's size once EndKnown; before, how far formatting has come.
  uint64_t SizeKnown() const { return ended_ ? size_ : furthest_; }
  // Pages begun so far (all of them once EndKnown).
  size_t PagesBegun() const;
  // The number printed on the first page: the range's first page, or 1.
  uint32_t FirstPageNumber() const { return range_.rangeArmed ? range_.startPage : 1; }
  // Where page `index` (below PagesBegun) starts in the text. This and the
  // two below format again from a kept state when the page lies between
  // the kept starts and away from the pages formatted last.
  uint64_t PageStart(size_t index);
  // The page that holds `offset`; a page's rule belongs to the page it ends.
  size_t PageIndexAt(uint64_t offset);
  // The page whose rule line starts at `offset`, when one does.
  std::optional<size_t> RuleAt(uint64_t offset);

 private:
  PageText(Dos& dos, DosFile file, std::string_view name, const SettingsRecord& settings,
           const PrintJobState& before, PageRange range, Limits limits, PagesGoTo goTo);

  // The formatter's state at the end of a block: everything it needs to
  // go on from there.
  struct Kept {
    uint64_t fileOffset = 0;    // where the reader starts again
    uint64_t textSkipped = 0;   // the text from there already formatted
    uint64_t textOffset = 0;    // how much of the page view's text was made
    PrintJobState job;
    LineFormatter::Carry carry;
    PrintOutput::Held held;
    PrintedText::State decoder;
    PageStarts::Mark pages;
    // A drawing channel's characters of the text formatted and not yet
    // written (the held line's, the carry's).
    std::vector<char32_t> replaced;
  };

  void Text(std::span<const uint8_t> bytes, std::span<const char32_t> replaced) override;
  // How far the window's text from `at` is final. On a drawing channel a
  // backspace can strike back over the cells of its own line, so a line is
  // final once it has ended (or the text has), or once more than the
  // window's size of it is held; for a printer all that is formatted is.
  uint64_t FinalEnd(uint64_t at) const;
  // Whether the text at `at` is formatted and final.
  bool Ready(uint64_t at) const { return textOffset_ > at && FinalEnd(at) > at; }
  void StrikeOver(uint64_t back, std::span<const uint8_t> bytes,
                  std::span<const char32_t> replaced) override;
  void PageRule() override;
  // Formatting on without keeping text (to a page, to the end) only counts.
  bool CountOnly() const override { return !capturing_; }
  void Skip(uint64_t bytes) override {
    textOffset_ += bytes;
    furthest_ = std::max(furthest_, textOffset_);
  }

  // Formatting from the file's start, as the job starts the file.
  void Restart();
  void RestoreFrom(const Kept& kept);
  // Goes to the last kept state at or before `offset`, unless the run
  // stands at or before it already and no kept state lies between.
  void GoTowards(uint64_t offset);
  // Goes to the last kept state at or before `offset` (the start if none).
  void RestoreBefore(uint64_t offset);
  // Formats from the last kept state before `from`, keeping the page
  // starts it passes, until `found` holds or the text ends.
  void SeekPages(uint64_t from, const std::function<bool()>& found);
  // One piece of a block (the next block read when the last is done);
  // false at the end.
  bool Step();
  // The state the run stands in, kept when the text has grown enough since
  // the last one kept.
  void KeepState(bool atBlockEnd);
  // The next piece's size from what the last made of its input.
  void SizePiece(size_t input, uint64_t text);
  void EndOfText();
  void Capture(uint64_t from, bool on);
  void StartReader(uint64_t fileOffset, bool atFileStart);
  // A block read: its characters behind replacement bytes join those the
  // output takes from, but those of the `skipped` text at its start.
  void TakeBlockReplaced(std::span<const uint8_t> skipped);
  // The characters the window keeps: those of the bytes of `bytes` from
  // `from` on, appended; those of the window's first `bytes` bytes, dropped.
  void KeepReplaced(std::span<const uint8_t> bytes, std::span<const char32_t> replaced,
                    size_t from);
  void DropReplaced(size_t bytes);
  // How many replacement bytes of the window lie before its byte `at`
  // (counted from where the last look was).
  size_t ReplacedBefore(size_t at);

  bool InWindow(uint64_t offset) const {
    return capturing_ && offset >= cacheStart_ && offset - cacheStart_ < cache_.size();
  }

  Dos& dos_;
  DosFile file_;
  std::string name_;
  SettingsRecord settings_;
  TextEncoding encoding_;
  PrintJobState before_;
  PageRange range_;
  std::string headerName_;
  HeaderFacts header_;
  InspectionResult inspection_;

  bool drawn_;  // the pages go to a drawing channel
  PrintJobState job_;
  PrintHooks quiet_;
  PrintedText decoder_;
  PrintOutput output_;
  LineFormatter formatter_;
  std::unique_ptr<TextReader> reader_;
  ByteBuffer room_;  // a CP437 block is read into it
  ReplacedChars blockReplaced_;  // the characters of the block the reader handed out last

  // The run: where it stands.
  uint64_t readerStart_ = 0;  // the file offset the reader started at
  uint64_t textRead_ = 0;     // the formatter's input read since then
  uint64_t textOffset_ = 0;   // the page view's text made so far
  // The block being formatted, what of the reader's text is still to be
  // skipped (a kept state's), and the last place where the reader's text
  // and the file's offset are known together (a block's start).
  std::span<const uint8_t> block_;
  uint64_t skipLeft_ = 0;
  uint64_t anchorFile_ = 0, anchorText_ = 0;
  size_t piece_;
  bool running_ = false;
  bool finished_ = false;     // the run reached the end of the file

  // What is known of the whole text.
  bool ended_ = false;
  uint64_t size_ = 0;
  uint64_t furthest_ = 0;
  PageStarts starts_;
  std::vector<Kept> kept_;  // rising in textOffset
  size_t mostKept_;
  uint64_t keptSpacing_;    // the text between states kept inside a block

  // The window of the text kept from the run: [cacheStart_, + size).
  bool capturing_ = false;
  uint64_t captureFrom_ = 0;
  uint64_t cacheStart_ = 0;
  uint64_t wanted_ = 0;  // the window never drops this offset (a read's)
  ByteBuffer cache_;
  // For a drawing channel: a character for each replacement byte of the
  // window, in order (0: the byte's own); and where ReplacedAt looked last
  // (a place in the window, and how many replacement bytes lie before it).
  std::deque<char32_t> cacheReplaced_;
  size_t lookedAt_ = 0, lookedBefore_ = 0;
};

}  // namespace corv
