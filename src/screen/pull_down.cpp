// The pull-down engine shared by the menus of the menu bar.
#include "screen/pull_down.h"

#include <algorithm>

#include "screen/screen_keeper.h"
#include "screen/toolkit.h"

namespace corv {

// Runs one pull-down from opening to closing. Run notes the menu's number and the pointer,
// OpenAndRun draws the box and loops over mouse and keyboard, and Run then resets the mouse and
// records a requested neighbour. Each key or click becomes a HookReply that tells the loop to go
// on, repaint or close. Hooks are asked before the built-in handling and can replace it. bar_
// holds the selected item's index and stays 0 when there are no items.
PullDown::PullDown(Toolkit& tk, const PullDownSpec& spec, PullDownHooks* hooks)
    : tk_(tk), spec_(spec), hooks_(hooks) {}

int PullDown::ItemAtRow(int row) const {
  for (size_t i = 0; i < spec_.items.size(); ++i) {
    if (spec_.items[i].row == row) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

// Borrows the window's left and right edges to give the bar its columns, then puts the window
// back. cursorRow stays on the painted row.
void PullDown::PaintRow(int row, Attr attr) {
  const Rect box = tk_.Window();
  tk_.winLeft = spec_.barLeft;
  tk_.winRight = spec_.barRight + 1;  // the bar stops one column short of the edge
  tk_.cursorRow = row;
  tk_.PaintBar(attr);
  tk_.SetWindow(box);
}

void PullDown::DrawBox() {
  tk_.textAttr = tk_.settings().NORMAL();
  tk_.DrawFrame();
  const BoxOpening& o = spec_.opening;
  // The opening comes after the frame because it overwrites part of the frame's top row.
  tk_.MoveTo(spec_.box.top, o.leftCol);
  tk_.PutCell(o.leftChar);
  for (int col = o.leftCol + 1; col < o.rightCol; ++col) {
    tk_.PutCell(' ');
  }
  tk_.PutCell(o.rightChar);
}

void PullDown::Repaint() {
  const Rect box = tk_.Window();
  tk_.textAttr = tk_.menuColour;
  for (const MenuText& t : spec_.texts) {
    // A line break returns to the window's left edge, so the edge moves to each text's own column.
    tk_.winLeft = t.col;
    tk_.WriteAt(t.row, t.col, t.text);
  }
  tk_.winLeft = spec_.textCol;
  for (const PullDownItem& item : spec_.items) {
    tk_.WriteAt(item.row, spec_.textCol, item.text);
  }
  tk_.SetWindow(box);
  if (!spec_.items.empty()) {
    PaintRow(spec_.items[bar_].row, tk_.settings().HIGHLITE());
  }
  if (hooks_ != nullptr) {
    hooks_->Draw(*this);
  }
}

void PullDown::DrawAgain() {
  const Rect saved = tk_.Window();
  // A hook may have left another window set, so the box is made current before the frame is drawn.
  tk_.SetWindow(spec_.box);
  DrawBox();
  Repaint();
  tk_.SetWindow(saved);
}

void PullDown::MoveBar(int item) {
  if (spec_.items.empty()) {
    return;
  }
  PaintRow(spec_.items[bar_].row, tk_.menuColour);
  // The old row is repainted before bar_ changes. Out-of-range items stop at the ends: with five
  // items, 9 becomes 4.
  bar_ = std::clamp(item, 0, static_cast<int>(spec_.items.size()) - 1);
  PaintRow(spec_.items[bar_].row, tk_.settings().HIGHLITE());
  if (hooks_ != nullptr) {
    hooks_->Draw(*this);
  }
}

void PullDown::HoldPointer() {
  // Setting the area also moves the pointer to the area's default start, so the menu's own start
  // place has to be applied afterwards.
  tk_.SetMouseArea(spec_.mouseArea);
  if (spec_.pointerRow >= 0) {
    tk_.MovePointerTo(spec_.pointerRow, spec_.pointerCol);
  }
}

HookReply PullDown::Neighbour(MenuExit side, ChosenBy by) {
  return HookReply::Close(PullDownResult{side, -1, by, 0});
}

// item must be a valid index. An Abort item closes as Escape, but the result still carries its
// index.
HookReply PullDown::Choose(int item, ChosenBy by) {
  if (hooks_ != nullptr) {
    const HookReply reply = hooks_->OnChoose(*this, item, by);
    if (reply.answer != HookReply::Answer::NotMine) {
      return reply;
    }
  }
  const bool abort = spec_.items[item].role == PullDownItem::Role::Abort;
  return HookReply::Close(PullDownResult{abort ? MenuExit::Escape : MenuExit::Chosen, item, by, 0});
}

HookReply PullDown::HandleKey(Key key) {
  if (hooks_ != nullptr) {
    const HookReply reply = hooks_->OnKey(*this, key);
    if (reply.answer != HookReply::Answer::NotMine) {
      return reply;
    }
  }
  const int count = static_cast<int>(spec_.items.size());
  if (key.ch == 0) {
    switch (key.scan) {
      case scan::kUp:
        if (count > 0) {
          // Adding count - 1 steps back without going negative: with five items, row 0 gives 4 % 5
          // = 4.
          MoveBar((bar_ + count - 1) % count);
        }
        break;
      case scan::kDown:
        if (count > 0) {
          MoveBar((bar_ + 1) % count);
        }
        break;
      case scan::kLeft:
        return Neighbour(MenuExit::Left, ChosenBy::Arrow);
      case scan::kRight:
        return Neighbour(MenuExit::Right, ChosenBy::Arrow);
      default:
        break;
    }
    return HookReply::Stay();
  }
  if (key.ch == keys::kEnter.ch) {
    return count > 0 ? Choose(bar_, ChosenBy::Enter) : HookReply::Stay();
  }
  if (key.ch == keys::kEsc.ch) {
    return HookReply::Close(PullDownResult{MenuExit::Escape, -1, ChosenBy::EscKey, 0});
  }
  const char letter = static_cast<char>(UpperCase(key.ch));
  // The first item listing the letter wins. The bar doesn't move to it, so a hook that keeps the
  // menu open still finds the bar on the old item.
  for (int i = 0; i < count; ++i) {
    if (spec_.items[i].keys.find(letter) != std::string_view::npos) {
      return Choose(i, ChosenBy::HotKey);
    }
  }
  return HookReply::Stay();
}

HookReply PullDown::HandleClick(int row, int col) {
  if (hooks_ != nullptr) {
    const HookReply reply = hooks_->OnClick(*this, row, col);
    if (reply.answer != HookReply::Answer::NotMine) {
      return reply;
    }
  }
  // The edge columns are tested before the rows, so a click there asks for a neighbour even beside
  // an item.
  if (col == spec_.box.left) {
    return Neighbour(MenuExit::Left, ChosenBy::Click);
  }
  if (col == spec_.box.right) {
    return Neighbour(MenuExit::Right, ChosenBy::Click);
  }
  const int item = ItemAtRow(row);
  if (item >= 0) {
    // Unlike a hot key, a click moves the bar first, so OnChoose sees the clicked item selected.
    if (item != bar_) {
      MoveBar(item);
    }
    return Choose(item, ChosenBy::Click);
  }
  if (spec_.missedClick == MissedClick::Escape) {
    return HookReply::Close(PullDownResult{MenuExit::Escape, -1, ChosenBy::MissedClick, 0});
  }
  return HookReply::Stay();
}

PullDownResult PullDown::OpenAndRun() {
  const ScreenKeeper keep(tk_);
  if (!tk_.OpenWindow(spec_.box, tk_.menuColour)) {
    return PullDownResult{MenuExit::Escape, -1, ChosenBy::EscKey, 0};
  }
  DrawBox();
  // Without items the upper bound would be -1, below the lower one, which std::clamp doesn't
  // allow.
  bar_ = spec_.items.empty()
             ? 0
             : std::clamp(spec_.firstItem, 0, static_cast<int>(spec_.items.size()) - 1);
  Repaint();
  HoldPointer();
  // Otherwise a button still held from opening the menu would count as a click in it.
  tk_.WaitButtonsReleased();

  for (;;) {
    HookReply reply;
    tk_.ReadMouse();
    // The right button is tested first, so it wins when both are down.
    if (tk_.mousePresent && tk_.rightButton == 1) {
      reply = HookReply::Close(PullDownResult{MenuExit::Escape, -1, ChosenBy::RightButton, 0});
    } else if (tk_.mousePresent && tk_.leftButton != 0) {
      // One press is one click: it is taken where it happened and acted
      // on once the button is up.
      const int row = tk_.MouseRow(), col = tk_.MouseCol();
      // The wait reads the mouse again and overwrites its position, which is why row and col were
      // taken beforehand.
      tk_.WaitButtonsReleased();
      reply = HandleClick(row, col);
    } else if (tk_.PeekKey()) {
      reply = HandleKey(tk_.ReadKey());
    } else {
      // Nothing is pending, so it waits for input rather than spinning, then polls both devices
      // again.
      tk_.pc().WaitForInput();
      continue;
    }
    if (reply.answer == HookReply::Answer::Redraw) {
      Repaint();
    } else if (reply.answer == HookReply::Answer::Close) {
      // The box closes first; the keeper's destructor then restores cursor, colour and window on
      // return.
      tk_.CloseWindow();
      return reply.result;
    }
  }
}

PullDownResult PullDown::Run() {
  tk_.menuSelect = spec_.number;
  tk_.ReadMouse();
  const int pointerX = tk_.mouseX, pointerY = tk_.mouseY;
  const PullDownResult result = OpenAndRun();
  // This also moves the pointer, so the position saved before opening can be put back only after
  // it.
  tk_.MouseFileArea();
  if (spec_.putPointerBack) {
    tk_.mouseX = pointerX;
    tk_.mouseY = pointerY;
    tk_.MovePointer();
  }
  // A right-button exit leaves the loop with the button still down; the wait keeps that press from
  // reaching the next screen.
  tk_.WaitButtonsReleased();

  // Done after the menu has closed, so it replaces anything a hook put in menuSelect. Left from
  // View gives Quit, 9. Other exits leave menuSelect alone.
  if (result.exit == MenuExit::Left) {
    tk_.menuSelect = menu::AskedLeftOf(spec_.number);
  } else if (result.exit == MenuExit::Right) {
    tk_.menuSelect = menu::AskedRightOf(spec_.number);
  }
  return result;
}

}  // namespace corv
