// A screen of a list under a bar (the printers, the jobs, the trash): the
// entries under a bar that scrolls through rows of a window, and the input
// of a screen that also wakes up by itself (to refresh what it shows).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/pc/key.h"
#include "screen/toolkit.h"

namespace corv {

// Which entry is under the bar and which stands on the first row.
struct BarList {
  int firstRow = 0;  // screen rows firstRow .. firstRow + rows - 1
  int rows = 1;
  size_t count = 0;
  size_t selected = 0;
  size_t top = 0;

  // Up, Down, Home, End, Page Up, Page Down; false for any other key.
  bool Move(Key key);
  // A click on a row of an entry puts the bar there; false elsewhere.
  bool Click(int row);
  // After the count changed: the bar on the same index where it can be,
  // and the first row so that the bar is on screen.
  void Keep();
  // The entry on screen row `row`, if any.
  bool EntryOnRow(int row, size_t& entry) const;
};

struct ScreenInput {
  enum class Kind : uint8_t { Key, LeftPress, Leave, Idle };
  Kind kind = Kind::Idle;
  Key key{};
  int row = 0, col = 0;
};

// A key; a left press (acted on once per press); Esc or the right button
// (once released) as Leave; or Idle after waiting up to `waitHundredths`
// for input.
class ScreenInputReader {
 public:
  ScreenInput Next(Toolkit& tk, int waitHundredths);

 private:
  bool held_ = false;  // a left press already handed out
};

// A text cut or filled with blanks to `width` cells.
std::string FitText(std::string_view text, size_t width);

// One row of a list, built from its first column on.
class RowText {
 public:
  RowText(int firstCol, int width) : firstCol_(firstCol), text_(static_cast<size_t>(width), ' ') {}
  void Put(int col, std::string_view text) {
    text_.replace(static_cast<size_t>(col - firstCol_), text.size(), text);
  }
  const std::string& Text() const { return text_; }

 private:
  int firstCol_;
  std::string text_;
};

// A screen of a list under a bar in a framed window: the window saved and
// cleared in MARK, framed and titled in HIGHLITE, the mouse held inside it;
// Esc, the right button and a click on the title's "Esc" leave, after which
// the screen, the window and the mouse limits are as they were. What the
// screen lists, draws and does with its keys is its own.
class ListScreen {
 public:
  struct Frame {
    Rect box;
    int titleRow, titleCol;
    std::string_view title;
    int escFirst, escLast;  // the "Esc" of the title's "[Esc]", on its row
  };
  virtual ~ListScreen() = default;

 protected:
  ListScreen(Toolkit& tk, const Frame& frame, int listTop, int listRows);
  void RunScreen();

  virtual void DrawFixed() {}       // once, after the frame and title
  virtual void Load() = 0;          // asks for the list (bar_.count)
  virtual void Draw() = 0;          // the list and what goes with it
  virtual void OnKey(Key key) = 0;  // the keys the bar does not take
  virtual void BeforeWait() {}      // every turn of the loop
  // The list's rows, `width` cells from `firstCol`: an entry's row as
  // PutColumns fills it, in CURSOR under the bar and MARK elsewhere; a row
  // without an entry blank, or on the list's second row `emptyAnswer`, what
  // an empty list says.
  void DrawRows(int firstCol, int width, std::string_view emptyAnswer);
  // The columns of `entry`'s row.
  virtual void PutColumns(size_t entry, RowText& row) = 0;

  Toolkit& tk_;
  BarList bar_;

 private:
  Frame frame_;
};

}  // namespace corv
