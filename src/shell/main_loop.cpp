// The main loop: a full pass draws the file screen, then the file list
// hands over one command at a time, which opens a pull-down; a pull-down
// left with an arrow opens its neighbour in the ring.
#include <cstdint>

#include "browser/file_list_loop.h"
#include "browser/list_cells.h"
#include "browser/list_layout.h"
#include "fileops/file_ops.h"
#include "print/job/printer_device.h"
#include "screen/pull_down.h"
#include "shell/print_menu_hooks.h"
#include "shell/print_paths.h"
#include "shell/program.h"
#include "shell/quit_menu.h"
#include "settings/help_screens.h"
#include "settings/set_menu.h"
#include "shell/shell_actions.h"
#include "viewer/viewer.h"

namespace corv {
namespace {

// The pull-downs of the menu bar by their place in the ring; 0 is none.
enum class Menu : uint8_t { None, View, Print, File, Drive, Dir, Set, Help, Quit };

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
      case 13:
        return Chain(EnterTarget());
      case 27:
        return Chain(Menu::Quit);
      case 'R':
        RedirectFiles(p_);
        return Turn::Next;
      case 'V': return Chain(Menu::View);
      case 'P': return Chain(Menu::Print);
      case 'F': return Chain(Menu::File);
      case 'X': return Chain(Menu::Drive);
      case 'D': return Chain(Menu::Dir);
      case 'S': return Chain(Menu::Set);
      case 'H': return Chain(Menu::Help);
      default:
        return Turn::Next;
    }
  }

  Menu ViewMenuTurn() {
    switch (ViewMenu(p_.toolkit())) {
      case MenuOutcome::Changed:
        ReadSlotName(p_.toolkit(), p_.run());
        ViewFile(p_.toolkit(), p_.dos(), p_.run().CurrentName());
        return Menu::None;
      case MenuOutcome::Left: return Menu::Quit;
      case MenuOutcome::Right: return Menu::Print;
      case MenuOutcome::Leave: break;
    }
    return Menu::None;
  }

  // The print menu's choice: printing and redirecting are done here, after
  // the menu has closed.
  Menu PrintMenuTurn() {
    switch (OpenPrintMenu(p_)) {
      case PrintChoice::Print:
        PrintFiles(p_);
        return Menu::None;
      case PrintChoice::Redirect:
        RedirectFiles(p_);
        return Menu::None;
      case PrintChoice::Left: return Menu::View;
      case PrintChoice::Right: return Menu::File;
      case PrintChoice::Nothing: break;
    }
    return Menu::None;
  }

  // Enter: a file is viewed, a directory (or an entry that cannot be
  // examined) opens the Dir pull-down.
  Menu EnterTarget() {
    p_.browser().scan().ShowInfoLine();
    const EntryKind kind = KindUnderCursor(p_.browser().context());
    return kind == EntryKind::File ? Menu::View : Menu::Dir;
  }

  // Opens `menu` and each neighbour it asks for, until one is left
  // without a request.
  Turn Chain(Menu menu) {
    while (menu != Menu::None) {
      if (menu == Menu::Quit) {
        QuitMenu(p_.toolkit(), p_.run());
        if (p_.run().quitAnswer == QuitAnswer::Yes) {
          return Turn::Quit;
        }
        // Left with an arrow, the menu asked for Help or View through
        // menuSelect; otherwise it still holds the Quit menu's own number.
        const uint8_t asked = p_.toolkit().menuSelect;
        menu = asked == menu::kHelp ? Menu::Help : asked == menu::kView ? Menu::View : Menu::None;
        continue;
      }
      menu = Open(menu);
    }
    return Turn::Next;
  }

  Menu FromOutcome(MenuOutcome outcome, Menu left, Menu right) {
    switch (outcome) {
      case MenuOutcome::Changed:
        passDue_ = true;
        return Menu::None;
      case MenuOutcome::Left: return left;
      case MenuOutcome::Right: return right;
      case MenuOutcome::Leave: break;
    }
    return Menu::None;
  }

  // Runs one pull-down; the menu to open next.
  Menu Open(Menu m) {
    switch (m) {
      case Menu::View:
        return ViewMenuTurn();
      case Menu::File:
        return FromOutcome(FileMenuTurn(p_.browser().list()), Menu::Print, Menu::Drive);
      case Menu::Print:
        return PrintMenuTurn();
      case Menu::Drive:
        return FromOutcome(p_.browser().DriveMenu(), Menu::File, Menu::Dir);
      case Menu::Dir:
        return FromOutcome(p_.browser().DirMenu(), Menu::Drive, Menu::Set);
      case Menu::Set:
        return FromOutcome(SetMenu(actions_.settingsContext()), Menu::Dir, Menu::Help);
      case Menu::Help:
        return FromOutcome(HelpMenu(actions_.settingsContext()), Menu::Set, Menu::Quit);
      default:
        return Menu::None;
    }
  }

  Program& p_;
  ShellActions actions_;
  bool passDue_ = false;
  int pointerX_ = 0, pointerY_ = 0;
};

}  // namespace

void MainLoop(Program& p) { Loop(p).Run(); }

}  // namespace corv
