// The file list's keys: one table, each row a key, its name, the key list
// that shows it, what it does and its handler. A key added to the list is
// one row of kFileListKeys (key_table.cpp); --help and the manual page list
// the added keys (KeyListed::Added) from the same rows.
//
//   {AltKey('L'), "Alt-L", KeyListed::Added, "the printer's status",
//    +[](KeyTurn& t) { ShowPrinterStatus(t.program); }},
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "platform/pc/key.h"

namespace corv {

class FileList;
class Program;
struct SettingsContext;

// What a handler works with.
struct KeyTurn {
  Program& program;
  FileList& list;
  SettingsContext& settings;  // what the settings and help screens work with
};

// Where a key is shown: the Alt-key or Ctrl-key list on the screen (their
// lines stay exactly as the lists have them: settings/key_lists.cpp), no
// list (the cursor keys, the function keys, the letters), or nowhere on the
// screen but in --help and the manual page (a key this program adds).
enum class KeyListed : uint8_t { None, AltList, CtrlList, Added };

// A handler: a key handed on to the main loop as `key` (the menu bar's
// letters, Enter, Esc, Ctrl-P, Ctrl-R), one the file list carries out on its
// own, or one that reaches the program's other subsystems.
struct ToMainLoop {
  Key key;
};
using OnList = void (*)(FileList&);
using OnProgram = void (*)(KeyTurn&);
using KeyHandler = std::variant<ToMainLoop, OnList, OnProgram>;

struct KeyCommand {
  Key key;                // matched by its character (letters in either case), or by
                          // its scan code when the character is 0
  std::string_view name;  // as KeyByName reads it and the key lists show it: "Alt-B"
  KeyListed listed;
  std::string_view help;  // what it does, as --help and the manual page say it
  KeyHandler run;
};

// Every key of the file list.
std::span<const KeyCommand> FileListKeys();
// The row `key` matches in `table`; nothing when no row does.
const KeyCommand* FindKeyCommand(std::span<const KeyCommand> table, Key key);

// The added keys of `table`, one line each: for --help ("  Alt-L" and the
// help text from column 27) and for the manual page (a row of its scdoc
// table of the file list's keys). Empty when nothing is added.
std::string AddedKeysHelp(std::span<const KeyCommand> table);
std::string AddedKeysManual(std::span<const KeyCommand> table);

}  // namespace corv
