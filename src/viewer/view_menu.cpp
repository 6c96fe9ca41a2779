// The View pull-down.
#include "screen/menu_outcome.h"
#include "screen/pull_down.h"
#include "screen/toolkit.h"
#include "viewer/viewer.h"

namespace corv {
namespace {

constexpr int kViewRow = 6, kAbortRow = 8;
constexpr PullDownItem kViewItems[] = {
    {kViewRow, "[^V]iew file"_hot, "V"},
    {kAbortRow, "[Esc]  Abort", "", PullDownItem::Role::Abort},
};

constexpr PullDownSpec kViewMenu{
    .number = menu::kView,
    .leftNeighbour = menu::kQuit,
    .rightNeighbour = menu::kPrint,
    .box = Rect{4, 15, 10, 32},
    // The box opens into the bar under "View"; its left divider is the
    // left edge of the menu bar's item row.
    .opening = BoxOpening{15, 0xBA, 23, 0xC8},
    .textCol = 17,
    .texts = {},
    .items = kViewItems,
    .barLeft = 16,
    .barRight = 31,
    .mouseArea = Rect{kViewRow, 15, kAbortRow, 32},
    // A click on the row between the two items, like one on Abort, aborts.
    .missedClick = MissedClick::Escape,
    .putPointerBack = true,
};

}  // namespace

MenuOutcome ViewMenu(Toolkit& tk) {
  PullDown menu(tk, kViewMenu);
  const MenuOutcome outcome = OutcomeOf(menu.Run().exit);
  if (outcome == MenuOutcome::Changed) {
    tk.menuSelect = menu::kViewFile;
  }
  return outcome;
}

}  // namespace corv
