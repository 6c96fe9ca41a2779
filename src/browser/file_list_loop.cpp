// The file list's key loop, with its two tables: the keys and the mouse.
#include "browser/file_list_loop.h"

#include <array>
#include <optional>
#include <string_view>

#include "browser/directory_scan.h"
#include "browser/drives_and_dirs.h"
#include "browser/file_list.h"
#include "viewer/mouse_pace.h"
#include "screen/screen_keeper.h"
#include "browser/sort_entries.h"
#include "browser/status_line.h"

namespace corv {
namespace {

using namespace layout;

// ------------------------------------------------------------ the keys
enum class Act : uint8_t {
  Up, Down, Left, Right, Home, End, PageDown, Space, Tab, Copies,
  Margins, PrinterList, MakeDir, Inspect, Info, MouseKeys, CtrlKeys, AltKeys,
  MouseButtons, Filter, LineNumbers, ScrollSpeed, SortMode,
  BoxGraphics, Colours, DeleteEntry, CursorBlink, InfoLine, AutoTag, Preview, Rename, Sound,
  Printers, Jobs,
};

struct KeyBinding {
  Key key;  // matched by its character, or by its scan code when that is 0
  Act act;
};

constexpr std::array<KeyBinding, 34> kKeyTable{{
    {keys::kUp, Act::Up},
    {keys::kDown, Act::Down},
    {keys::kLeft, Act::Left},
    {keys::kRight, Act::Right},
    {keys::kHome, Act::Home},
    {keys::kEnd, Act::End},
    {keys::kPageDown, Act::PageDown},
    {keys::kSpace, Act::Space},
    {keys::kTab, Act::Tab},
    {Key{'#', 0}, Act::Copies},
    {Key{0, 0x3C}, Act::Margins},      // F2
    {Key{0, 0x3E}, Act::PrinterList},  // F4
    {Key{0, 0x3F}, Act::MakeDir},      // F5
    {Key{0, 0x42}, Act::Inspect},      // F8
    {Key{0, 0x43}, Act::Info},         // F9
    {Key{0, 0x44}, Act::MouseKeys},    // F10
    {Key{1, 0}, Act::CtrlKeys},        // Ctrl-A
    {Key{0, 0x1E}, Act::AltKeys},      // Alt-A
    {Key{2, 0}, Act::MouseButtons},    // Ctrl-B
    {Key{6, 0}, Act::Filter},          // Ctrl-F
    {Key{14, 0}, Act::LineNumbers},    // Ctrl-N
    {Key{19, 0}, Act::ScrollSpeed},    // Ctrl-S
    {Key{24, 0}, Act::SortMode},       // Ctrl-X
    {Key{0, 0x30}, Act::BoxGraphics},  // Alt-B
    {Key{0, 0x2E}, Act::Colours},      // Alt-C
    {Key{0, 0x20}, Act::DeleteEntry},  // Alt-D
    {Key{0, 0x21}, Act::CursorBlink},  // Alt-F
    {Key{0, 0x17}, Act::InfoLine},     // Alt-I
    {Key{0, 0x32}, Act::AutoTag},      // Alt-M
    {Key{0, 0x19}, Act::Preview},      // Alt-P
    {Key{0, 0x13}, Act::Rename},       // Alt-R
    {Key{0, 0x1F}, Act::Sound},        // Alt-S
    {Key{0, 0x26}, Act::Printers},     // Alt-L
    {Key{0, 0x24}, Act::Jobs},         // Alt-J
}};

// The letters of the menu bar, and the other keys the main loop acts on.
constexpr std::string_view kMenuLetters = "VPFXDSHR";
constexpr uint8_t kF1Scan = 0x3B;

std::optional<Act> ActOf(Key key) {
  for (const KeyBinding& b : kKeyTable) {
    if (b.key.ch != 0 ? key.ch == b.key.ch : (key.ch == 0 && key.scan == b.key.scan)) {
      return b.act;
    }
  }
  return std::nullopt;
}

std::optional<Key> MainLoopKey(Key key) {
  const uint8_t ch = UpperCase(key.ch);
  if (ch != 0 && kMenuLetters.find(static_cast<char>(ch)) != std::string_view::npos) {
    return CharKey(ch);
  }
  if (ch == 'Q' || ch == keys::kEsc.ch) {
    return keys::kEsc;
  }
  if (ch == keys::kEnter.ch) {
    return keys::kEnter;
  }
  if (ch == kPrintRangeChar || ch == kRefreshChar) {
    return Key{ch, key.scan};
  }
  if (key.ch == 0 && key.scan == kF1Scan) {
    return CharKey('H');
  }
  return std::nullopt;
}

// ------------------------------------------------------------ the mouse
// The menu bar's items, rows 0 to 3: the margins, then the pull-downs.
struct MenuTarget {
  int firstCol, lastCol;
  uint8_t letter;  // the key it stands for; 0: the margins menu
};
constexpr uint8_t kMarginsTarget = 0;
constexpr int kMenuTargetLastRow = 3;
constexpr std::array<MenuTarget, 9> kMenuTargets{{
    {0, 15, kMarginsTarget},
    {16, 22, 'V'},
    {23, 30, 'P'},
    {31, 37, 'F'},
    {38, 47, 'X'},
    {48, 53, 'D'},
    {54, 60, 'S'},
    {61, 67, 'H'},
    {68, 78, 'Q'},
}};
constexpr int kPageHintFirstCol = 1, kPageHintLastCol = 11;

enum class BarTarget : uint8_t {
  Inspect, NextPmode, Header, TagAll, BoxGraphics, CursorBlink, Sound, AutoTag, LineNumbers, Filter,
};
struct BottomTarget {
  int firstCol, lastCol;
  BarTarget target;
};
constexpr std::array<BottomTarget, 10> kBottomTargets{{
    {0, 2, BarTarget::Inspect},
    {4, 12, BarTarget::NextPmode},
    {14, 26, BarTarget::Header},
    {28, 40, BarTarget::TagAll},
    {42, 68, BarTarget::BoxGraphics},
    {70, 70, BarTarget::CursorBlink},
    {72, 72, BarTarget::Sound},
    {74, 74, BarTarget::AutoTag},
    {76, 76, BarTarget::LineNumbers},
    {78, 78, BarTarget::Filter},
}};

uint8_t Flipped(uint8_t flag) { return flag == 0 ? 1 : 0; }

// ------------------------------------------------------------ the loop
class ListLoop {
 public:
  ListLoop(FileList& list, FileListActions& actions)
      : list_(list), scan_(list.scan()), ctx_(list.context()), tk_(ctx_.tk), actions_(actions) {}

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

  std::optional<Key> OnKey(Key key) {
    if (const std::optional<Key> command = MainLoopKey(key)) {
      return command;
    }
    const uint8_t ch = key.ch;
    if (ch >= '0' && ch <= '3') {
      ctx_.settings().pmode() = static_cast<uint8_t>(ch - '0');
      RedrawFrame();
      return std::nullopt;
    }
    if (const std::optional<Act> act = ActOf(key)) {
      Do(*act);
    }
    return std::nullopt;
  }

  void RedrawFrame() {
    list_.DrawListFrame();
    DrawStatusLine(tk_, ctx_.dos, ctx_.run);
  }

  void Space() {
    if (!list_.table().listNonEmpty) {
      return;
    }
    list_.ToggleTag();
    if (ctx_.settings().autoTagAdvance() == 1) {
      list_.MoveDown();
    }
  }

  void Do(Act act) {
    SettingsRecord& s = ctx_.settings();
    switch (act) {
      case Act::Up: return list_.MoveUp();
      case Act::Down: return list_.MoveDown();
      case Act::Left: return list_.MoveLeft();
      case Act::Right: return list_.MoveRight();
      case Act::Home: return list_.Home();
      case Act::End: return list_.End();
      case Act::PageDown:
        list_.PageDown();
        return RedrawFrame();
      case Act::Space: return Space();
      case Act::Tab: return list_.TagAllToggle();
      case Act::Copies: return list_.AskCopies();
      case Act::Margins:
        actions_.MarginsMenu();
        return list_.DrawListFrame();
      case Act::PrinterList: return actions_.PrinterList();
      case Act::MakeDir: return MakeDirectory(ctx_);
      case Act::Inspect: return actions_.InspectFile();
      case Act::Info: return actions_.InfoScreen();
      case Act::MouseKeys: return actions_.KeyListScreen(KeyList::Mouse);
      case Act::CtrlKeys: return actions_.KeyListScreen(KeyList::Ctrl);
      case Act::AltKeys: return actions_.KeyListScreen(KeyList::Alt);
      case Act::MouseButtons: return actions_.ToggleMouseButtons();
      case Act::Filter:
        actions_.ToggleFilter();
        return list_.DrawIndicator(Indicator::Filter);
      case Act::LineNumbers:
        actions_.ToggleLineNumbers();
        return list_.DrawIndicator(Indicator::LineNumbers);
      case Act::ScrollSpeed: return actions_.SetMouseScrollSpeed();
      case Act::SortMode:
        CycleSortMode(tk_);
        ctx_.run.rescanRequested = true;
        return;
      case Act::BoxGraphics:
        actions_.ToggleBoxGraphics();
        return list_.DrawBoxGraphicsField();
      case Act::Colours:
        actions_.ColourEditor();
        ctx_.run.rescanRequested = true;  // the whole screen in the new colours
        return;
      case Act::DeleteEntry:
        tk_.Beep(BeepKind::Error);
        return actions_.DeleteUnderCursor();
      case Act::CursorBlink:
        s.CURSOR() = static_cast<Attr>(s.CURSOR() ^ kBlinkBit);
        list_.DrawIndicator(Indicator::CursorBlink);
        PaintEntry(tk_, s.CURSOR());
        return;
      case Act::InfoLine: return scan_.ToggleInfoLine();
      case Act::AutoTag:
        s.autoTagAdvance() = Flipped(s.autoTagAdvance());
        return list_.DrawIndicator(Indicator::AutoTag);
      case Act::Preview: return actions_.PagePreview();
      case Act::Rename: return RenameEntry(ctx_);
      case Act::Sound:
        s.soundOff() = Flipped(s.soundOff());
        return list_.DrawIndicator(Indicator::Sound);
      case Act::Printers: return actions_.PrintersScreen();
      case Act::Jobs: return actions_.JobsScreen();
    }
  }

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
          if (t.letter == kMarginsTarget) {
            Do(Act::Margins);
            return std::nullopt;
          }
          return MainLoopKey(CharKey(t.letter));
        }
      }
      return std::nullopt;
    }
    if (row == kPageHintRow) {
      if (col >= kPageHintFirstCol && col <= kPageHintLastCol) {
        Do(Act::PageDown);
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
    Space();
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
      switch (t.target) {
        case BarTarget::Inspect: return Do(Act::Inspect);
        case BarTarget::NextPmode: return actions_.NextPmode();
        case BarTarget::Header: return actions_.ToggleHeader();
        case BarTarget::TagAll: return Do(Act::Tab);
        case BarTarget::BoxGraphics: return Do(Act::BoxGraphics);
        case BarTarget::CursorBlink: return Do(Act::CursorBlink);
        case BarTarget::Sound: return Do(Act::Sound);
        case BarTarget::AutoTag: return Do(Act::AutoTag);
        case BarTarget::LineNumbers: return Do(Act::LineNumbers);
        case BarTarget::Filter: return Do(Act::Filter);
      }
    }
  }

  FileList& list_;
  DirectoryScan& scan_;
  BrowserContext& ctx_;
  Toolkit& tk_;
  FileListActions& actions_;
};

constexpr Attr kRefusalColour = 0x4F;

}  // namespace

Key FileListLoop(FileList& list, FileListActions& actions) {
  return ListLoop(list, actions).Run();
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
