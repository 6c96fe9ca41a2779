// The menu bar's turns: each pull-down run, and what it chose carried out.
#include "shell/menu_bar.h"

#include "browser/list_cells.h"
#include "fileops/file_ops.h"
#include "settings/help_screens.h"
#include "settings/set_menu.h"
#include "shell/print_menu_hooks.h"
#include "shell/print_paths.h"
#include "shell/program.h"
#include "shell/shell_actions.h"
#include "viewer/viewer.h"

namespace corv {

// "View file" views the file under the bar; the file screen stands as it was.
MenuOutcome ViewTurn(Program& p, ShellActions& /*actions*/) {
  const MenuOutcome outcome = ViewMenu(p.toolkit());
  if (outcome != MenuOutcome::Changed) {
    return outcome;
  }
  ReadSlotName(p.toolkit(), p.run());
  ViewFile(p.toolkit(), p.dos(), p.run().CurrentName());
  return MenuOutcome::Leave;
}

// Printing and redirecting are done here, after the menu has closed.
MenuOutcome PrintTurn(Program& p, ShellActions& /*actions*/) {
  switch (OpenPrintMenu(p)) {
    case PrintChoice::Print:
      PrintFiles(p);
      return MenuOutcome::Leave;
    case PrintChoice::Redirect:
      RedirectFiles(p);
      return MenuOutcome::Leave;
    case PrintChoice::Left: return MenuOutcome::Left;
    case PrintChoice::Right: return MenuOutcome::Right;
    case PrintChoice::Nothing: break;
  }
  return MenuOutcome::Leave;
}

MenuOutcome FileTurn(Program& p, ShellActions& /*actions*/) { return FileMenuTurn(p.browser().list()); }
MenuOutcome DriveTurn(Program& p, ShellActions& /*actions*/) { return p.browser().DriveMenu(); }
MenuOutcome DirTurn(Program& p, ShellActions& /*actions*/) { return p.browser().DirMenu(); }
MenuOutcome SetTurn(Program& /*p*/, ShellActions& actions) { return SetMenu(actions.settingsContext()); }
MenuOutcome HelpTurn(Program& /*p*/, ShellActions& actions) { return HelpMenu(actions.settingsContext()); }

const BarItem* BarItemOfKey(Key key) {
  for (const BarItem& item : kMenuBar) {
    if (key.ch != 0 && item.key.ch == key.ch) {
      return &item;
    }
  }
  return nullptr;
}

const BarItem* BarItemOf(uint8_t number) {
  for (const BarItem& item : kMenuBar) {
    if (item.number == number) {
      return &item;
    }
  }
  return nullptr;
}

}  // namespace corv
