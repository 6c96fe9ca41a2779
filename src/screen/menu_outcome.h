// How a pull-down of the file screen was left, as the main loop takes it:
// the one reading of a pull-down's exit that the file list's menus, the
// File pull-down and the View pull-down share.
#pragma once

#include <cstdint>

#include "screen/pull_down.h"

namespace corv {

enum class MenuOutcome : uint8_t {
  Changed,  // an item was chosen (the directory or drive may have changed)
  Leave,    // nothing changed
  Left,     // the left neighbour asked for (menuSelect set)
  Right,    // the right neighbour asked for (menuSelect set)
};

// A chosen item changed something; Esc and the like changed nothing.
constexpr MenuOutcome OutcomeOf(MenuExit exit) {
  switch (exit) {
    case MenuExit::Chosen:
      return MenuOutcome::Changed;
    case MenuExit::Left:
      return MenuOutcome::Left;
    case MenuExit::Right:
      return MenuOutcome::Right;
    default:
      return MenuOutcome::Leave;
  }
}

}  // namespace corv
