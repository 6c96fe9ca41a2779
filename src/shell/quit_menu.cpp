// The Quit pull-down.
#include "shell/quit_menu.h"

#include "screen/pull_down.h"

namespace corv {
namespace {

constexpr Rect kQuitBox{4, 56, 11, 79};
constexpr int kYesRow = 7, kNoRow = 9;
constexpr MenuText kQuitTexts[] = {{5, 57, "  Quit Corvantis?"}};
constexpr PullDownItem kQuitItems[] = {
    {kYesRow, "       [^Y]es"_hot, "Y"},
    {kNoRow, "       [^N]o"_hot, "N"},
};
constexpr int kYes = 0, kNo = 1;

constexpr PullDownSpec kQuitMenu{
    .number = menu::kQuit,
    .leftNeighbour = menu::kHelp,
    .rightNeighbour = menu::kView,
    .box = kQuitBox,
    // The box opens into the bar under the Quit item; its right divider is
    // the screen's edge.
    .opening = BoxOpening{68, 0xBC, 79, 0xBA},
    .textCol = 57,
    .texts = kQuitTexts,
    .items = kQuitItems,
    .barLeft = 57,
    .barRight = 78,
    .mouseArea = Rect{kYesRow, 56, kNoRow, 79},
    // A click on the row between the two answers is no answer.
    .missedClick = MissedClick::Escape,
};

// Only the letters answer N: Enter or a click on the No row leave the
// question unanswered, as Esc does, and the right button says No.
QuitAnswer AnswerOf(const PullDownResult& r) {
  switch (r.exit) {
    case MenuExit::Chosen:
      if (r.item == kYes) {
        return QuitAnswer::Yes;
      }
      return r.item == kNo && r.by == ChosenBy::HotKey ? QuitAnswer::No : QuitAnswer::Esc;
    case MenuExit::Escape:
      return r.by == ChosenBy::RightButton ? QuitAnswer::No : QuitAnswer::Esc;
    default:
      return QuitAnswer::Esc;
  }
}

}  // namespace

void QuitMenu(Toolkit& tk, RunState& run) {
  PullDown menu(tk, kQuitMenu);
  run.quitAnswer = AnswerOf(menu.Run());
}

}  // namespace corv
