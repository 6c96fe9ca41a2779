// The line formatter's character loop and the steps of one character:
// runs of text, tabs, line feeds, form feeds, trimming and skipping.
#include "print/engine/line_formatter.h"

#include <algorithm>
#include <cstring>

#include "print/engine/special_byte_scan.h"
#include "print/text/text_controls.h"

namespace corv {
namespace {

using namespace text;
constexpr uint8_t kDropped = 0xFF;  // never copied from the text
constexpr uint32_t kTabWidth = 8;

// The keyboard is polled once per this many characters (and ordinary
// characters are copied in runs of at most this many), so a key is seen
// within a few hundred characters at next to no cost.
constexpr size_t kPollSpan = kCharactersPerPoll;
// OutputLineBuffer is written before it grows past this (very wide
// margins, or large chunks), so memory stays bounded for any settings.
constexpr size_t kSpillBytes = size_t{1} << 20;

}  // namespace

LineFormatter::LineFormatter(PrintJobState& job, const SettingsRecord& settings,
                             const InspectionResult& inspection, PrintOutput& output,
                             PrintHooks& hooks)
    : job_(job),
      settings_(settings),
      inspection_(inspection),
      output_(output),
      hooks_(hooks),
      lines_(output.OutputLineBuffer()),
      box_(settings.boxChars()) {
  std::copy(settings.boxChars().begin(), settings.boxChars().end(), boxBuiltFrom_.begin());
  SetUp();
}

void LineFormatter::SetUp() {
  s_ = FormatSettings::From(settings_);
  auto chars = settings_.boxChars();
  if (!std::equal(chars.begin(), chars.end(), boxBuiltFrom_.begin())) {
    box_.Build(chars);
    std::copy(chars.begin(), chars.end(), boxBuiltFrom_.begin());
  }
  mapWhenFinished_ = s_.boxTranslate && s_.wrap == WrapMode::Search;
  mapAtOnce_ = s_.boxTranslate && s_.wrap != WrapMode::Search;
}

void LineFormatter::StartFile() {
  SetUp();
  output_.DiscardLines();
  textStart_ = 0;
  skipLeft_ = 0;
  pendingBlanks_ = 0;
  job_.format.column = s_.effLeftMargin + 1;
  job_.format.lineNumber = 1;
  job_.format.firstLineOfFile = true;
  job_.format.wrappedLine = false;
}

void LineFormatter::FormatChunk(std::span<const uint8_t> inputChunk) {
  SetUp();
  output_.SetChunkActive(true);
  const uint8_t* p = inputChunk.data();
  const uint8_t* end = p + inputChunk.size();
  bool stopped = false;
  while (p < end) {
    if (job_.rangeDone) {
      stopped = true;
      break;
    }
    if (job_.format.firstLineOfFile) {
      StartFirstLine();
    }
    if (skipLeft_ != 0) {
      while (p < end && skipLeft_ != 0 && (*p == kBlank || *p == kTab)) {
        ++p;
        --skipLeft_;
      }
      if (p == end) {
        break;  // the skip goes on in the next chunk
      }
      skipLeft_ = 0;
    }
    const uint8_t* before = p;
    uint8_t c = *p;
    if (c >= kBlank && c != kDropped) {
      p = FormatRun(p, end);
      // Most runs end at a line feed: it is taken at once.
      if (p < end && *p == kLineFeed && !job_.rangeDone &&
          job_.abortRequest == AbortRequest::none) {
        skipLeft_ = 0;
        ++p;
        FormatLineFeed();
      }
    } else {
      ++p;
      FormatControl(c);
    }
    sincePoll_ += static_cast<size_t>(p - before);
    if (sincePoll_ >= kPollSpan) {
      sincePoll_ = 0;
      PollForStop(job_, hooks_);
    }
    // Set by the abort prompt, or by a prompt of the writer.
    if (job_.abortRequest != AbortRequest::none) {
      stopped = true;
      break;
    }
    if (lines_.size() >= kSpillBytes) {
      WriteOut(HeldFrom());
    }
  }
  // A stopped chunk ends the file's output: nothing is held back.
  size_t keep = 0;
  if (stopped) {
    CommitText();
    keep = lines_.size();
  } else {
    keep = HeldFrom();
  }
  output_.WriteChunk(inputChunk.size(), keep);
  textStart_ = textStart_ > keep ? textStart_ - keep : 0;
  output_.SetChunkActive(false);
}

void LineFormatter::FinishFile() {
  CommitText();
  WriteOut(lines_.size());
  skipLeft_ = 0;
}

void LineFormatter::WriteOut(size_t upTo) {
  output_.WriteLines(upTo);
  textStart_ = textStart_ > upTo ? textStart_ - upTo : 0;
}

// What may be written at the end of a chunk: with word wrap, everything
// before the open line's text (and the blank a trim may still take); without, everything but the open line's
// trailing blanks (a line feed may still trim them), which are kept as a
// count so that no amount of them takes memory.
size_t LineFormatter::HeldFrom() {
  const size_t floor = TrimFloor();
  if (s_.wrap == WrapMode::Search) {
    return floor;
  }
  if (s_.effLeftMargin == 0) {
    size_t i = lines_.size();
    while (i > textStart_ && lines_[i - 1] == kBlank) {
      --i;
    }
    pendingBlanks_ += lines_.size() - i;
    lines_.Truncate(i);
  }
  return std::min(lines_.size(), floor);
}

void LineFormatter::StartFirstLine() {
  job_.format.firstLineOfFile = false;
  // The first line gets its margin and number too. This is done while a
  // page range suppresses the output as well, so the pages and line
  // numbers of a range are those of the whole file.
  if (s_.lineNumbersOn || s_.effLeftMargin != 0) {
    NewLine();
    job_.format.column = s_.effLeftMargin + 1;
  } else {
    // Without them the first line still loses its leading blanks as every
    // other line does.
    SkipLeadingBlanks();
  }
}

// A run of ordinary characters (0x20 to 0xFE) up to the next control
// character, the right margin or kPollSpan, whichever comes first; at the
// margin, the character there is the one that wraps.
const uint8_t* LineFormatter::FormatRun(const uint8_t* p, const uint8_t* end) {
  size_t readable = static_cast<size_t>(end - p);
  size_t limit = std::min(readable, kPollSpan);
  size_t room = limit;
  if (s_.wrap != WrapMode::None) {
    // One character more than fits, to see the one that wraps.
    uint32_t right = s_.effRightMargin;
    room = job_.format.column <= right ? right - job_.format.column + 1 : 0;
    limit = std::min(limit, room + 1);
  }
  EmitPendingBlanks();
  uint8_t* out = lines_.Room(limit + 16);
  size_t n = CopyOrdinaryBytes(out, p, limit, readable);
  size_t taken = std::min(n, room);
  lines_.Added(taken);
  NoteText(p, out, taken);
  if (n > room) {
    uint8_t c = p[room];
    NoteChar(c);
    WrapLine(c);
    ++job_.format.column;
    return p + room + 1;
  }
  return p + n;
}

// One character below 0x20 or 0xFF: dropped (a carriage return, 0xFF, a
// filtered control character, a form feed outside Pmode 0), or acted on.
void LineFormatter::FormatControl(uint8_t c) {
  switch (c) {
    case kReturn:
    case kDropped:
      return;
    case kTab:
      if (!ExpandTabFits()) {
        ExpandTab();
        NoteChar(kBlank);
        WriteChar(kBlank);
      }
      return;
    case kLineFeed:
      FormatLineFeed();
      return;
    case kFormFeed:
      if (s_.pmode != 0) {
        // Only Pmode 0 honours the text's form feeds. A dropped one is not
        // the last character: a file ending with it still gets its closing
        // form feed.
        return;
      }
      job_.format.lastChar = kFormFeed;
      job_.format.pageLineCount = std::max(s_.pageLength, s_.printLines);
      NewLine();
      job_.format.lastChar = kFormFeed;
      ++job_.format.column;
      return;
    default:
      job_.format.lastChar = c;
      if (s_.filterOn) {
        return;
      }
      job_.format.blankRun = 0;
      job_.format.afterLineFeed = false;
      if (c == kBackspace) {
        // The head goes back one cell, so what follows strikes the
        // character before it again (bold, underline): the backspace takes
        // a column back instead of one more, and wrapping counts the cells
        // the line really fills.
        AppendChar(c);
        if (job_.format.column > s_.effLeftMargin + 1u) {
          --job_.format.column;
        }
        return;
      }
      WriteChar(c);
      return;
  }
}

void LineFormatter::FormatLineFeed() {
  TrimTrailing();
  if (s_.linefeedStrip) {
    if (!job_.format.afterLineFeed) {
      Join();
      return;
    }
    // An empty line: a paragraph end.
    NewLine();
    ++job_.format.blankRun;
    PmodeRule();
    ++job_.format.column;
    return;
  }
  job_.format.afterLineFeed = true;
  if (s_.smartMode && job_.format.wrappedLine) {
    job_.format.wrappedLine = false;
    Join();
    return;
  }
  if (PmodeRule()) {
    ++job_.format.column;
  }
}

// Pmode 0 and 1 act on every line feed, Pmode 2 keeps at most one empty
// line between text lines, Pmode 3 none. Returns whether a line was ended.
bool LineFormatter::PmodeRule() {
  if ((s_.pmode == 2 && job_.format.blankRun > 1) || (s_.pmode == 3 && job_.format.blankRun > 0)) {
    return false;
  }
  NewLine();
  ++job_.format.blankRun;
  return true;
}

// The line feed becomes a blank and the next line goes on after it.
void LineFormatter::Join() {
  job_.format.afterLineFeed = true;
  SkipLeadingBlanks();
  WriteChar(kBlank);
}

// What every character that is formatted notes, before it is written.
void LineFormatter::NoteChar(uint8_t c) {
  job_.format.lastChar = c;
  if (c > kBlank) {
    job_.format.pageEmpty = false;
  }
  job_.format.blankRun = 0;
  job_.format.afterLineFeed = false;
}

// Writes one character at the current column, or wraps the line there;
// then the column moves on.
void LineFormatter::WriteChar(uint8_t c) {
  if (s_.wrap != WrapMode::None && job_.format.column > s_.effRightMargin) {
    WrapLine(c);
  } else {
    AppendChar(c);
  }
  ++job_.format.column;
}

// The text p[0, n) has been copied to `out`: the state it leaves.
void LineFormatter::NoteText(const uint8_t* p, uint8_t* out, size_t n) {
  if (n == 0) {
    return;
  }
  if (mapAtOnce_) {
    for (size_t i = 0; i < n; ++i) {
      out[i] = box_(out[i]);
    }
  }
  job_.format.column += static_cast<uint32_t>(n);
  job_.format.lastChar = p[n - 1];
  job_.format.blankRun = 0;
  job_.format.afterLineFeed = false;
  if (job_.format.pageEmpty) {
    job_.format.pageEmpty = std::all_of(p, p + n, [](uint8_t b) { return b <= kBlank; });
  }
}

void LineFormatter::AppendChar(uint8_t c) {
  EmitPendingBlanks();
  lines_.Push(mapAtOnce_ ? box_(c) : c);
}

void LineFormatter::EmitPendingBlanksNow() {
  while (pendingBlanks_ != 0) {
    size_t n = static_cast<size_t>(std::min<uint64_t>(pendingBlanks_, kSpillBytes));
    lines_.Fill(kBlank, n);
    pendingBlanks_ -= n;
    if (pendingBlanks_ != 0) {
      WriteOut(lines_.size());
    }
  }
}

bool LineFormatter::IsOutputBlank(uint8_t b) const {
  return b == kBlank || (mapWhenFinished_ && box_(b) == kBlank);
}

// The whole tab at once, its own blank included, when that blank is sure
// not to wrap the line (the common case); false when the steps below must
// run one by one.
bool LineFormatter::ExpandTabFits() {
  uint32_t textColumn = job_.format.column - s_.effLeftMargin;
  uint32_t blanks = kTabWidth - ((textColumn - 1) % kTabWidth);
  if (s_.wrap != WrapMode::None && job_.format.column + blanks - 1 > s_.effRightMargin) {
    return false;
  }
  EmitPendingBlanks();
  uint8_t* out = lines_.Extend(kTabWidth);
  std::memset(out, kBlank, kTabWidth);
  lines_.Truncate(lines_.size() - (kTabWidth - blanks));
  job_.format.column += blanks;
  NoteChar(kBlank);
  return true;
}

// Blanks up to the next tab stop, every 8 columns from the left margin.
// All but the last are put in at once; the last is the tab's own
// character and may wrap the line.
void LineFormatter::ExpandTab() {
  uint32_t textColumn = job_.format.column - s_.effLeftMargin;
  uint32_t extra = kTabWidth - 1 - ((textColumn - 1) % kTabWidth);
  if (s_.wrap == WrapMode::Search) {
    // Never past the right margin: blanks there would run over the edge of
    // the paper before the line end.
    uint32_t right = s_.effRightMargin;
    extra = std::min(extra, job_.format.column <= right ? right - job_.format.column + 1 : 0);
  }
  uint8_t* out = lines_.Extend(extra);
  for (uint32_t i = 0; i < extra; ++i) {
    out[i] = kBlank;
  }
  job_.format.column += extra;
}

// Without a left margin, the blanks at the end of the line are removed at
// its line feed, back to the line's start: on an empty numbered line the
// blank after the number goes too. The column stays where it was, so a
// joined line goes on as if the blanks were there.
void LineFormatter::TrimTrailing() {
  if (s_.effLeftMargin != 0) {
    return;
  }
  pendingBlanks_ = 0;
  const size_t start = TrimFloor();
  size_t i = lines_.size();
  while (i > start && IsOutputBlank(lines_[i - 1])) {
    --i;
  }
  lines_.Truncate(i);
}

// How far back a trim may reach: the open line's text, and on a numbered
// line without a margin the blank after the number as well (the number's
// last digit stops the trim).
size_t LineFormatter::TrimFloor() const {
  if (s_.lineNumbersOn && s_.effLeftMargin == 0 && textStart_ > 0 &&
      textStart_ <= lines_.size() && lines_[textStart_ - 1] == kBlank) {
    return textStart_ - 1;
  }
  return textStart_;
}

}  // namespace corv
