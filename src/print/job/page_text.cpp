// Formatting a file's pages on demand, with the page starts and the
// formatter's states kept on the way.
#include "print/job/page_text.h"

#include <algorithm>
#include <cstring>

#include "print/job/file_steps.h"
#include "print/pdf/overstrike.h"
#include "print/job/print_job.h"

namespace corv {
namespace {

// A block of the file: what one read of the text gives (a UTF-8 file's
// reader decodes blocks of 256 KiB; its text fits in this room).
constexpr size_t kBlockRoom = (size_t{256} << 10) + 64;
// A kept state holds the line held back at its block's end; one longer
// than this (a file without line ends and no right margin) is not kept,
// and going back starts from an earlier state.
constexpr size_t kMostHeldKept = size_t{64} << 10;
// The window of text kept around the last read: at least this much of
// what was made last.
constexpr size_t kCacheBytes = size_t{1} << 20;
// Inside a block, a state is kept once the text has grown this much since
// the last one kept: a read goes back over no more than this.
constexpr uint64_t kKeptSpacing = kCacheBytes;
// A piece of a block is sized to make about this much text: a left margin
// of hundreds of blanks makes a block's text hundreds of times its size.
constexpr uint64_t kPieceText = uint64_t{64} << 10;
constexpr size_t kFirstPiece = size_t{4} << 10;
constexpr size_t kLeastPiece = 16;

// How many replacement bytes `text` holds.
size_t Replacements(std::span<const uint8_t> text) {
  return static_cast<size_t>(std::count(text.begin(), text.end(), kReplacementCp437));
}

}  // namespace

DosResult<std::unique_ptr<PageText>> PageText::Open(Dos& dos, std::string_view name,
                                                    const SettingsRecord& settings,
                                                    const PrintJobState& before, PageRange range,
                                                    Limits limits, PagesGoTo goTo) {
  auto file = DosFile::Open(dos, name, OpenMode::Read);
  CORV_RETURN_IF_FAILED(file);
  return std::unique_ptr<PageText>(
      new PageText(dos, std::move(*file), name, settings, before, range, limits, goTo));
}

PageText::PageText(Dos& dos, DosFile file, std::string_view name, const SettingsRecord& settings,
                   const PrintJobState& before, PageRange range, Limits limits, PagesGoTo goTo)
    : dos_(dos),
      file_(std::move(file)),
      name_(name),
      settings_(settings),
      encoding_(FileTextEncoding(dos, name)),
      before_(before),
      range_(range),
      drawn_(goTo == PagesGoTo::DrawingChannel),
      decoder_(settings_, *this, drawn_),
      output_(job_, settings_, decoder_, quiet_),
      formatter_(job_, settings_, inspection_, output_, quiet_),
      piece_(kFirstPiece),
      starts_(limits.pages),
      mostKept_(std::max<size_t>(limits.mostKept, 2)),
      keptSpacing_(kKeptSpacing) {
  // The sheets go as one stream: the bytes are those of single-sheet
  // feeding, without its prompts.
  settings_.singleSheet() = 0;
  header_ = FileHeaderFacts(dos_, file_.handle(), name_, headerName_);
  if (settings_.deleteLeftMargin() != 0) {
    inspection_ = InspectDosFile(dos_, name_);
  }
  room_.Room(kBlockRoom);
}

PageText::~PageText() = default;

void PageText::StartReader(uint64_t fileOffset, bool atFileStart) {
  reader_.reset();
  (void)dos_.Seek(file_.handle(), static_cast<int64_t>(fileOffset), SeekFrom::Start);
  blockReplaced_.Clear();
  reader_ = std::make_unique<TextReader>(file_, encoding_, drawn_ ? &blockReplaced_ : nullptr,
                                         atFileStart);
  readerStart_ = fileOffset;
  textRead_ = 0;
  block_ = {};
  skipLeft_ = 0;
  anchorFile_ = fileOffset;
  anchorText_ = 0;
}

void PageText::Restart() {
  // The job's start and the file's start, as the print job takes them for
  // a Print of the file under the bar.
  job_ = before_;
  BeginJob(job_, JobRequest{JobKind::PageView, range_});
  job_.copiesLeft = 1;
  job_.singleFileJob = true;
  job_.firstSheet = true;
  job_.sheetNumber = 1;
  output_.RestoreHeld({});
  decoder_.Restore({});
  if (ReplacedChars* replaced = decoder_.Replacements()) {
    replaced->Clear();
  }
  starts_.RunFrom({});
  textOffset_ = 0;
  finished_ = false;
  running_ = true;
  output_.SendStartCodes();
  formatter_.StartFile();
  PutFileHeader(job_, settings_, output_, header_);
  BeginFileText(job_, output_);
  StartReader(0, true);
}

void PageText::RestoreFrom(const Kept& kept) {
  job_ = kept.job;
  formatter_.RestoreCarry(kept.carry);
  output_.RestoreHeld(kept.held);
  decoder_.Restore(kept.decoder);
  if (ReplacedChars* replaced = decoder_.Replacements()) {
    replaced->Clear();
    replaced->Append(kept.replaced);
  }
  starts_.RunFrom(kept.pages);
  textOffset_ = kept.textOffset;
  finished_ = false;
  running_ = true;
  StartReader(kept.fileOffset, false);
  skipLeft_ = kept.textSkipped;
}

void PageText::GoTowards(uint64_t offset) {
  // The last kept state at or before the offset.
  auto after = std::upper_bound(kept_.begin(), kept_.end(), offset,
                                [](uint64_t at, const Kept& k) { return at < k.textOffset; });
  const Kept* best = after == kept_.begin() ? nullptr : &*(after - 1);
  const bool onTheWay = running_ && textOffset_ <= offset && (!finished_ || offset < textOffset_);
  if (onTheWay && (best == nullptr || best->textOffset <= textOffset_)) {
    return;
  }
  RestoreBefore(offset);
}

void PageText::RestoreBefore(uint64_t offset) {
  auto after = std::upper_bound(kept_.begin(), kept_.end(), offset,
                                [](uint64_t at, const Kept& k) { return at < k.textOffset; });
  if (after == kept_.begin()) {
    Restart();
  } else {
    RestoreFrom(*(after - 1));
  }
}

void PageText::SeekPages(uint64_t from, const std::function<bool()>& found) {
  Capture(0, false);
  RestoreBefore(from);
  starts_.Hold(true);
  while (!found() && Step()) {
  }
  starts_.Hold(false);
}

bool PageText::Step() {
  if (finished_ || !running_) {
    return false;
  }
  while (block_.empty()) {
    auto text = reader_->ReadText(std::span<uint8_t>(room_.Room(kBlockRoom), kBlockRoom));
    if (!text || text->empty()) {
      // A read that fails ends the file's text there, as it ends the job.
      EndOfText();
      return false;
    }
    block_ = *text;
    const size_t skip = static_cast<size_t>(std::min<uint64_t>(skipLeft_, block_.size()));
    if (drawn_) {
      TakeBlockReplaced(block_.first(skip));
    }
    block_ = block_.subspan(skip);
    skipLeft_ -= skip;
    textRead_ += skip;
  }
  // The bytes are the same for any chunking (the job's chunks of 2,304
  // bytes are for its screens and its keys).
  const std::span<const uint8_t> piece = block_.first(std::min(piece_, block_.size()));
  const uint64_t textBefore = textOffset_;
  formatter_.FormatChunk(piece);
  if (job_.rangeDone) {
    EndOfText();
    return false;
  }
  block_ = block_.subspan(piece.size());
  textRead_ += piece.size();
  SizePiece(piece.size(), textOffset_ - textBefore);
  if (block_.empty()) {
    anchorFile_ = readerStart_ + reader_->FileBytesBehind(textRead_);
    anchorText_ = textRead_;
  }
  KeepState(block_.empty());
  return true;
}

void PageText::KeepState(bool atBlockEnd) {
  const uint64_t last = kept_.empty() ? 0 : kept_.back().textOffset;
  if (!kept_.empty() && textOffset_ <= last) {
    return;
  }
  // Every block's end is kept too until the states have first been
  // thinned; from then on only the spacing counts.
  const bool blockEndKept = atBlockEnd && keptSpacing_ == kKeptSpacing;
  if (!blockEndKept && textOffset_ - last < keptSpacing_) {
    return;
  }
  PrintOutput::Held held = output_.SaveHeld();
  if (held.lines.size() > kMostHeldKept) {
    return;
  }
  std::vector<char32_t> replaced;
  if (const ReplacedChars* chars = decoder_.Replacements(); chars != nullptr && chars->Kept() > 0) {
    // Those of the block's text still to be formatted come again from the
    // block when the state is taken up.
    const std::span<const char32_t> ahead = chars->Ahead();
    const size_t rest = std::min(Replacements(block_), ahead.size());
    replaced.assign(ahead.begin(), ahead.end() - static_cast<ptrdiff_t>(rest));
    if (replaced.size() * sizeof(char32_t) > kMostHeldKept) {
      return;
    }
  }
  kept_.push_back(Kept{anchorFile_, textRead_ - anchorText_, textOffset_, job_,
                       formatter_.SaveCarry(), std::move(held), decoder_.state(),
                       starts_.RunMark(), std::move(replaced)});
  if (kept_.size() >= mostKept_) {
    // Every second state stays (the file's start side of each pair), and
    // the next ones are kept twice as far apart.
    size_t to = 1;
    for (size_t from = 2; from < kept_.size(); from += 2) {
      kept_[to++] = std::move(kept_[from]);
    }
    kept_.resize(to);
    keptSpacing_ *= 2;
  }
}

void PageText::SizePiece(size_t input, uint64_t text) {
  const uint64_t wanted = text == 0 ? kBlockRoom : input * kPieceText / text;
  piece_ = static_cast<size_t>(std::clamp<uint64_t>(wanted, kLeastPiece, kBlockRoom));
}

void PageText::EndOfText() {
  EndFileText(job_, settings_, formatter_, output_);
  // The Print caller's end of the job.
  if (job_.abortRequest != AbortRequest::sheetEsc && job_.printerStatus == kPrinterOk) {
    output_.SendEndCode();
    output_.FlushOutput();
  }
  decoder_.Finish();
  finished_ = true;
  if (!ended_) {
    ended_ = true;
    size_ = textOffset_;
  }
}

void PageText::TakeBlockReplaced(std::span<const uint8_t> skipped) {
  blockReplaced_.Pass(skipped);
  if (blockReplaced_.Kept() > 0) {
    decoder_.Replacements()->Append(blockReplaced_.Ahead());
  }
  blockReplaced_.Clear();
}

void PageText::Text(std::span<const uint8_t> bytes, std::span<const char32_t> replaced) {
  const uint64_t at = textOffset_;
  textOffset_ += bytes.size();
  furthest_ = std::max(furthest_, textOffset_);
  if (!capturing_ || textOffset_ <= captureFrom_) {
    return;
  }
  const uint64_t skip = at < captureFrom_ ? captureFrom_ - at : 0;
  if (cache_.empty()) {
    cacheStart_ = at + skip;
  }
  cache_.Append(bytes.data() + skip, bytes.size() - skip);
  if (drawn_) {
    KeepReplaced(bytes, replaced, static_cast<size_t>(skip));
  }
  if (cache_.size() > 2 * kCacheBytes) {
    const uint64_t keep = std::max<uint64_t>(cacheStart_, std::min(wanted_, textOffset_));
    const size_t drop = static_cast<size_t>(
        std::min<uint64_t>(cache_.size() - kCacheBytes, keep - cacheStart_));
    if (drawn_) {
      DropReplaced(drop);
    }
    cache_.DropFront(drop);
    cacheStart_ += drop;
  }
}

void PageText::KeepReplaced(std::span<const uint8_t> bytes, std::span<const char32_t> replaced,
                            size_t from) {
  size_t k = 0;  // the replacement bytes of `bytes` passed
  for (size_t i = 0; i < bytes.size(); ++i, ++k) {
    const void* hit = std::memchr(bytes.data() + i, kReplacementCp437, bytes.size() - i);
    if (hit == nullptr) {
      break;
    }
    i = static_cast<size_t>(static_cast<const uint8_t*>(hit) - bytes.data());
    if (i >= from) {
      cacheReplaced_.push_back(k < replaced.size() ? replaced[k] : 0);
    }
  }
}

void PageText::DropReplaced(size_t bytes) {
  const size_t dropped = std::min(Replacements({cache_.data(), bytes}), cacheReplaced_.size());
  cacheReplaced_.erase(cacheReplaced_.begin(),
                       cacheReplaced_.begin() + static_cast<ptrdiff_t>(dropped));
  if (lookedAt_ >= bytes) {
    lookedAt_ -= bytes;
    lookedBefore_ -= std::min(dropped, lookedBefore_);
  } else {
    lookedAt_ = lookedBefore_ = 0;
  }
}

char32_t PageText::ReplacedAt(uint64_t offset) {
  if (!drawn_) {
    return 0;
  }
  if (!InWindow(offset)) {
    uint8_t byte = 0;
    if (Read(offset, std::span<uint8_t>(&byte, 1)) == 0 || !InWindow(offset)) {
      return 0;
    }
  }
  const auto at = static_cast<size_t>(offset - cacheStart_);
  if (cache_.data()[at] != kReplacementCp437) {
    return 0;
  }
  const size_t before = ReplacedBefore(at);
  return before < cacheReplaced_.size() ? cacheReplaced_[before] : 0;
}

size_t PageText::ReplacedBefore(size_t at) {
  // The paint looks along the screen: most looks are near the last.
  const uint8_t* const text = cache_.data();
  if (at >= lookedAt_) {
    lookedBefore_ += Replacements({text + lookedAt_, at - lookedAt_});
  } else if (at < lookedAt_ - at) {
    lookedBefore_ = Replacements({text, at});
  } else {
    lookedBefore_ -= Replacements({text + at, lookedAt_ - at});
  }
  lookedAt_ = at;
  return lookedBefore_;
}

void PageText::StrikeOver(uint64_t back, std::span<const uint8_t> bytes,
                          std::span<const char32_t> replaced) {
  const uint64_t from = textOffset_ - std::min(back, textOffset_);
  size_t k = 0;  // the replacement bytes of `bytes` passed
  for (size_t i = 0; i < bytes.size(); ++i) {
    const uint8_t b = bytes[i];
    char32_t c = 0;
    if (b == kReplacementCp437) {
      c = k < replaced.size() ? replaced[k] : 0;
      ++k;
    }
    if (!InWindow(from + i)) {
      continue;  // a cell the window does not hold (a read of it makes it again)
    }
    const auto at = static_cast<size_t>(from + i - cacheStart_);
    uint8_t& cell = cache_.data()[at];
    const bool wasReplaced = drawn_ && cell == kReplacementCp437;
    const size_t before = wasReplaced || b == kReplacementCp437 ? ReplacedBefore(at) : 0;
    const char32_t old =
        wasReplaced && before < cacheReplaced_.size() ? cacheReplaced_[before] : 0;
    const std::optional<Overstrike> struck = corv::StrikeOver(cell, old, b, c);
    if (!struck || !struck->replaces) {
      continue;
    }
    cell = b;
    if (!drawn_) {
      continue;
    }
    const auto place = cacheReplaced_.begin() +
                       static_cast<ptrdiff_t>(std::min(before, cacheReplaced_.size()));
    if (wasReplaced && b == kReplacementCp437) {
      if (place != cacheReplaced_.end()) {
        *place = c;
      }
    } else if (wasReplaced) {
      if (place != cacheReplaced_.end()) {
        cacheReplaced_.erase(place);
      }
    } else if (b == kReplacementCp437) {
      cacheReplaced_.insert(place, c);
    }
  }
}

void PageText::PageRule() {
  // The next page starts after the rule's line feed.
  starts_.Passed(textOffset_ + 1);
}

void PageText::Capture(uint64_t from, bool on) {
  capturing_ = on;
  captureFrom_ = from;
  cache_.Clear();
  cacheStart_ = from;
  cacheReplaced_.clear();
  lookedAt_ = lookedBefore_ = 0;
}

uint64_t PageText::FinalEnd(uint64_t at) const {
  const uint64_t end = cacheStart_ + cache_.size();
  if (!drawn_ || ended_ || !capturing_ || cache_.empty() || at < cacheStart_ || at >= end ||
      end - at > kCacheBytes) {
    return textOffset_;
  }
  const auto* from = cache_.data() + (at - cacheStart_);
  const auto* lineFeed =
      static_cast<const uint8_t*>(::memrchr(from, '\n', static_cast<size_t>(end - at)));
  return lineFeed == nullptr ? at : at + static_cast<uint64_t>(lineFeed - from) + 1;
}

size_t PageText::Read(uint64_t offset, std::span<uint8_t> into) {
  size_t copied = 0;
  while (copied < into.size()) {
    const uint64_t at = offset + copied;
    wanted_ = at;
    const uint64_t windowEnd = cacheStart_ + cache_.size();
    if (capturing_ && at >= cacheStart_ && at < windowEnd && Ready(at)) {
      const size_t n = static_cast<size_t>(
          std::min<uint64_t>(into.size() - copied, std::min(windowEnd, FinalEnd(at)) - at));
      std::memcpy(into.data() + copied, cache_.data() + (at - cacheStart_), n);
      copied += n;
      continue;
    }
    if (ended_ && at >= size_) {
      break;
    }
    // Not in the window, or its line not yet final: formatting goes to it
    // (back to a kept state when it lies behind), keeping the text from
    // there.
    const bool lineGoesOn = capturing_ && running_ && !cache_.empty() && at >= cacheStart_ &&
                            at < windowEnd && windowEnd == textOffset_;
    const bool continues = lineGoesOn || (capturing_ && running_ && at == textOffset_ &&
                                          (cache_.empty() || windowEnd == at));
    if (!continues) {
      Capture(at, true);  // before going back: a restart makes text at once
      GoTowards(at);
    }
    while (!Ready(at) && Step()) {
    }
    if (!Ready(at)) {
      break;  // the text ends before it
    }
  }
  return copied;
}

bool PageText::FormatToEnd(const StopCheck& stop) {
  if (ended_) {
    return true;
  }
  // From the furthest point formatted, keeping nothing of the text.
  GoTowards(furthest_);
  Capture(0, false);
  while (Step()) {
    if (stop && stop()) {
      return false;
    }
  }
  return true;
}

bool PageText::ReachPage(size_t index, const StopCheck& stop) {
  if (index < PagesBegun() || ended_) {
    return true;
  }
  GoTowards(furthest_);
  Capture(0, false);
  while (PagesBegun() <= index && Step()) {
    if (stop && stop()) {
      return false;
    }
  }
  return true;
}

size_t PageText::PagesBegun() const {
  // A rule at the very end of the text (the closing form feed) begins no page.
  size_t pages = 1 + starts_.Known();
  if (starts_.Known() != 0 && starts_.LastStart() >= SizeKnown()) {
    --pages;
  }
  return pages;
}

uint64_t PageText::PageStart(size_t index) {
  if (const auto start = starts_.StartOf(index)) {
    return *start;
  }
  SeekPages(starts_.KeptBeforePage(index), [&] { return starts_.StartOf(index).has_value(); });
  return starts_.StartOf(index).value_or(starts_.LastStart());
}

size_t PageText::PageIndexAt(uint64_t offset) {
  if (const auto count = starts_.CountUpTo(offset, textOffset_)) {
    return *count;
  }
  SeekPages(starts_.KeptBefore(offset),
            [&] { return starts_.CountUpTo(offset, textOffset_).has_value(); });
  return starts_.CountUpTo(offset, textOffset_).value_or(starts_.Known());
}

std::optional<size_t> PageText::RuleAt(uint64_t offset) {
  const size_t pages = PageIndexAt(offset + 1);
  if (pages != 0 && PageStart(pages) == offset + 1) {
    return pages - 1;
  }
  return std::nullopt;
}

}  // namespace corv
