// The file list's key table.
#include "shell/key_table.h"

#include <algorithm>
#include <array>
#include <utility>

#include "browser/drives_and_dirs.h"
#include "browser/file_list.h"
#include "browser/file_list_loop.h"
#include "browser/host_name_box.h"
#include "browser/list_cells.h"
#include "browser/list_keys.h"
#include "fileops/file_ops.h"
#include "fileops/trash_view.h"
#include "print/job/inspection_screen.h"
#include "screen/toolkit.h"
#include "settings/colour_editor.h"
#include "settings/help_screens.h"
#include "settings/info_screen.h"
#include "settings/margins_menu.h"
#include "settings/printer_list.h"
#include "settings/printers_screen.h"
#include "settings/quick_toggles.h"
#include "shell/menu_bar.h"
#include "shell/page_view.h"
#include "shell/print_menu_hooks.h"
#include "shell/program.h"
#include "viewer/viewer.h"

namespace corv {
namespace {

using KL = KeyListed;

// FindKeyCommand takes the first row that matches, so no two rows may share a key, neither here
// nor with the menu bar's rows joined on below. A letter row needs the capital, because only the
// pressed key is folded to upper case. The plus sign turns a captureless lambda into a plain
// function pointer, and its parameter type picks the KeyHandler alternative: FileList& gives
// OnList, KeyTurn& gives OnProgram. A ToMainLoop row may hand on a different key from its own: F1
// hands on H, and Q hands on Esc, which the main loop looks up in the menu bar.
constexpr std::array kOwnKeys{
    // ------------------------------------------------ the bar and the tags
    KeyCommand{keys::kUp, "Up", KL::None, "the bar up", +[](FileList& l) { l.MoveUp(); }},
    KeyCommand{keys::kDown, "Down", KL::None, "the bar down", +[](FileList& l) { l.MoveDown(); }},
    KeyCommand{keys::kLeft, "Left", KL::None, "the bar left", +[](FileList& l) { l.MoveLeft(); }},
    KeyCommand{keys::kRight, "Right", KL::None, "the bar right",
               +[](FileList& l) { l.MoveRight(); }},
    KeyCommand{keys::kHome, "Home", KL::None, "the first entry", +[](FileList& l) { l.Home(); }},
    KeyCommand{keys::kEnd, "End", KL::None, "the last entry of the page",
               +[](FileList& l) { l.End(); }},
    KeyCommand{keys::kPageDown, "PageDown", KL::None, "the next page", OnList{TurnPage}},
    KeyCommand{keys::kSpace, "Space", KL::None, "tag or untag the file under the bar",
               OnList{TagUnderBar}},
    KeyCommand{keys::kTab, "Tab", KL::None, "invert the tags of every file of the page",
               +[](FileList& l) { l.TagAllToggle(); }},
    KeyCommand{CharKey('#'), "#", KL::None, "the number of copies of the tagged file",
               +[](FileList& l) { l.AskCopies(); }},
    KeyCommand{CharKey('0'), "0", KL::None, "print mode 0", +[](FileList& l) { SetPmode(l, 0); }},
    KeyCommand{CharKey('1'), "1", KL::None, "print mode 1", +[](FileList& l) { SetPmode(l, 1); }},
    KeyCommand{CharKey('2'), "2", KL::None, "print mode 2", +[](FileList& l) { SetPmode(l, 2); }},
    KeyCommand{CharKey('3'), "3", KL::None, "print mode 3", +[](FileList& l) { SetPmode(l, 3); }},

    // ------------------------------------------------ the function keys
    KeyCommand{FunctionKey(1), "F1", KL::None, "help", ToMainLoop{CharKey('H')}},
    KeyCommand{FunctionKey(2), "F2", KL::None, "margins and page layout",
               +[](KeyTurn& t) {
                 MarginsMenu(t.program.toolkit());
                 // The list's frame is drawn again only after the menu has returned, so the menu
                 // cannot draw over it.
                 t.list.DrawListFrame();
               }},
    KeyCommand{FunctionKey(4), "F4", KL::None, "the printer list",
               +[](KeyTurn& t) { PrinterList(t.program.toolkit()); }},
    KeyCommand{FunctionKey(5), "F5", KL::None, "make a directory",
               +[](FileList& l) { MakeDirectory(l.context()); }},
    KeyCommand{FunctionKey(8), "F8", KL::None, "inspect the file under the bar",
               +[](KeyTurn& t) {
                 Program& p = t.program;
                 // The name must be read from the slot before CurrentName is used, in the order
                 // ViewTurn also keeps; otherwise the inspection could get the name of an earlier
                 // entry.
                 ReadSlotName(p.toolkit(), p.run());
                 InspectFile(p.toolkit(), p.dos(), p.run().CurrentName(), p.inspection(),
                             InspectWait::ForKey);
               }},
    KeyCommand{FunctionKey(9), "F9", KL::None, "the information screen",
               +[](KeyTurn& t) {
                 Program& p = t.program;
                 InfoScreen(p.toolkit(), p.run(), p.dos(), InfoWait::ForKey);
               }},
    KeyCommand{FunctionKey(10), "F10", KL::None, "the list of the mouse keys",
               +[](KeyTurn& t) { KeyListScreen(t.program.toolkit(), KeyList::Mouse); }},

    // ------------------------------------------------ the Ctrl keys
    KeyCommand{CtrlKey('A'), "Ctrl-A", KL::CtrlList, "the list of the Ctrl keys",
               +[](KeyTurn& t) { KeyListScreen(t.program.toolkit(), KeyList::Ctrl); }},
    KeyCommand{CtrlKey('B'), "Ctrl-B", KL::CtrlList, "swap the mouse buttons",
               +[](KeyTurn& t) { ToggleMouseButtons(t.program.toolkit()); }},
    KeyCommand{CtrlKey('F'), "Ctrl-F", KL::CtrlList, "the filter of control characters",
               +[](KeyTurn& t) {
                 ToggleFilter(t.program.toolkit());
                 // The toggle comes first, so that the indicator is drawn from the new setting.
                 t.list.DrawIndicator(layout::Indicator::Filter);
               }},
    KeyCommand{CtrlKey('N'), "Ctrl-N", KL::CtrlList, "line numbers in print",
               +[](KeyTurn& t) {
                 FileList& list = t.list;
                 // The row's own lambda must capture nothing to become a function pointer, but
                 // this inner one may. It gives ToggleLineNumbers a way to redraw the indicator
                 // while it is still running, without knowing the file list.
                 ToggleLineNumbers(t.program.toolkit(), [&list] {
                   list.DrawIndicator(layout::Indicator::LineNumbers);
                 });
                 // Drawn once more after the return, so the indicator shows the final setting
                 // whether or not the callback was called.
                 list.DrawIndicator(layout::Indicator::LineNumbers);
               }},
    KeyCommand{CtrlKey('P'), "Ctrl-P", KL::CtrlList, "print the file with a page range",
               ToMainLoop{CtrlKey('P')}},
    KeyCommand{CtrlKey('R'), "Ctrl-R", KL::CtrlList, "read the directory again",
               ToMainLoop{CtrlKey('R')}},
    KeyCommand{CtrlKey('S'), "Ctrl-S", KL::CtrlList, "the mouse scroll speed",
               +[](KeyTurn& t) { SetMouseScrollSpeed(t.program.toolkit()); }},
    KeyCommand{CtrlKey('X'), "Ctrl-X", KL::CtrlList, "the next sort order",
               OnList{NextSortOrder}},

    // ------------------------------------------------ the Alt keys
    KeyCommand{AltKey('A'), "Alt-A", KL::AltList, "the list of the Alt keys",
               +[](KeyTurn& t) { KeyListScreen(t.program.toolkit(), KeyList::Alt); }},
    KeyCommand{AltKey('B'), "Alt-B", KL::AltList, "box graphics or the user's box characters",
               +[](KeyTurn& t) {
                 // A reference into the settings record, not a copy: the assignment below changes
                 // the record itself, and the field is drawn after it to show the new value.
                 uint8_t& flag = t.program.settings().boxTranslate();
                 flag = Flipped(flag);
                 t.list.DrawBoxGraphicsField();
               }},
    KeyCommand{AltKey('C'), "Alt-C", KL::AltList, "change the colours",
               +[](KeyTurn& t) {
                 ColourEditor(t.program.toolkit(), t.settings.memory);
                 // Nothing is redrawn here. Loop::Run tests this flag before it asks the file list
                 // for another key, and its full pass does the drawing.
                 t.program.run().rescanRequested = true;  // the whole screen in the new colours
               }},
    KeyCommand{AltKey('D'), "Alt-D", KL::AltList, "delete the file under the bar",
               +[](KeyTurn& t) {
                 // The error tone is a warning here, not the sign of a failure: it sounds at each
                 // Alt-D, before the deletion is begun.
                 t.program.toolkit().Beep(BeepKind::Error);
                 DeleteUnderCursor(t.list);
               }},
    KeyCommand{AltKey('F'), "Alt-F", KL::AltList, "the cursor's flash",
               OnList{ToggleCursorBlink}},
    KeyCommand{AltKey('I'), "Alt-I", KL::AltList, "the information line",
               +[](FileList& l) { l.scan().ToggleInfoLine(); }},
    KeyCommand{AltKey('M'), "Alt-M", KL::AltList, "the tag advance", OnList{ToggleAutoTag}},
    KeyCommand{AltKey('P'), "Alt-P", KL::AltList, "the page preview of every print mode",
               +[](KeyTurn& t) {
                 // As for F8, the name under the bar is read into the run first; the preview is
                 // handed only the program.
                 ReadSlotName(t.program.toolkit(), t.program.run());
                 RunPagePreview(t.program);
               }},
    KeyCommand{AltKey('R'), "Alt-R", KL::AltList, "rename the file under the bar",
               +[](FileList& l) { RenameEntry(l.context()); }},
    KeyCommand{AltKey('S'), "Alt-S", KL::AltList, "the sound", OnList{ToggleSound}},
    KeyCommand{AltKey('L'), "Alt-L", KL::Added,
               "the CUPS printers (L on the settings screen too)",
               +[](KeyTurn& t) { PrintersScreen(t.settings); }},
    KeyCommand{AltKey('J'), "Alt-J", KL::Added, "the print jobs of the CUPS printers",
               +[](KeyTurn& t) { JobsScreen(t.settings); }},
    KeyCommand{AltKey('V'), "Alt-V", KL::Added,
               "the file under the bar in pages, as it would print now",
               +[](KeyTurn& t) { PageView(t.program); }},
    KeyCommand{AltKey('N'), "Alt-N", KL::Added, "the whole name of the entry under the bar",
               +[](FileList& l) { ShowHostName(l.context()); }},
    KeyCommand{AltKey('T'), "Alt-T", KL::Added,
               "the trash, to restore, delete for good or empty",
               +[](FileList& l) { TrashView(l.context()); }},

    // ------------------------------------------------ the main loop's keys
    KeyCommand{keys::kEnter, "Enter", KL::None, "view a file, open a directory",
               ToMainLoop{keys::kEnter}},
    KeyCommand{CharKey('Q'), "Q", KL::None, "quit (asks first)", ToMainLoop{keys::kEsc}},
    KeyCommand{CharKey('R'), "R", KL::None, "print the file under the bar into a file",
               ToMainLoop{CharKey('R')}},
    // The menu bar's keys follow, from the bar's own table (shell/menu_bar.h).
};

// A row for each item of the menu bar: its key goes to the main loop.
template <size_t... i>
constexpr std::array<KeyCommand, sizeof...(i)> BarRows(std::index_sequence<i...>) {
  // The expansion makes one row for each index. The key handed on is the item's own, not the one
  // typed, which matters because BarItemOfKey compares characters exactly: a typed v matches the V
  // row here, and the main loop then gets the capital V it looks for.
  return {KeyCommand{kMenuBar[i].key, kMenuBar[i].keyName, KL::None, kMenuBar[i].help,
                     ToMainLoop{kMenuBar[i].key}}...};
}

// Both array lengths follow from the index sequences, so a sequence that does not fit its array
// fails to compile.
template <size_t... a, size_t... b>
constexpr std::array<KeyCommand, sizeof...(a) + sizeof...(b)> Joined(
    const std::array<KeyCommand, sizeof...(a)>& first, std::index_sequence<a...>,
    const std::array<KeyCommand, sizeof...(b)>& second, std::index_sequence<b...>) {
  // The first table's rows keep their places and the second's follow: 47 own rows and 8 bar rows
  // give 55, with the bar's at 47 to 54.
  return {first[a]..., second[b]...};
}

// Sized from kMenuBar, so an item added to the bar gets its key row with no change here.
constexpr std::array kBarKeys = BarRows(std::make_index_sequence<kMenuBar.size()>{});
constexpr std::array kFileListKeys = Joined(kOwnKeys, std::make_index_sequence<kOwnKeys.size()>{}, kBarKeys,
                                            std::make_index_sequence<kBarKeys.size()>{});

// The help text's column in --help, as the lines above it have it.
constexpr size_t kHelpTextCol = 27;

}  // namespace

// The table has static storage, so the span, and a row pointer found through it, stay valid for
// the whole run.
std::span<const KeyCommand> FileListKeys() { return kFileListKeys; }

// The result points into the caller's table and lives no longer than that does. It is null for a
// key without a row, so it must be tested before use.
const KeyCommand* FindKeyCommand(std::span<const KeyCommand> table, Key key) {
  for (const KeyCommand& c : table) {
    // A row with a character ignores the scan code. A row without one also requires that the
    // pressed key has no character: on a PC keyboard the keypad's 8 shares its scan code with Up,
    // and would otherwise move the bar.
    if (c.key.ch != 0 ? UpperCase(key.ch) == c.key.ch : key.ch == 0 && key.scan == c.key.scan) {
      return &c;
    }
  }
  return nullptr;
}

// Lines come out in table order, so the order of the added rows is the order in the help.
std::string AddedKeysHelp(std::span<const KeyCommand> table) {
  std::string text;
  for (const KeyCommand& c : table) {
    if (c.listed == KeyListed::Added) {
      std::string line = "  " + std::string(c.name);
      // Pads the name to the help column: two spaces and Alt-L make 7 characters, filled up to 27.
      // The max keeps resize from cutting a long name; a line of 30 characters grows to 31, which
      // leaves one space before the help text.
      line.resize(std::max(kHelpTextCol, line.size() + 1), ' ');
      text += line + std::string(c.help) + "\n";
    }
  }
  return text;
}

std::string AddedKeysManual(std::span<const KeyCommand> table) {
  std::string text;
  for (const KeyCommand& c : table) {
    if (c.listed == KeyListed::Added) {
      // In scdoc a bar starts a table row and a colon its next cell, so each key takes two lines.
      // Name and help go in unescaped, so a row's text should hold no underscores or asterisks,
      // which scdoc reads as markup.
      text += "|  " + std::string(c.name) + "\n:  " + std::string(c.help) + "\n";
    }
  }
  return text;
}

}  // namespace corv
