// The pager's paint and its line, page and Home moves.
#include "viewer/text_view.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/char_cells.h"
#include "screen/toolkit.h"
#include "viewer/match_scan.h"
#include "viewer/view_layout.h"

namespace corv {

namespace {
constexpr uint8_t kTab = 0x09, kBackspace = 0x08, kLineFeed = 0x0A, kReturn = 0x0D,
                  kEndOfText = 0x1A;
constexpr int64_t kScreenCells = static_cast<int64_t>(kScreenRows) * kScreenCols;
constexpr int64_t kKeyLineCell = static_cast<int64_t>(view::kKeyLineRow) * kScreenCols;
}  // namespace

TextView::TextView(Toolkit& tk, TextSource& text)
    : window(text), tk_(tk), boxChars_(tk.settings().boxChars()) {
  window.encoding = text.Encoding();
}

std::optional<uint8_t> TextView::ViewNextChar(uint64_t& pos) {
  const std::optional<uint8_t> ch = window.NextChar(pos);
  if (!ch) {
    endState = EndState::DataEnded;
  }
  return ch;
}

void TextView::ClearTextArea() {
  Toolkit::PointerHidden hidden(tk_);
  tk_.pc().screen.ScrollUp(view::kTextArea, 0, tk_.settings().NORMAL());
}

// One row, at most once between two paints: the paint that follows
// rewrites every row over the moved text, so only the new row changes.
void TextView::ScrollOnce(bool up) {
  if (scrolledOnce) {
    return;
  }
  scrolledOnce = true;
  Toolkit::PointerHidden hidden(tk_);
  TextScreen& screen = tk_.pc().screen;
  if (up) {
    screen.ScrollUp(view::kTextArea, 1, tk_.settings().NORMAL());
  } else {
    screen.ScrollDown(view::kTextArea, 1, tk_.settings().NORMAL());
  }
}

// Characters go into consecutive cells: a long line runs on into the rows
// below (the next line overwrites them from its own row). Once a line has
// run past the screen's last cell the rest of it is dropped, up to its line
// feed, which is looked for a buffer at a time (a line feed is never part
// of a UTF-8 character). A CP437 file is painted a buffer run at a time, a
// UTF-8 file a decoded character at a time. Shifted sideways, each row
// shows its line from the shift's column and the line is cut at the
// screen's edge.
void TextView::ViewPaint() {
  scrolledOnce = false;
  window.Reach(topLine);
  if (window.bufferShifted) {
    ClearTextArea();
    window.bufferShifted = false;
  }
  Toolkit::PointerHidden hidden(tk_);
  TextScreen& screen = tk_.pc().screen;
  const Attr normal = tk_.settings().NORMAL();
  const bool filter = tk_.settings().filterOn() != 0;
  cellSource_.fill(kNoSource);
  int64_t cell = 0;      // the write position, in cells from (0, 0)
  int64_t column = 0;    // the line's column counter
  uint64_t charPos = 0;  // the file byte of the character being painted
  char32_t lacked = 0;   // its own character, where CP437 lacks it
  // The cell the next character goes to; none off the screen.
  const auto target = [&]() -> std::optional<int64_t> {
    if (shift == 0) {
      return cell >= 0 && cell < kScreenCells ? std::optional<int64_t>(cell) : std::nullopt;
    }
    const int64_t col = column - shift;
    return col >= 0 && col < kScreenCols
               ? std::optional<int64_t>(static_cast<int64_t>(rowsPainted) * kScreenCols + col)
               : std::nullopt;
  };
  // The rest of the line is off the screen.
  const auto cut = [&] {
    return shift == 0 ? cell >= kScreenCells : column >= shift + kScreenCols;
  };
  const auto put = [&](uint8_t ch, char32_t own) {
    if (const std::optional<int64_t> at = target()) {
      paintReachedKeyLine = paintReachedKeyLine || *at >= kKeyLineCell;
      const int row = static_cast<int>(*at / kScreenCols), col = static_cast<int>(*at % kScreenCols);
      cellSource_[static_cast<size_t>(*at)] = charPos;
      if (covered_ && row >= covered_->box.top && row <= covered_->box.bottom &&
          col >= covered_->box.left && col <= covered_->box.right) {
        const size_t i = static_cast<size_t>((row - covered_->box.top) *
                                                 (covered_->box.right - covered_->box.left + 1) +
                                             (col - covered_->box.left));
        covered_->cells[i] = Cell{ch, normal};
        covered_->shown[i] = own;
        return;
      }
      if (own != 0) {
        screen.PutShown(row, col, Cell{ch, normal}, own);
      } else {
        screen.Put(row, col, Cell{ch, normal});
      }
    }
  };
  // A line the text marks as a rule is drawn across its row.
  TextSource& source = window.source();
  const auto lineStarts = [&](uint64_t at) {
    const std::string label = source.RuleAt(at);
    if (!label.empty()) {
      DrawRule(rowsPainted, label);
    }
  };
  // One character; false when the screen is full.
  const auto paint = [&](uint8_t ch) {
    switch (ch) {
      case kReturn:
      case kEndOfText:
        break;
      case kLineFeed:
        if (showLineEnds) {
          put(view::kLineEndMark, 0);
        }
        ++lineCount;
        if (++rowsPainted == view::kTextRows) {
          return false;
        }
        cell = static_cast<int64_t>(rowsPainted) * kScreenCols;
        column = 0;
        lineStarts(charPos + 1);
        break;
      case kTab: {
        // To the next multiple of 8 of the column counter, which a
        // backspace may have pulled back (below 0 too).
        const int64_t past = ((column % view::kTabStep) + view::kTabStep) % view::kTabStep;
        for (int64_t n = past; n < view::kTabStep; ++n, ++cell, ++column) {
          put(' ', 0);
        }
        break;
      }
      case kBackspace:
        --cell;
        --column;
        break;
      default:
        if (ch < 0x20 && filter) {
          break;
        }
        if (showUserBoxChars) {
          put(boxChars_(ch), 0);
        } else {
          put(ch, lacked != 0 && CellsOf(lacked) == 1 ? lacked : 0);
        }
        ++cell;
        ++column;
        break;
    }
    return true;
  };
  rowsPainted = 0;
  paintReachedEnd = false;
  paintReachedKeyLine = false;
  paintStopped = false;
  lineStarts(topLine);
  const bool bytes = window.encoding == TextEncoding::Cp437;
  int skippedRuns = 0;
  for (uint64_t pos = topLine;;) {
    const std::span<const uint8_t> run =
        bytes || cut() ? window.Run(pos) : std::span<const uint8_t>();
    std::optional<uint8_t> next;
    if (!bytes && !cut()) {
      charPos = pos;
      next = ViewNextChar(pos);
      lacked = window.lackedChar;
    }
    if (run.empty() && !next) {
      endState = EndState::DataEnded;
      paintReachedEnd = true;
      break;
    }
    if (cut()) {
      const void* feed = std::memchr(run.data(), kLineFeed, run.size());
      charPos = pos;
      pos += feed == nullptr ? run.size()
                             : static_cast<size_t>(static_cast<const uint8_t*>(feed) - run.data());
      if (feed != nullptr) {
        charPos = pos;
        if (!paint(kLineFeed)) {  // the next row goes on from it
          break;
        }
        ++pos;
      } else if (whileLong && ++skippedRuns % view::kRunsBetweenLooks == 0 &&
                 !whileLong(skippedRuns / view::kRunsBetweenLooks)) {
        paintStopped = true;
        break;
      }
      continue;
    }
    if (next) {
      if (!paint(*next)) {
        break;
      }
      continue;
    }
    size_t i = 0;
    bool full = false;
    while (i < run.size() && !cut()) {
      charPos = pos + i;
      if (!paint(run[i++])) {
        full = true;
        break;
      }
    }
    if (full) {
      break;
    }
    pos += i;
  }
  if (covered_) {
    const Rect box = covered_->box;
    const int width = box.right - box.left + 1;
    for (int row = box.top; row <= box.bottom; ++row) {
      for (int col = box.left; col <= box.right; ++col) {
        const size_t i = static_cast<size_t>((row - box.top) * width + (col - box.left));
        screen.PutShown(row, col, covered_->cells[i], covered_->shown[i]);
      }
    }
    covered_.reset();
  }
  if (marked != nullptr && !paintStopped) {
    MarkMatches();
  }
}

void TextView::DrawRule(int row, std::string_view label) {
  TextScreen& screen = tk_.pc().screen;
  const Attr mark = tk_.settings().MARK();
  for (int col = 0; col < kScreenCols; ++col) {
    screen.Put(row, col, Cell{view::kRuleChar, mark});
  }
  int col = view::kRuleLabelCol;
  for (const char ch : " " + std::string(label) + " ") {
    if (col < kScreenCols) {
      screen.Put(row, col++, Cell{static_cast<uint8_t>(ch), mark});
    }
  }
}

void TextView::Repaint() {
  ClearTextArea();
  if (singleScreen) {
    RepaintSingleScreen();
  }
}

void TextView::CoverWhilePainting(Rect box) {
  Covered c{box, {}, {}};
  const TextScreen& screen = tk_.pc().screen;
  for (int row = box.top; row <= box.bottom; ++row) {
    for (int col = box.left; col <= box.right; ++col) {
      c.cells.push_back(screen.At(row, col));
      c.shown.push_back(screen.ShownChar(row, col));
    }
  }
  covered_ = std::move(c);
}

bool TextView::Shows(uint64_t pos, uint64_t length) const {
  return std::any_of(cellSource_.begin(), cellSource_.end(), [&](uint64_t source) {
    return source != kNoSource && source >= pos && source < pos + length;
  });
}

void TextView::MarkMatches() {
  if (marked->Empty() || !marked->Findable()) {
    return;
  }
  // The bytes shown, in runs of nearby ones, each read with room for a
  // match that starts before it or runs on past it.
  std::vector<uint64_t> shown;
  for (const uint64_t source : cellSource_) {
    if (source != kNoSource) {
      shown.push_back(source);
    }
  }
  std::sort(shown.begin(), shown.end());
  shown.erase(std::unique(shown.begin(), shown.end()), shown.end());
  TextSource& text = window.source();
  const uint64_t reach = marked->Length() + kMaxSequenceBytes;
  std::vector<std::pair<uint64_t, uint64_t>> matches;  // [first, last)
  std::vector<uint8_t> bytes;
  for (size_t i = 0; i < shown.size();) {
    size_t j = i + 1;
    while (j < shown.size() && shown[j] - shown[j - 1] <= reach) {
      ++j;
    }
    const uint64_t from = shown[i] > marked->Length() ? shown[i] - marked->Length() : 0;
    bytes.resize(static_cast<size_t>(shown[j - 1] + reach - from));
    bytes.resize(text.ReadAt(from, bytes));
    for (size_t at = FindInBlock(*marked, bytes, 0); at != kNoMatch;
         at = FindInBlock(*marked, bytes, at + 1)) {
      matches.emplace_back(from + at, from + at + marked->Length());
    }
    i = j;
  }
  if (matches.empty()) {
    return;
  }
  TextScreen& screen = tk_.pc().screen;
  const Attr mark = tk_.settings().MARK();
  for (size_t c = 0; c < static_cast<size_t>(kKeyLineCell); ++c) {
    const uint64_t source = cellSource_[c];
    if (source == kNoSource) {
      continue;
    }
    // Every match is as long as the pattern: only the last one that starts
    // at or before the cell's byte can hold it.
    const auto after = std::upper_bound(matches.begin(), matches.end(), source,
                                        [](uint64_t s, const auto& m) { return s < m.first; });
    if (after != matches.begin() && source < std::prev(after)->second) {
      screen.SetAttr(static_cast<int>(c / kScreenCols), static_cast<int>(c % kScreenCols), mark);
    }
  }
}

bool TextView::BackOverLine(uint64_t& pos) {
  for (;;) {
    const std::optional<uint8_t> ch = ViewPrevChar(pos);
    if (!ch) {
      atStart = true;
      ViewHome();
      return false;
    }
    if (*ch == kLineFeed) {
      return true;
    }
  }
}

void TextView::ViewLineDown() {
  atStart = false;
  if (endState != EndState::TextBelow) {
    return;
  }
  uint64_t pos = topLine;
  for (;;) {
    const std::optional<uint8_t> ch = ViewNextChar(pos);
    if (!ch) {
      // At the end: a last line without a line feed stays on top.
      if (pos != topLine && BackOverLine(pos)) {
        topLine = pos + 1;
      }
      return;
    }
    if (*ch == kLineFeed) {
      break;
    }
  }
  topLine = pos;
  if (topLineNumber) {
    ++*topLineNumber;
  }
  if (!batchMove) {
    ScrollOnce(true);
  }
}

void TextView::ViewLineUp() {
  endState = EndState::TextBelow;
  uint64_t pos = topLine;
  // The line feed that ends the line above.
  if (!ViewPrevChar(pos)) {
    atStart = true;
    return;
  }
  if (!BackOverLine(pos)) {
    return;
  }
  if (!batchMove) {
    ScrollOnce(false);
  }
  topLine = pos + 1;
  if (topLineNumber && *topLineNumber > 1) {
    --*topLineNumber;
  }
}

void TextView::ViewPageDown() {
  batchMove = true;
  for (int step = 0; step < view::kTextRows && endState != EndState::DataEnded; ++step) {
    ViewLineDown();
  }
  batchMove = false;
  ClearTextArea();
}

void TextView::ViewPageUp() {
  batchMove = true;
  int steps = 0;
  while (steps < view::kTextRows) {
    ViewLineUp();
    ++steps;
    if (atStart) {
      break;
    }
  }
  if (steps == view::kTextRows) {
    ClearTextArea();
  }
  batchMove = false;
}

void TextView::ViewHome() {
  endState = EndState::TextBelow;
  atStart = false;
  lineCount = 1;
  topLineNumber = 1;
  if (window.bufferFileOffset != 0) {
    window.LoadAt(0);
  }
  topLine = 0;
  ClearTextArea();
}

void TextView::ViewToggleLineEnds() {
  showLineEnds = !showLineEnds;
  if (singleScreen) {
    RepaintSingleScreen();
    return;
  }
  ViewPageUp();
  ViewPageDown();
}

// The single screen starts at the file's first byte, wherever a long first
// screen left the window.
void TextView::RepaintSingleScreen() {
  ClearTextArea();
  ViewPaint();
  endState = EndState::TextBelow;
}


}  // namespace corv
