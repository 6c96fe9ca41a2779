// The menu bar once: each pull-down of the bar, the key of the file list
// that opens it and the turn that runs it. The key table's rows for the
// bar and the main loop's dispatch come from it; the ring of neighbours is
// the toolkit's (menu::LeftOf, menu::RightOf in screen/pull_down.h).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/pc/key.h"
#include "screen/menu_outcome.h"
#include "screen/pull_down.h"

namespace corv {

class Program;
class ShellActions;

// Runs a pull-down and carries out what it chose; Changed when the file
// screen needs a full pass, Left or Right for a neighbour asked for.
using BarTurn = MenuOutcome (*)(Program&, ShellActions&);

MenuOutcome ViewTurn(Program& p, ShellActions& actions);
MenuOutcome PrintTurn(Program& p, ShellActions& actions);
MenuOutcome FileTurn(Program& p, ShellActions& actions);
MenuOutcome DriveTurn(Program& p, ShellActions& actions);
MenuOutcome DirTurn(Program& p, ShellActions& actions);
MenuOutcome SetTurn(Program& p, ShellActions& actions);
MenuOutcome HelpTurn(Program& p, ShellActions& actions);

struct BarItem {
  uint8_t number;                  // the pull-down's number (menu::kView ...)
  Key key;                         // the file list's key that opens it
  std::string_view keyName, help;  // its row of the key table
  BarTurn turn;                    // none for Quit, whose answer may end the run
};

inline constexpr std::array<BarItem, 8> kMenuBar{{
    {menu::kView, CharKey('V'), "V", "the View pull-down", ViewTurn},
    {menu::kPrint, CharKey('P'), "P", "the Print pull-down", PrintTurn},
    {menu::kFile, CharKey('F'), "F", "the File pull-down", FileTurn},
    {menu::kDrive, CharKey('X'), "X", "the X Drive pull-down", DriveTurn},
    {menu::kDir, CharKey('D'), "D", "the Dir pull-down", DirTurn},
    {menu::kSet, CharKey('S'), "S", "the Set pull-down", SetTurn},
    {menu::kHelp, CharKey('H'), "H", "the Help pull-down", HelpTurn},
    {menu::kQuit, keys::kEsc, "Esc", "quit (asks first)", nullptr},
}};

// The item the main loop is handed `key` for, or none.
const BarItem* BarItemOfKey(Key key);
// The item of pull-down `number`, or none.
const BarItem* BarItemOf(uint8_t number);

}  // namespace corv
