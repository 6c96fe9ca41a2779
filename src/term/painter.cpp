// The terminal's picture of the PC display.
#include "term/painter.h"

#include <cwchar>
#include <vector>

#include "term/curses_library.h"
#include "term/picture.h"

namespace corv {
namespace {

constexpr int kDefaultForeground = COLOR_WHITE, kDefaultBackground = COLOR_BLACK;

attr_t AttributesOf(const CellLook& look) {
  attr_t a = A_NORMAL;
  if (look.bold) {
    a |= A_BOLD;
  }
  if (look.underline) {
    a |= A_UNDERLINE;
  }
  if (look.reverse) {
    a |= A_REVERSE;
  }
  return a;
}

}  // namespace

int Painter::PairOf(int foreground, int background) {
  if (foreground == kDefaultForeground && background == kDefaultBackground) {
    return 0;  // pair 0 was set to these at start-up
  }
  int& pair = pairs_[static_cast<size_t>(background * 16 + foreground)];
  if (pair == 0) {
    if (nextPair_ < *curses_.colourPairs &&
        curses_.init_pair(static_cast<short>(nextPair_), static_cast<short>(foreground),
                  static_cast<short>(background)) == OK) {
      pair = nextPair_++;
    } else {
      pair = -1;  // out of pairs: such cells fall back to the default colours
    }
  }
  return pair < 0 ? 0 : pair;
}

void Painter::SetCursorVisible(bool visible) {
  const int wanted = visible ? 1 : 0;
  if (cursorShown_ != wanted) {
    curses_.curs_set(wanted);
    cursorShown_ = wanted;
  }
}

void Painter::Paint(const TextScreen& screen, const MouseDriver& mouse, Redraw redraw,
                    ScreenOrigin origin) {
  WINDOW* const window = curses_.Window();
  if (redraw == Redraw::Full) {
    curses_.wattrset(window, A_NORMAL);
    curses_.wclear(window);
  }
  std::vector<cchar_t> line(static_cast<size_t>(screen.Cols()));
  for (int row = 0; row < screen.Rows(); ++row) {
    for (int col = 0; col < screen.Cols(); ++col) {
      const Cell shown = ShownCell(screen, mouse, row, col);
      CellLook look = LookOf(shown, depth_);
      // A character CP437 lacks, drawn as itself where the terminal gives it
      // one cell; the pointer over it shows the pointer's character.
      const char32_t own = screen.ShownChar(row, col);
      if (own != 0 && shown == screen.At(row, col) && look.glyph != U' ' &&
          wcwidth(static_cast<wchar_t>(own)) == 1) {
        look.glyph = own;
      }
      const wchar_t text[2] = {static_cast<wchar_t>(look.glyph), L'\0'};
      const int pair =
          depth_ == ColourDepth::Monochrome ? 0 : PairOf(look.foreground, look.background);
      curses_.setcchar(&line[static_cast<size_t>(col)], text, AttributesOf(look), static_cast<short>(pair),
               nullptr);
    }
    // Writes the row without moving the cursor, so the last cell of the
    // terminal can be written without scrolling it.
    curses_.mvwadd_wchnstr(window, origin.row + row, origin.col, line.data(), screen.Cols());
  }
  const ShownCursor cursor = CursorOf(screen, mouse);
  if (!cursor.visible) {
    SetCursorVisible(false);
  }
  curses_.wmove(window, origin.row + cursor.row, origin.col + cursor.col);
  curses_.wrefresh(window);
  if (cursor.visible) {
    SetCursorVisible(true);
  }
}

void Painter::ShowTooSmall(TermSize size) {
  WINDOW* const window = curses_.Window();
  curses_.wattrset(window, A_NORMAL);
  curses_.wclear(window);
  const auto lines = WrapText(TooSmallMessage(size), size.cols);
  for (size_t i = 0; i < lines.size() && static_cast<int>(i) < size.rows; ++i) {
    curses_.mvwaddnstr(window, static_cast<int>(i), 0, lines[i].c_str(), size.cols);
  }
  SetCursorVisible(false);
  curses_.wrefresh(window);
}

}  // namespace corv
