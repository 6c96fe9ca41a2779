// The file list's commands, from the key table.
#include "shell/shell_actions.h"

#include <variant>

#include "browser/drives_and_dirs.h"
#include "print/screens/print_modes.h"
#include "shell/key_table.h"
#include "shell/program.h"

namespace corv {

// Looks a file-list key up in the key table and runs what its entry holds, on the list alone or on
// the whole program. The settings hooks pass redraws and directory making back to the file screen.
void ShellSettingsHooks::DrawBottomBar() { p_.browser().list().DrawBottomBar(); }
void ShellSettingsHooks::DrawListFrame() { p_.browser().list().DrawListFrame(); }
void ShellSettingsHooks::DrawMarginsField() { p_.browser().list().DrawMarginsField(); }
void ShellSettingsHooks::MakeDirectory() { corv::MakeDirectory(p_.browser().context()); }

// The context is built from the hooks and the memory, so it must stay declared after both in the
// class: members are initialised in declaration order.
ShellActions::ShellActions(Program& program)
    : p_(program),
      settingsHooks_(program),
      settingsContext_{program.toolkit(), program.run(), program.dos(), settingsHooks_,
                       settingsMemory_} {}

std::optional<Key> ShellActions::Run(Key key) {
  const KeyCommand* command = FindKeyCommand(FileListKeys(), key);
  if (command == nullptr) {
    return std::nullopt;
  }
  KeyTurn turn{p_, p_.browser().list(), settingsContext_};
  struct Visit {
    KeyTurn& turn;
    std::optional<Key> operator()(const ToMainLoop& m) const { return m.key; }
    std::optional<Key> operator()(OnList f) const {
      f(turn.list);
      return std::nullopt;
    }
    std::optional<Key> operator()(OnProgram f) const {
      f(turn);
      return std::nullopt;
    }
  };
  // Only a ToMainLoop entry yields a key; a command carried out here returns nullopt, just as an
  // unknown key does.
  return std::visit(Visit{turn}, command->run);
}

void ShellActions::NextPmode() { corv::NextPmode(p_.settings()); }

void ShellActions::ToggleHeader() { corv::ToggleHeader(p_.settings()); }

}  // namespace corv
