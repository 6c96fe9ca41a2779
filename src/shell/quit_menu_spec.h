// The Quit pull-down's layout, as data: its box, its question and its two
// answers. The menu and the tests of the pull-down engine read it from here.
#pragma once

#include "screen/markup.h"
#include "screen/pull_down.h"

namespace corv {
namespace quit_layout {

inline constexpr Rect kQuitBox{4, 56, 11, 79};
inline constexpr int kYesRow = 7, kNoRow = 9;
inline constexpr MenuText kQuitTexts[] = {{5, 57, "  Quit Corvantis?"}};
inline constexpr PullDownItem kQuitItems[] = {
    {kYesRow, "       [^Y]es"_hot, "Y"},
    {kNoRow, "       [^N]o"_hot, "N"},
};

}  // namespace quit_layout

inline constexpr PullDownSpec kQuitMenu{
    .number = menu::kQuit,
    .box = quit_layout::kQuitBox,
    // The box opens into the bar under the Quit item; its right divider is
    // the screen's edge.
    .opening = BoxOpening{68, 0xBC, 79, 0xBA},
    .textCol = 57,
    .texts = quit_layout::kQuitTexts,
    .items = quit_layout::kQuitItems,
    .barLeft = 57,
    .barRight = 78,
    .mouseArea = Rect{quit_layout::kYesRow, 56, quit_layout::kNoRow, 79},
    // A click on the row between the two answers is no answer.
    .missedClick = MissedClick::Escape,
};

}  // namespace corv
