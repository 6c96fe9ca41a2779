// The pager's moves: a line, a page and Home, and the scroll a line move
// makes before the paint that follows it.
#include "viewer/text_view.h"

#include <optional>

#include "screen/toolkit.h"
#include "viewer/view_layout.h"

namespace corv {

namespace {
constexpr uint8_t kLineFeed = 0x0A;
}  // namespace

TextView::TextView(Toolkit& tk, TextSource& text)
    : window(text), tk_(tk), boxChars_(tk.settings().boxChars()) {
  window.encoding = text.Encoding();
  FollowScreenSize();
}

void TextView::FollowScreenSize() {
  screen_ = view::GeometryOf(tk_.pc().screen);
  cellSource_.assign(static_cast<size_t>(screen_.Cells()), kNoSource);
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
  tk_.pc().screen.ScrollUp(screen_.TextArea(), 0, tk_.settings().NORMAL());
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
    screen.ScrollUp(screen_.TextArea(), 1, tk_.settings().NORMAL());
  } else {
    screen.ScrollDown(screen_.TextArea(), 1, tk_.settings().NORMAL());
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
  for (int step = 0; step < screen_.TextRows() && endState != EndState::DataEnded; ++step) {
    ViewLineDown();
  }
  batchMove = false;
  ClearTextArea();
}

void TextView::ViewPageUp() {
  batchMove = true;
  int steps = 0;
  while (steps < screen_.TextRows()) {
    ViewLineUp();
    ++steps;
    if (atStart) {
      break;
    }
  }
  if (steps == screen_.TextRows()) {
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
