// The main loop: a full pass draws the file screen, then the file list
// hands over one command at a time, which opens a pull-down; a pull-down
// left with an arrow opens its neighbour in the ring.
#include <cstdint>

#include "browser/file_list_loop.h"
#include "browser/list_cells.h"
#include "browser/list_layout.h"
#include "print/job/printer_device.h"
#include "screen/pull_down.h"
#include "shell/menu_bar.h"
#include "shell/print_paths.h"
#include "shell/program.h"
#include "shell/quit_menu.h"
#include "shell/shell_actions.h"

namespace corv {
namespace {

// No pull-down to open: the pull-downs are named by their numbers
// (menu::kView ...), from 1.
constexpr uint8_t kNoMenu = 0;

class Loop {
 public:
  explicit Loop(Program& p) : p_(p), actions_(p) {}

  void Run() {
    FullPass();
    for (;;) {
      if (p_.run().rescanRequested || passDue_) {
        FullPass();
      }
      Toolkit& tk = p_.toolkit();
      tk.mouseX = pointerX_;
      tk.mouseY = pointerY_;
      tk.MovePointer();
      tk.FlushKeys();
      const Key key = p_.browser().FileListLoop(actions_);
      LaserPageRule(p_.settings());  // before every command
      if (Dispatch(key) == Turn::Quit) {
        return;
      }
    }
  }

 private:
  enum class Turn : uint8_t { Next, Quit };

  void FullPass() {
    passDue_ = false;
    p_.browser().FullPass();
    Toolkit& tk = p_.toolkit();
    tk.MoveTo(layout::kFirstSlotRow, layout::kFirstSlotCol);
    tk.SetCursor();
    if (!p_.run().startEntry.empty()) {
      p_.browser().PutBarOn(p_.run().startEntry);
      p_.run().startEntry.clear();
    }
    tk.MouseFileArea();
    tk.ReadMouse();
    pointerX_ = tk.mouseX;
    pointerY_ = tk.mouseY;
  }

  Turn Dispatch(Key key) {
    switch (key.ch) {
      case kRefreshChar:
        passDue_ = true;
        return Turn::Next;
      case kPrintRangeChar:
        PrintFiles(p_, PrintStart::PageRange);
        return Turn::Next;
      case keys::kEnter.ch:
        return Chain(EnterTarget());
      case 'R':
        RedirectFiles(p_);
        return Turn::Next;
      default:
        if (const BarItem* item = BarItemOfKey(key)) {
          return Chain(item->number);
        }
        return Turn::Next;
    }
  }

  // Enter: a file is viewed, a directory (or an entry that cannot be
  // examined) opens the Dir pull-down.
  uint8_t EnterTarget() {
    p_.browser().scan().ShowInfoLine();
    const EntryKind kind = KindUnderCursor(p_.browser().context());
    return kind == EntryKind::File ? menu::kView : menu::kDir;
  }

  // Opens `menu` and each neighbour it asks for, until one is left
  // without a request.
  Turn Chain(uint8_t number) {
    while (number != kNoMenu) {
      if (number == menu::kQuit) {
        QuitMenu(p_.toolkit(), p_.run());
        if (p_.run().quitAnswer == QuitAnswer::Yes) {
          return Turn::Quit;
        }
        // Left with an arrow, the menu asked for a neighbour through
        // menuSelect; otherwise it still holds the Quit menu's own number.
        const uint8_t asked = p_.toolkit().menuSelect;
        number = asked == menu::AskedLeftOf(menu::kQuit)    ? menu::LeftOf(menu::kQuit)
                 : asked == menu::AskedRightOf(menu::kQuit) ? menu::RightOf(menu::kQuit)
                                                            : kNoMenu;
        continue;
      }
      number = Open(number);
    }
    return Turn::Next;
  }

  // Runs one pull-down of the bar; the one to open next.
  uint8_t Open(uint8_t number) {
    const BarItem* item = BarItemOf(number);
    if (item == nullptr || item->turn == nullptr) {
      return kNoMenu;
    }
    switch (item->turn(p_, actions_)) {
      case MenuOutcome::Changed:
        passDue_ = true;
        return kNoMenu;
      case MenuOutcome::Left: return menu::LeftOf(number);
      case MenuOutcome::Right: return menu::RightOf(number);
      case MenuOutcome::Leave: break;
    }
    return kNoMenu;
  }

  Program& p_;
  ShellActions actions_;
  bool passDue_ = false;
  int pointerX_ = 0, pointerY_ = 0;
};

}  // namespace

void MainLoop(Program& p) { Loop(p).Run(); }

}  // namespace corv
