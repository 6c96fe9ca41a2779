// The bar list, the screen input and the list screen.
#include "screen/list_screen.h"

#include <algorithm>

#include "screen/screen_keeper.h"

namespace corv {

bool BarList::Move(Key key) {
  // With an empty list this also keeps count - 1 from wrapping round to a huge index.
  if (key.ch != 0 || count == 0) {
    return false;
  }
  const size_t page = static_cast<size_t>(rows);
  const size_t last = count - 1;
  switch (key.scan) {
    case scan::kUp: selected = selected == 0 ? 0 : selected - 1; break;
    case scan::kDown: selected = std::min(selected + 1, last); break;
    case scan::kHome: selected = 0; break;
    case scan::kEnd: selected = last; break;
    // The indexes are unsigned, so the comparison comes before the subtraction: with 10 rows,
    // entry 14 goes to 4 and entry 4 to 0.
    case scan::kPageUp: selected = selected > page ? selected - page : 0; break;
    case scan::kPageDown: selected = std::min(selected + page, last); break;
    default: return false;
  }
  Keep();
  return true;
}

bool BarList::EntryOnRow(int row, size_t& entry) const {
  if (row < firstRow || row >= firstRow + rows) {
    return false;
  }
  // The entry is written even when the result is false, so it may be used only after true.
  entry = top + static_cast<size_t>(row - firstRow);
  return entry < count;
}

bool BarList::Click(int row) {
  size_t entry = 0;
  if (!EntryOnRow(row, entry)) {
    return false;
  }
  // Keep is not needed here, as a clicked entry is already on screen.
  selected = entry;
  return true;
}

void BarList::Keep() {
  if (count == 0) {
    selected = top = 0;
    return;
  }
  selected = std::min(selected, count - 1);
  const size_t page = static_cast<size_t>(rows);
  if (selected < top) {
    top = selected;
  } else if (selected >= top + page) {
    // Scrolls just far enough to put the bar on the last row: 10 rows from top 0 with entry 12
    // selected give top 3, showing 3 to 12.
    top = selected - page + 1;
  }
  // Leaves no blank rows below a list that could fill them: if 25 entries shrink to 12 with 10
  // rows, top ends at 2.
  top = std::min(top, count > page ? count - page : 0);
}

ScreenInput ScreenInputReader::Next(Toolkit& tk, int waitHundredths) {
  if (tk.PeekKey()) {
    const Key key = tk.ReadKey();
    if (key.ch == keys::kEsc.ch) {
      return ScreenInput{ScreenInput::Kind::Leave, key};
    }
    return ScreenInput{ScreenInput::Kind::Key, key};
  }
  tk.ReadMouse();
  if (tk.mousePresent && tk.rightButton == 1) {
    tk.WaitButtonsReleased();
    return ScreenInput{ScreenInput::Kind::Leave};
  }
  if (tk.mousePresent && tk.leftButton != 0) {
    // A button still held from an earlier turn falls through to the wait and comes back as Idle,
    // until it is seen released.
    if (!held_) {
      held_ = true;
      return ScreenInput{ScreenInput::Kind::LeftPress, {}, tk.MouseRow(), tk.MouseCol()};
    }
  } else {
    held_ = false;
  }
  tk.pc().WaitForInput(waitHundredths);
  return ScreenInput{};
}

std::string FitText(std::string_view text, size_t width) {
  std::string out(text.substr(0, width));
  out.resize(width, ' ');
  return out;
}

void ListScreen::DrawRows(int firstCol, int width, std::string_view emptyAnswer) {
  const SettingsRecord& s = tk_.settings();
  for (int row = bar_.firstRow; row < bar_.firstRow + bar_.rows; ++row) {
    size_t entry = 0;
    if (!bar_.EntryOnRow(row, entry)) {
      const bool answerRow = row == bar_.firstRow + 1 && bar_.count == 0;
      WritePlain(tk_, row, firstCol, s.MARK(),
                 FitText(" " + std::string(answerRow ? emptyAnswer : std::string_view{}),
                         static_cast<size_t>(width)));
      continue;
    }
    RowText line(firstCol, width);
    PutColumns(entry, line);
    WritePlain(tk_, row, firstCol, entry == bar_.selected ? s.CURSOR() : s.MARK(), line.Text());
  }
}

namespace {
// Waiting for input between turns of a screen's loop.
constexpr int kWaitHundredths = 5;
}  // namespace

ListScreen::ListScreen(Toolkit& tk, const Frame& frame, int listTop, int listRows)
    : tk_(tk), frame_(frame) {
  bar_.firstRow = listTop;
  bar_.rows = listRows;
}

void ListScreen::RunScreen() {
  // Declared first so that it is destroyed last, after the window is closed.
  ScreenKeeper keep(tk_);
  // The mouse limits are divided down to screen cells, the unit in which SetMouseArea gets them
  // back at the end.
  const Rect limits{tk_.mouseYMin / kMouseUnits, tk_.mouseXMin / kMouseUnits,
                    tk_.mouseYMax / kMouseUnits, tk_.mouseXMax / kMouseUnits};
  const SettingsRecord& s = tk_.settings();
  if (!tk_.OpenWindow(frame_.box, s.MARK())) {
    return;
  }
  tk_.textAttr = s.HIGHLITE();
  tk_.DrawFrame();
  WritePlain(tk_, frame_.titleRow, frame_.titleCol, s.HIGHLITE(), frame_.title);
  DrawFixed();
  // Load comes before the first Draw because DrawRows depends on bar_.count to tell entries from
  // blank rows.
  Load();
  Draw();
  tk_.SetMouseArea(frame_.box);
  ScreenInputReader input;
  for (bool leave = false; !leave;) {
    // Runs again after Idle as well, so a screen can refresh itself here without a key being
    // pressed.
    BeforeWait();
    const ScreenInput in = input.Next(tk_, kWaitHundredths);
    switch (in.kind) {
      case ScreenInput::Kind::Leave:
        leave = true;
        break;
      case ScreenInput::Kind::Idle:
        break;
      case ScreenInput::Kind::LeftPress:
        if (in.row == frame_.titleRow && in.col >= frame_.escFirst && in.col <= frame_.escLast) {
          leave = true;
        } else if (bar_.Click(in.row)) {
          Draw();
        }
        break;
      case ScreenInput::Kind::Key:
        // The bar has first choice of the keys, so OnKey sees the arrow and page keys only while
        // the list is empty. Nothing is redrawn after OnKey; a screen that changes its list there
        // draws it itself.
        if (bar_.Move(in.key)) {
          Draw();
        } else {
          OnKey(in.key);
        }
        break;
    }
  }
  // A click on "Esc" leaves while the button is still down; waiting here keeps that press from
  // reaching the screen underneath.
  tk_.WaitButtonsReleased();
  tk_.CloseWindow();
  tk_.SetMouseArea(limits);
}

}  // namespace corv
