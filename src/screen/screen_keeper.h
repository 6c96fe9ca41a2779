// Drawing that must leave the caller's screen state as it was: the file list
// keeps its cursor in the toolkit's cursor, and a box shown over any screen
// must not move it, so such drawing puts the cursor, the colour and the
// window back afterwards.
#pragma once

#include "screen/toolkit.h"

namespace corv {

class ScreenKeeper {
 public:
  explicit ScreenKeeper(Toolkit& tk)
      : tk_(tk),
        row_(tk.cursorRow),
        col_(tk.cursorCol),
        attr_(tk.textAttr),
        window_(tk.Window()),
        skipSpaces_(tk.skipSpaces) {}
  ~ScreenKeeper() {
    tk_.SetWindow(window_);
    tk_.textAttr = attr_;
    tk_.skipSpaces = skipSpaces_;
    tk_.MoveTo(row_, col_);
    tk_.SetCursor();
  }
  ScreenKeeper(const ScreenKeeper&) = delete;
  ScreenKeeper& operator=(const ScreenKeeper&) = delete;

 private:
  Toolkit& tk_;
  int row_, col_;
  Attr attr_;
  Rect window_;
  bool skipSpaces_;
};

// Clears a rectangle in `attr` without saving it (the current window is
// changed; callers hold a ScreenKeeper).
inline void ClearArea(Toolkit& tk, Rect r, Attr attr) {
  tk.SetWindow(r);
  tk.textAttr = attr;
  tk.ClearWindow();
}

// Writes a text at (row, col) in `attr`, with the window's left edge at the
// text so its line breaks stay under it.
inline void WriteIn(Toolkit& tk, int row, int col, Attr attr, std::string_view text) {
  tk.winLeft = col;
  tk.textAttr = attr;
  tk.WriteAt(row, col, text);
}

// Writes a text cell by cell, without the mark-up: for names and paths,
// which are the user's data and may hold any byte.
inline void WritePlain(Toolkit& tk, int row, int col, Attr attr, std::string_view text) {
  tk.textAttr = attr;
  tk.MoveTo(row, col);
  for (const char c : text) {
    if (tk.cursorCol >= tk.pc().screen.Cols()) {
      break;
    }
    tk.PutCell(static_cast<uint8_t>(c));
    ++tk.cursorCol;
  }
  tk.CellAt();
}

}  // namespace corv
