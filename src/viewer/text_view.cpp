// The pager's paint and its line, page and Home moves.
#include "viewer/text_view.h"

#include <cstring>
#include <string>

#include "screen/toolkit.h"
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
    endState = 1;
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
// UTF-8 file a decoded character at a time.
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
  int64_t cell = 0;    // the write position, in cells from (0, 0)
  int64_t column = 0;  // the line's column counter
  const auto put = [&](uint8_t ch) {
    if (cell >= 0 && cell < kScreenCells) {
      paintReachedKeyLine = paintReachedKeyLine || cell >= kKeyLineCell;
      screen.Put(static_cast<int>(cell / kScreenCols), static_cast<int>(cell % kScreenCols),
                 Cell{ch, normal});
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
          put(view::kLineEndMark);
        }
        ++lineCount;
        if (++rowsPainted == view::kTextRows) {
          return false;
        }
        cell = static_cast<int64_t>(rowsPainted) * kScreenCols;
        column = 0;
        break;
      case kTab: {
        // To the next multiple of 8 of the column counter, which a
        // backspace may have pulled back (below 0 too).
        const int64_t past = ((column % view::kTabStep) + view::kTabStep) % view::kTabStep;
        for (int64_t n = past; n < view::kTabStep; ++n, ++cell, ++column) {
          put(' ');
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
        put(showUserBoxChars ? boxChars_(ch) : ch);
        ++cell;
        ++column;
        break;
    }
    return true;
  };
  rowsPainted = 0;
  paintReachedEnd = false;
  paintReachedKeyLine = false;
  // A line the text marks as a rule is drawn across its row.
  TextSource& source = window.source();
  const auto lineStarts = [&](uint64_t at) {
    const std::string label = source.RuleAt(at);
    if (!label.empty()) {
      DrawRule(rowsPainted, label);
    }
  };
  lineStarts(topLine);
  const bool bytes = window.encoding == TextEncoding::Cp437;
  for (uint64_t pos = topLine;;) {
    const std::span<const uint8_t> run =
        bytes || cell >= kScreenCells ? window.Run(pos) : std::span<const uint8_t>();
    std::optional<uint8_t> next;
    if (!bytes && cell < kScreenCells) {
      next = ViewNextChar(pos);
    }
    if (run.empty() && !next) {
      endState = 1;
      paintReachedEnd = true;
      return;
    }
    if (cell >= kScreenCells) {
      const void* feed = std::memchr(run.data(), kLineFeed, run.size());
      pos += feed == nullptr ? run.size()
                             : static_cast<size_t>(static_cast<const uint8_t*>(feed) - run.data());
      if (feed != nullptr) {
        if (!paint(kLineFeed)) {  // the next row goes on from it
          return;
        }
        ++pos;
        lineStarts(pos);
      }
      continue;
    }
    if (next) {
      if (!paint(*next)) {
        return;
      }
      if (*next == kLineFeed) {
        lineStarts(pos);
      }
      continue;
    }
    size_t i = 0;
    while (i < run.size() && cell < kScreenCells) {
      const uint8_t ch = run[i++];
      if (!paint(ch)) {
        return;
      }
      if (ch == kLineFeed) {
        lineStarts(pos + i);
      }
    }
    pos += i;
  }
}

void TextView::DrawRule(int row, std::string_view label) {
  Toolkit::PointerHidden hidden(tk_);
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

void TextView::ShowFrom(uint64_t lineStart) {
  if (lineStart == 0) {
    ViewHome();
    return;
  }
  endState = 0;
  atStart = false;
  window.LoadAt(lineStart / kViewHalfBytes * kViewHalfBytes);
  window.bufferShifted = true;
  topLine = lineStart;
  ClearTextArea();
}

void TextView::Repaint() {
  ClearTextArea();
  if (singleScreen) {
    const uint64_t top = topLine;
    topLine = 0;
    ViewPaint();
    topLine = top;
    endState = 0;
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
  if (endState != 0) {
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
  if (!batchMove) {
    ScrollOnce(true);
  }
}

void TextView::ViewLineUp() {
  endState = 0;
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
}

void TextView::ViewPageDown() {
  batchMove = true;
  for (int step = 0; step < view::kTextRows && endState != 1; ++step) {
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
  endState = 0;
  atStart = false;
  lineCount = 1;
  if (window.bufferFileOffset != 0) {
    window.LoadAt(0);
  }
  topLine = 0;
  ClearTextArea();
}

void TextView::ViewToggleLineEnds() {
  showLineEnds = !showLineEnds;
  if (singleScreen) {
    // The single screen starts at the file's first byte, wherever a long
    // first screen left the window.
    ClearTextArea();
    ViewPaint();
    endState = 0;
    return;
  }
  ViewPageUp();
  ViewPageDown();
}

}  // namespace corv
