// The pager over one open file: the window on the file, where the screen's
// first line starts, and the moves, each painting the text area the way the
// user sees it. Lines are found by scanning for line feeds; nothing but the
// 9,216-byte window is held, whatever the file's size.
#pragma once

#include <cstdint>
#include <string_view>

#include "record/box_char_map.h"
#include "viewer/view_window.h"

namespace corv {

class Toolkit;

class TextView {
 public:
  TextView(Toolkit& tk, TextSource& text);

  // The moves.
  void ViewPaint();
  void ViewLineDown();
  void ViewLineUp();
  void ViewPageDown();
  void ViewPageUp();
  void ViewHome();
  // Straight to the end of the file: the view, and every later move, that
  // paging down to the end gives.
  void ViewEnd();
  // Paging down to the end, page by page.
  void ViewEndByPaging();
  void ViewToggleLineEnds();
  // The view from a line's first byte, as a move there leaves it (the
  // page view's page moves).
  void ShowFrom(uint64_t lineStart);
  // After a window over the text: cleared, and a single screen painted
  // again (any other view is painted by the loop after the key).
  void Repaint();
  // The reading box, while a long stretch of text is gone through.
  void ShowReadingBox();

  // The view's state.
  ViewWindow window;
  uint64_t topLine = 0;  // first byte of the line on row 0
  // 0: text continues below; 1: the end of the data was reached; 2: the
  // view was placed by End.
  uint8_t endState = 0;
  bool atStart = false;       // a backward move reached the start of the file
  bool batchMove = false;     // a page move: its line moves do not scroll
  bool scrolledOnce = false;  // the text area scrolled since the last paint
  uint16_t lineCount = 1;     // one more than the line feeds painted since Home
  int rowsPainted = 0;        // rows filled by the last paint
  bool paintReachedEnd = false;  // the data ended during the last paint
  bool paintReachedKeyLine = false;  // the last paint wrote on the key line's row
  bool singleScreen = false;     // the whole file is on the first screen
  bool showLineEnds = false;
  bool showUserBoxChars = false;

 private:
  std::optional<uint8_t> ViewNextChar(uint64_t& pos);
  std::optional<uint8_t> ViewPrevChar(uint64_t& pos) { return window.PrevChar(pos); }
  // Steps `pos` back to the line feed before it; at the file's start the
  // view goes Home instead (false).
  bool BackOverLine(uint64_t& pos);
  // The fast End's placing; false when the file's tail does not hold the
  // lines it needs (then paging does the work).
  bool PlaceAtEnd();
  void DrawRule(int row, std::string_view label);
  void ClearTextArea();
  void ScrollOnce(bool up);

  Toolkit& tk_;
  BoxCharTable boxChars_;
};

}  // namespace corv
