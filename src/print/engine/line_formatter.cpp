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

// The processor is asked once, at the first formatter made.
bool HasWideVectorsOnce() {
  static const bool wide = HasWideVectors();
  return wide;
}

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
      box_(settings.boxChars()),
      wideVectors_(HasWideVectorsOnce()) {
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
  plainLines_ = !s_.linefeedStrip && !s_.boxTranslate && s_.wrap != WrapMode::NoBreak &&
                LeadingSkip() == 0;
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
    if ((c >= kBlank && c != kDropped) || c == kTab || c == kLineFeed) {
      p = FormatRun(p, end);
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

// A run of ordinary characters (0x20 to 0xFE), tabs and line feeds, up
// to any other control character or kPollSpan characters, whichever comes
// first: the lines it holds are formatted one after the other, each
// stretch of text copied whole, each run of tabs expanded at once, each
// wrap made where the margin cuts the stretch. The run also ends where the
// loop of FormatChunk has more to do than go on: leading blanks to skip,
// the page range done, a stop asked for, or the output to be written out.
const uint8_t* LineFormatter::FormatRun(const uint8_t* p, const uint8_t* end) {
  const uint8_t* const last = p + std::min(static_cast<size_t>(end - p), kPollSpan);
  // Where the file's first line ended the range or brought a stop, the one
  // step begun is still made (a tab, a line feed, or text up to its wrap).
  const bool oneStep = job_.rangeDone || job_.abortRequest != AbortRequest::none;
  EmitPendingBlanks();
  do {
    if (plainLines_ && !oneStep) {
      const uint8_t* const before = p;
      p = FormatPlainLines(p, last, end);
      if (p != before && (p >= last || lines_.size() >= kSpillBytes)) {
        return p;
      }
    }
    const uint8_t c = *p;
    if (c == kTab) {
      const uint8_t* tabs = p + 1;
      while (!oneStep && tabs < last && *tabs == kTab) {
        ++tabs;
      }
      p += ExpandTabsThatFit(static_cast<size_t>(tabs - p));
      if (p < tabs) {
        // This tab reaches the margin: its steps one by one.
        ++p;
        ExpandTab();
        NoteChar(kBlank);
        WriteChar(kBlank);
        return p;
      }
      continue;
    }
    if (c == kLineFeed) {
      ++p;
      FormatLineFeed();
      if (RunMustEnd()) {
        return p;
      }
      continue;
    }
    // A stretch of text: at the margin, the character there is the one
    // that wraps.
    size_t limit = static_cast<size_t>(last - p);
    size_t room = limit;
    if (s_.wrap != WrapMode::None) {
      // One character more than fits, to see the one that wraps.
      const uint32_t right = s_.effRightMargin;
      room = job_.format.column <= right ? right - job_.format.column + 1 : 0;
      limit = std::min(limit, room + 1);
    }
    uint8_t* out = lines_.Room(limit + 16);
    const size_t n = CopyOrdinaryBytes(out, p, limit, static_cast<size_t>(end - p));
    const size_t taken = std::min(n, room);
    lines_.Added(taken);
    NoteText(p, out, taken);
    p += taken;
    if (n > room) {
      const uint8_t wraps = *p++;
      NoteChar(wraps);
      WrapLine(wraps);
      ++job_.format.column;
      if (RunMustEnd()) {
        return p;
      }
    } else if (n < limit && *p != kTab && *p != kLineFeed) {
      return p;  // another control character, or 0xFF
    }
  } while (p < last && !oneStep);
  return p;
}

// Whether a run stops after a line end: blanks to skip at the start of the
// next line, the range done or a stop asked for, or the output grown to
// where it is written out.
bool LineFormatter::RunMustEnd() const {
  return skipLeft_ != 0 || job_.rangeDone || job_.abortRequest != AbortRequest::none ||
         lines_.size() >= kSpillBytes;
}

// One character below 0x20 other than a tab or a line feed (those are a
// run's), or 0xFF: dropped (a carriage return, 0xFF, a filtered control
// character, a form feed outside Pmode 0), or acted on.
void LineFormatter::FormatControl(uint8_t c) {
  switch (c) {
    case kReturn:
    case kDropped:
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

// Of `count` tabs in a row, those whose blanks all come before the right
// margin, each with its own blank, put in at once (the common case): how
// many. The first one left over, if any, reaches the margin and goes by the
// steps below one by one.
size_t LineFormatter::ExpandTabsThatFit(size_t count) {
  const uint32_t textColumn = job_.format.column - s_.effLeftMargin;
  const uint32_t first = kTabWidth - ((textColumn - 1) % kTabWidth);
  size_t fit = count;
  if (s_.wrap != WrapMode::None) {
    // The last blank of the k-th tab is at column + first + 8 (k - 1) - 1.
    const uint64_t lastOfFirst = uint64_t{job_.format.column} + first - 1;
    const uint32_t right = s_.effRightMargin;
    fit = lastOfFirst > right ? 0
                              : std::min<uint64_t>(count, (right - lastOfFirst) / kTabWidth + 1);
  }
  if (fit == 0) {
    return 0;
  }
  const size_t blanks = first + (fit - 1) * kTabWidth;
  EmitPendingBlanks();
  lines_.Fill(kBlank, blanks);
  job_.format.column += static_cast<uint32_t>(blanks);
  NoteChar(kBlank);
  return fit;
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
