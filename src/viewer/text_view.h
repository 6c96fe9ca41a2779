// The pager over one open file: the window on the file, where the screen's
// first line starts, and the moves, each painting the text area the way the
// user sees it. Lines are found by scanning for line feeds; nothing but the
// 9,216-byte window is held, whatever the file's size.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/pc/text_screen.h"
#include "record/box_char_map.h"
#include "viewer/find_pattern.h"
#include "viewer/view_layout.h"
#include "viewer/view_window.h"

namespace corv {

class Toolkit;

// Where the view stands against the end of its data.
enum class EndState : uint8_t {
  TextBelow,    // text continues below
  DataEnded,    // the end of the data was reached
  PlacedByEnd,  // the view was placed by End
};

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
  // A single screen painted again from the file's first byte.
  void RepaintSingleScreen();
  // Puts the line that starts at `lineStart` on top, with the window and
  // the state that moving down to it line by line leaves (the paint that
  // follows reads the same bytes); `number` is its line number if known.
  void JumpTo(uint64_t lineStart, std::optional<uint64_t> number);
  // Puts the line that starts at `lineStart` on top as moving down to it
  // would; moving down stops once the file's last lines fill the screen
  // (23 of them, 24 when the last has no line feed), so a line further
  // down puts the first of those on top. `number`: the line's, if known.
  void PlaceLine(uint64_t lineStart, std::optional<uint64_t> number);
  // A box shown over the text area while a paint runs: the paint writes
  // the cells under it aside and puts them on the screen when it ends.
  void CoverWhilePainting(Rect box);
  void ShowReadingBox();
  // After a window over the text: cleared, and a single screen painted
  // again (any other view is painted by the loop after the key).
  void Repaint();
  // Blanks the text area (sideways moves paint every row anew).
  void ClearText() { ClearTextArea(); }
  // The window read again where it stands, for a text that changed.
  void ReadAgain() {
    window.LoadAt(window.bufferFileOffset == kNothingLoaded ? 0 : window.bufferFileOffset);
  }
  // Whether the last paint showed a byte of [pos, pos + length) in a cell.
  bool Shows(uint64_t pos, uint64_t length) const;

  // The screen the view paints: the PC's screen at its size when the view
  // was made or last followed it.
  const view::Geometry& Screen() const { return screen_; }
  // Takes the PC's screen at its present size (the text area is blank
  // until the next paint).
  void FollowScreenSize();

  // The view's state.
  ViewWindow window;
  uint64_t topLine = 0;  // first byte of the line on row 0
  EndState endState = EndState::TextBelow;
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
  // Sideways: each row shows its line from this column, cut at the
  // screen's edge; at 0 long lines run on into the rows below.
  int shift = 0;
  // Long lines cut at the screen's edge at every shift, a mark in the last
  // column where a line goes on past it.
  bool chopLines = false;
  // The current search pattern, whose matches on screen are painted in
  // the MARK colour; none before the first search.
  const FindPattern* marked = nullptr;
  // The match the last search went to, painted in the HIGHLITE colour.
  struct MatchSpan {
    uint64_t at = 0, length = 0;
  };
  std::optional<MatchSpan> currentMatch;
  // The top line's number, while it is known (from Home, go to a line and
  // the line moves since).
  std::optional<uint64_t> topLineNumber = 1;
  // Called now and then while a paint skips a very long line (`looks`
  // counts the calls of one paint from 1); false stops the paint
  // (paintStopped).
  std::function<bool(int looks)> whileLong;
  bool paintStopped = false;

 private:
  class Painter;
  // The paint's two ways through the text, by its encoding.
  void PaintBytes(Painter& painter);
  void PaintDecoded(Painter& painter);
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
  // The matches of `marked` among the cells the paint wrote, in MARK, the
  // current one in HIGHLITE.
  void MarkMatches();

  static constexpr uint64_t kNoSource = UINT64_MAX;
  view::Geometry screen_;
  // The file byte each cell of the screen shows after the last paint.
  std::vector<uint64_t> cellSource_;
  struct Covered {
    Rect box;
    std::vector<Cell> cells;
    std::vector<char32_t> shown;
  };
  std::optional<Covered> covered_;

  Toolkit& tk_;
  BoxCharTable boxChars_;
};

}  // namespace corv
