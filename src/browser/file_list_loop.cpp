// The file list's key loop and its mouse targets; the keys are the program's
// key table's (shell/key_table.cpp).
#include "browser/file_list_loop.h"

#include <array>
#include <optional>
#include <string_view>

#include "browser/directory_scan.h"
#include "browser/drives_and_dirs.h"
#include "browser/file_list.h"
#include "screen/mouse_pace.h"
#include "screen/screen_keeper.h"
#include "browser/list_keys.h"
#include "browser/status_line.h"

namespace corv {
namespace {

using namespace layout;

// ------------------------------------------------------------ the mouse
// The menu bar's items, rows 0 to 3: the margins, then the pull-downs,
// each the key it stands for.
struct MenuTarget {
  int firstCol, lastCol;
  Key key;
};
constexpr int kMenuTargetLastRow = 3;
constexpr std::array<MenuTarget, 9> kMenuTargets{{
    {0, 15, FunctionKey(2)},
    {16, 22, CharKey('V')},
    {23, 30, CharKey('P')},
    {31, 37, CharKey('F')},
    {38, 47, CharKey('X')},
    {48, 53, CharKey('D')},
    {54, 60, CharKey('S')},
    {61, 67, CharKey('H')},
    {68, 78, CharKey('Q')},
}};
constexpr int kPageHintFirstCol = 1, kPageHintLastCol = 11;

// The bottom bar's fields: the key each stands for, or for the two that no
// key does, what it asks of the program.
struct BottomTarget {
  int firstCol, lastCol;
  Key key;
  void (ListCommands::*field)() = nullptr;
};
constexpr std::array<BottomTarget, 10> kBottomTargets{{
    {0, 2, FunctionKey(8)},
    {4, 12, Key{}, &ListCommands::NextPmode},
    {14, 26, Key{}, &ListCommands::ToggleHeader},
    {28, 40, keys::kTab},
    {42, 68, AltKey('B')},
    {70, 70, AltKey('F')},
    {72, 72, AltKey('S')},
    {74, 74, AltKey('M')},
    {76, 76, CtrlKey('N')},
    {78, 78, CtrlKey('F')},
}};

// ------------------------------------------------------------ the loop
class ListLoop {
 public:
  ListLoop(FileList& list, ListCommands& commands)
      : list_(list), scan_(list.scan()), ctx_(list.context()), tk_(ctx_.tk), commands_(commands) {}

  Key Run() {
    for (;;) {
      BeginTurn();
      const Key key = WaitWithNote();
      const bool click = key.ch == 0 && key.scan == 0;
      const std::optional<Key> command = click ? OnMouse() : OnKey(key);
      if (command) {
        return *command;
      }
      if (ctx_.run.rescanRequested) {
        return key;
      }
    }
  }

 private:
  // A status note stays until the next key or click.
  Key WaitWithNote() {
    StatusNoteShown note(tk_, ctx_.run);
    return tk_.WaitKeyOrClick();
  }

  void BeginTurn() {
    // The keypad works as cursor keys on the list.
    Keyboard& keyboard = tk_.pc().keyboard;
    keyboard.SetShiftFlags(keyboard.ShiftFlags() & ~Keyboard::kNumLock);
    list_.ShowTitleOrCopies(PaintEntry(tk_, ctx_.settings().CURSOR()));
    if (scan_.infoLineOn) {
      scan_.ShowInfoLine();
      scan_.ShowFreeSpace();
    }
    ScreenKeeper keep(tk_);
    tk_.textAttr = ctx_.settings().NORMAL();
    tk_.MoveTo(kInfoRow, kTopDividerCol);
    tk_.PutCell(kRowOneDivider);
  }

  std::optional<Key> OnKey(Key key) { return commands_.Run(key); }

  std::optional<Key> OnMouse() {
    const int row = tk_.MouseRow(), col = tk_.MouseCol();
    if (tk_.leftButton != 0) {
      return OnLeftClick(row, col);
    }
    if (tk_.rightButton == 1) {
      OnRightClick(row, col);
    } else {
      tk_.WaitButtonsReleased();
    }
    return std::nullopt;
  }

  std::optional<Key> OnLeftClick(int row, int col) {
    if (row <= kMenuTargetLastRow) {
      tk_.WaitButtonsReleased();
      for (const MenuTarget& t : kMenuTargets) {
        if (col >= t.firstCol && col <= t.lastCol) {
          return commands_.Run(t.key);
        }
      }
      return std::nullopt;
    }
    if (row == kPageHintRow) {
      if (col >= kPageHintFirstCol && col <= kPageHintLastCol) {
        commands_.Run(keys::kPageDown);
      }
      tk_.WaitButtonsReleased();
      return std::nullopt;
    }
    if (row == kBarTextRow) {
      OnBottomBar(col);
      tk_.WaitButtonsReleased();
      list_.DrawBottomBar();
      return std::nullopt;
    }
    SlotPos slot;
    if (SlotAtCell(row, col, slot) && !SlotEmpty(tk_, slot)) {
      if (slot == CursorSlot(tk_)) {
        tk_.WaitButtonsReleased();
        return keys::kEnter;
      }
      list_.MoveBarTo(slot);
    }
    tk_.WaitButtonsReleased();
    return std::nullopt;
  }

  // While the button stays down with autoTagAdvance on, the tag moves on
  // down the page at the mouse pace; otherwise one press toggles one entry.
  void OnRightClick(int row, int col) {
    SlotPos slot;
    if (!SlotAtCell(row, col, slot) || SlotEmpty(tk_, slot)) {
      tk_.WaitButtonsReleased();
      return;
    }
    const bool advance = ctx_.settings().autoTagAdvance() == 1;
    if (advance) {
      MousePace(tk_);
    }
    list_.MoveBarTo(slot);
    list_.endReached = false;
    TagUnderBar(list_);
    if (advance && !list_.endReached) {
      tk_.CursorToPointer();
      tk_.MovePointer();
    } else {
      tk_.WaitButtonsReleased();
    }
  }

  void OnBottomBar(int col) {
    for (const BottomTarget& t : kBottomTargets) {
      if (col < t.firstCol || col > t.lastCol) {
        continue;
      }
      if (t.field != nullptr) {
        return (commands_.*t.field)();
      }
      commands_.Run(t.key);
      return;
    }
  }

  FileList& list_;
  DirectoryScan& scan_;
  BrowserContext& ctx_;
  Toolkit& tk_;
  ListCommands& commands_;
};

constexpr Attr kRefusalColour = 0x4F;

}  // namespace

Key FileListLoop(FileList& list, ListCommands& commands) {
  return ListLoop(list, commands).Run();
}

EntryKind KindUnderCursor(BrowserContext& ctx) {
  ReadSlotName(ctx.tk, ctx.run);
  const std::string_view name = ctx.run.CurrentName();
  if (name.empty()) {
    return EntryKind::Unreadable;
  }
  const DosResult<uint8_t> attributes = ctx.dos.GetAttributes(name);
  if (!attributes) {
    return EntryKind::Unreadable;
  }
  return *attributes == kAttrDirectory ? EntryKind::Directory : EntryKind::File;
}

bool RedirectRefused(BrowserContext& ctx) {
  if (KindUnderCursor(ctx) == EntryKind::File) {
    return false;
  }
  Toolkit& tk = ctx.tk;
  ScreenKeeper keep(tk);
  if (tk.OpenWindow(kRefusalBox, kRefusalColour)) {
    tk.DrawFrame();
    WriteIn(tk, kRefusalTextRow, kRefusalTextCol, kRefusalColour, kNotTextFile);
    tk.Beep(BeepKind::Error);
    tk.Delay(kMessagePause);
    tk.CloseWindow();
  }
  return true;
}

}  // namespace corv
