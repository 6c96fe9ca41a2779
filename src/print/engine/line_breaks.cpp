// The line formatter's line and page ends: finishing the open line's text,
// NewLine with its page count and the blanks it skips on the next line,
// PageBreak with the page range, WrapLine with its back search, and the
// line numbers.
#include "print/engine/line_formatter.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "print/text/text_controls.h"

namespace corv {
namespace {

using namespace text;
// The line count of a range's first printed page, which follows the
// file's header block on the sheet (a file's own start counts one more).
constexpr uint32_t kRangeLineCountAfterHeader = 5;

// A wrap may break just after these: the line keeps them.
bool IsBreakAfter(uint8_t c) {
  return c == ',' || c == '.' || c == '-' || c == '_' || c >= 0x7B;
}

}  // namespace

// The open line's text is finished: blanks kept back are put in, and the
// text goes through the box map if that was left for now.
void LineFormatter::CommitText() {
  EmitPendingBlanks();
  if (mapWhenFinished_) {
    for (size_t i = textStart_; i < lines_.size(); ++i) {
      lines_[i] = box_(lines_[i]);
    }
  }
  textStart_ = lines_.size();
}

// Ends the output line: the page count and any page break, then CR LF, the
// margin and the line number of the next line.
void LineFormatter::NewLine() {
  CommitText();
  job_.format.column = s_.effLeftMargin;
  if (s_.printLines != 0) {
    ++job_.format.pageLineCount;
    if (job_.format.pageLineCount >= s_.printLines) {
      if (s_.pmode != 0) {
        EndPage(PageEnd::FormFeed);
      } else if (job_.format.pageLineCount >= s_.pageLength) {
        // Pmode 0 prints the skip area too and ends the page at the page
        // length: with the FormFeed code when the text's own form feed
        // ended it, else with a marker only.
        EndPage(job_.format.lastChar == kFormFeed ? PageEnd::FormFeed : PageEnd::Marker);
      }
    }
  }
  SkipLeadingBlanks();
  uint32_t left = s_.effLeftMargin;
  uint8_t* out = lines_.Extend(2 + left + (s_.lineNumbersOn ? kLineNumberColumns : 0));
  out[0] = kReturn;
  out[1] = kLineFeed;
  if (left != 0) {
    std::memset(out + 2, kBlank, left);
  }
  if (s_.lineNumbersOn) {
    PrintLineNumber(out + 2 + left);
  }
  textStart_ = lines_.size();
}

void LineFormatter::EndPage(PageEnd end) {
  job_.format.pageLineCount = 0;
  PageBreak(end);
  job_.format.pageEmpty = true;
}

void LineFormatter::PageBreak(PageEnd end) {
  bool rangeStarts = false;
  if (job_.pageNumber + 1 >= job_.startPage()) {
    rangeStarts = job_.suppressOutput;
    job_.suppressOutput = false;
  }
  if (job_.rangeArmed() && job_.lastPage() <= job_.pageNumber) {
    job_.rangeDone = true;  // the page just ended was the range's last
  }
  ++job_.pageNumber;
  hooks_.ShowPageNumber(job_.pageNumber);
  if (rangeStarts) {
    // The first printed page follows the header on the sheet: no form
    // feed between them, and the header's lines count on the page.
    output_.DiscardLines();
    textStart_ = 0;
    if (!s_.headerOff) {
      job_.format.pageLineCount = kRangeLineCountAfterHeader;
    }
  } else if (!job_.suppressOutput) {
    output_.SendFormFeed(end);
  }
  job_.format.lastChar = kFormFeed;
}

void LineFormatter::SkipLeadingBlanks() {
  uint32_t right = s_.effRightMargin;  // 0: no right margin
  if (s_.deleteLeftMargin && inspection_.hasLeftMargin && inspection_.fileLeftMargin < right) {
    skipLeft_ = inspection_.fileLeftMargin;
  } else if (s_.trimLeading) {
    skipLeft_ = right != 0 ? right - 1 : std::numeric_limits<uint64_t>::max();
  } else {
    skipLeft_ = 0;
  }
}

// The column has passed the right margin at character c.
void LineFormatter::WrapLine(uint8_t c) {
  uint32_t left = s_.effLeftMargin;
  if (s_.wrap == WrapMode::NoBreak) {
    // No line break is made; the character is kept and the line runs on.
    job_.format.column = left;
    AppendChar(c);
    return;
  }
  if (c == kBlank) {
    NewLine();  // the blank is not written
    job_.format.wrappedLine = true;
    job_.format.column = left;
    return;
  }
  // Search back over the open line for a break point: before a blank, or
  // just after one of ",.-_" or a character from 0x7B up. The line's first
  // character is never a break point. A word longer than the line finds
  // none and is broken hard at the margin.
  size_t len = lines_.size() - textStart_;
  size_t steps = s_.effRightMargin - left - 1;
  size_t lowest = std::max<size_t>(1, len > steps ? len - steps : 0);
  size_t cut = len;
  size_t resume = len;
  for (size_t i = len; i > lowest;) {
    uint8_t b = lines_[textStart_ + --i];
    if (b == kBlank) {
      cut = i;
      resume = i + 1;
      break;
    }
    if (IsBreakAfter(b)) {
      cut = resume = i + 1;
      break;
    }
  }
  moved_.Clear();
  moved_.Append(lines_.data() + textStart_ + resume, len - resume);
  lines_.Truncate(textStart_ + cut);
  NewLine();
  skipLeft_ = 0;  // the carried text starts the new line; it holds no blank
  lines_.Append(moved_.data(), moved_.size());
  lines_.Push(c);
  job_.format.column = left + static_cast<uint32_t>(moved_.size()) + 1;
  job_.format.wrappedLine = true;
  // The carried text is formatted again on the new line.
  job_.format.lastChar = c;
  if (job_.format.pageEmpty && (c > kBlank || std::any_of(moved_.data(), moved_.data() + moved_.size(),
                                                    [](uint8_t b) { return b > kBlank; }))) {
    job_.format.pageEmpty = false;
  }
}

// Five places with leading blanks and one blank. Past 99,999 the count
// goes on and the field shows its last five digits, zeros kept.
void LineFormatter::PrintLineNumber(uint8_t* out) {
  uint32_t n = job_.format.lineNumber++;
  bool keepZeros = n >= 100000;
  n %= 100000;
  for (int i = 4; i >= 0; --i) {
    out[i] = static_cast<uint8_t>('0' + n % 10);
    n /= 10;
  }
  for (int i = 0; i < 4 && !keepZeros && out[i] == '0'; ++i) {
    out[i] = kBlank;
  }
  out[5] = kBlank;
}

}  // namespace corv
