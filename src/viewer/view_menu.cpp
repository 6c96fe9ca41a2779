// The View pull-down.
#include "screen/menu_outcome.h"
#include "screen/pull_down.h"
#include "screen/toolkit.h"
#include "viewer/view_menu_spec.h"
#include "viewer/viewer.h"

namespace corv {

MenuOutcome ViewMenu(Toolkit& tk) {
  PullDown menu(tk, kViewMenu);
  const MenuOutcome outcome = OutcomeOf(menu.Run().exit);
  if (outcome == MenuOutcome::Changed) {
    tk.menuSelect = menu::kViewFile;
  }
  return outcome;
}

}  // namespace corv
