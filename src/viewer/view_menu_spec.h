// The View pull-down's layout, as data. The menu and the tests of the
// pull-down engine read it from here.
#pragma once

#include "screen/markup.h"
#include "screen/pull_down.h"

namespace corv {
namespace view_layout {

inline constexpr int kViewRow = 6, kAbortRow = 8;
inline constexpr PullDownItem kViewItems[] = {
    {kViewRow, "[^V]iew file"_hot, "V"},
    {kAbortRow, "[Esc]  Abort", "", PullDownItem::Role::Abort},
};

}  // namespace view_layout

inline constexpr PullDownSpec kViewMenu{
    .number = menu::kView,
    .box = Rect{4, 15, 10, 32},
    // The box opens into the bar under "View"; its left divider is the
    // left edge of the menu bar's item row.
    .opening = BoxOpening{15, 0xBA, 23, 0xC8},
    .textCol = 17,
    .texts = {},
    .items = view_layout::kViewItems,
    .barLeft = 16,
    .barRight = 31,
    .mouseArea = Rect{view_layout::kViewRow, 15, view_layout::kAbortRow, 32},
    // A click on the row between the two items, like one on Abort, aborts.
    .missedClick = MissedClick::Escape,
    .putPointerBack = true,
};

}  // namespace corv
