// The Quit pull-down.
#include "shell/quit_menu.h"

#include "screen/pull_down.h"
#include "shell/quit_menu_spec.h"

namespace corv {
namespace {

constexpr int kYes = 0, kNo = 1;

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
