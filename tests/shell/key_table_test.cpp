// The file list's key table: each row binds the key it names, the key lists
// on the screen show exactly the keys the table binds for them, and the
// keys this program adds are listed in --help and the manual page instead.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/help_screens.h"
#include "shell/key_table.h"
#include "shell/program.h"
#include "shell/shell_actions.h"
#include "support/scenario.h"
#include "term/command_line.h"

namespace corv {
namespace {

const KeyCommand* RowNamed(std::span<const KeyCommand> table, std::string_view name) {
  for (const KeyCommand& c : table) {
    if (c.name == name) {
      return &c;
    }
  }
  return nullptr;
}

bool Shows(KeyList list, std::string_view name) {
  const std::string bracketed = "[" + std::string(name) + "]";
  for (const KeyListLine& line : KeyListLines(list)) {
    if (line.text.find(bracketed) != std::string_view::npos) {
      return true;
    }
  }
  return false;
}

// What is wrong between `table` and the key lists: a key a list shows that
// no row binds, a row of a list that the list does not show, an added key
// that a list shows or that has no help text.
std::vector<std::string> KeyListMismatches(std::span<const KeyCommand> table) {
  std::vector<std::string> problems;
  for (const KeyList list : {KeyList::Alt, KeyList::Ctrl, KeyList::Mouse}) {
    for (const KeyListLine& line : KeyListLines(list)) {
      const std::string_view text = line.text;
      for (size_t open = text.find('['); open != std::string_view::npos;
           open = text.find('[', open + 1)) {
        const size_t close = text.find(']', open);
        const std::string_view name = text.substr(open + 1, close - open - 1);
        if (RowNamed(table, name) == nullptr) {
          problems.push_back("listed, not bound: " + std::string(name));
        }
      }
    }
  }
  for (const KeyCommand& c : table) {
    const bool onAlt = Shows(KeyList::Alt, c.name), onCtrl = Shows(KeyList::Ctrl, c.name);
    if ((c.listed == KeyListed::AltList && !onAlt) || (c.listed == KeyListed::CtrlList && !onCtrl)) {
      problems.push_back("bound, not listed: " + std::string(c.name));
    }
    if (c.listed == KeyListed::Added && (onAlt || onCtrl || Shows(KeyList::Mouse, c.name))) {
      problems.push_back("added, but on a key list: " + std::string(c.name));
    }
    if (c.listed == KeyListed::Added && c.help.empty()) {
      problems.push_back("added without help: " + std::string(c.name));
    }
  }
  return problems;
}

std::vector<KeyCommand> TableOf(std::span<const KeyCommand> rows) {
  return {rows.begin(), rows.end()};
}

// An Alt-letter key that no row of the file list's table binds, from the
// end of the alphabet, so a row the table gains never makes a test's
// "unbound" key a bound one.
struct FreeKey {
  Key key;
  char letter;
  std::string name;  // as a row names it: "Alt-Z"
};
FreeKey UnboundAltLetter() {
  const std::span<const KeyCommand> table = FileListKeys();
  for (char letter = 'Z'; letter >= 'A'; --letter) {
    if (FindKeyCommand(table, AltKey(letter)) == nullptr &&
        FindKeyCommand(table, CharKey(static_cast<char>(letter - 'A' + 'a'))) == nullptr) {
      return {AltKey(letter), letter, std::string("Alt-") + letter};
    }
  }
  ADD_FAILURE() << "every Alt-letter (or its plain letter) is bound";
  return {AltKey('Z'), 'Z', "Alt-Z"};
}

TEST(KeyTable, EveryRowBindsTheKeyItNamesAndNoRowHidesAnother) {
  const std::span<const KeyCommand> table = FileListKeys();
  for (const KeyCommand& c : table) {
    const std::optional<Key> named = KeyByName(c.name);
    ASSERT_TRUE(named) << c.name;
    EXPECT_EQ(*named, c.key) << c.name;
    EXPECT_EQ(FindKeyCommand(table, c.key), &c) << c.name;
    EXPECT_FALSE(c.help.empty()) << c.name;
  }
  // Letters in either case; a key no row binds finds nothing.
  EXPECT_EQ(FindKeyCommand(table, CharKey('v')), RowNamed(table, "V"));
  EXPECT_EQ(FindKeyCommand(table, CharKey('q')), RowNamed(table, "Q"));
  const FreeKey free = UnboundAltLetter();
  EXPECT_EQ(FindKeyCommand(table, free.key), nullptr) << free.name;
  EXPECT_EQ(FindKeyCommand(table, CharKey(static_cast<char>(free.letter - 'A' + 'a'))), nullptr) << free.name;
}

TEST(KeyTable, TheKeyListsOnTheScreenShowExactlyTheKeysBoundForThem) {
  EXPECT_EQ(KeyListMismatches(FileListKeys()), std::vector<std::string>{});

  // The check itself: a listed key left unbound, a bound key left off its
  // list, an added key put on a list or without help.
  struct Case {
    const char* what;
    std::vector<KeyCommand> table;
    std::string problem;
  };
  const FreeKey free = UnboundAltLetter();
  std::vector<KeyCommand> withoutAltS, withFree, addedOnList, addedMute;
  for (const KeyCommand& c : FileListKeys()) {
    if (c.name != "Alt-S") {
      withoutAltS.push_back(c);
    }
  }
  withFree = TableOf(FileListKeys());
  withFree.push_back({free.key, free.name, KeyListed::AltList, "z", ToMainLoop{}});
  addedOnList = TableOf(FileListKeys());
  for (KeyCommand& c : addedOnList) {
    if (c.name == "Ctrl-B") {
      c.listed = KeyListed::Added;
    }
  }
  addedMute = TableOf(FileListKeys());
  addedMute.push_back({free.key, free.name, KeyListed::Added, "", ToMainLoop{}});
  const Case cases[] = {
      {"unbound", withoutAltS, "listed, not bound: Alt-S"},
      {"unlisted", withFree, "bound, not listed: " + free.name},
      {"added on a list", addedOnList, "added, but on a key list: Ctrl-B"},
      {"added without help", addedMute, "added without help: " + free.name},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KeyListMismatches(c.table), std::vector<std::string>{c.problem}) << c.what;
  }
}

TEST(KeyTable, AddedKeysAreListedInHelpAndTheManualPageFromTheTable) {
  // The table's own added keys left out, two of the test's put in.
  std::vector<KeyCommand> table = TableOf(FileListKeys());
  std::erase_if(table, [](const KeyCommand& c) { return c.listed == KeyListed::Added; });
  table.push_back({AltKey('Z'), "Alt-Z", KeyListed::Added, "zoom the list", ToMainLoop{}});
  table.push_back({AltKey('Y'), "Alt-Y", KeyListed::Added, "yank the tags", ToMainLoop{}});
  EXPECT_EQ(AddedKeysHelp(table),
            "  Alt-Z                    zoom the list\n"
            "  Alt-Y                    yank the tags\n");
  EXPECT_EQ(AddedKeysManual(table), "|  Alt-Z\n:  zoom the list\n|  Alt-Y\n:  yank the tags\n");
  // In --help they follow the file list's keys, before the viewer's.
  const std::string help = HelpText(AddedKeysHelp(table));
  const size_t keys = help.find("Keys of the file list:"), added = help.find("  Alt-Z   "),
               viewer = help.find("In the viewer:");
  EXPECT_LT(keys, added);
  EXPECT_LT(added, viewer);
}

// The handlers that reach the program run through the program's own
// commands: Alt-C's colour editor asks for a full pass, which redraws the
// whole screen in the new colours.
TEST(KeyTable, TheProgramsCommandsRunTheirRows) {
  testing::Scenario s;
  Program& p = s.Build();
  ShellActions commands(p);
  s.host.Press("Esc");
  EXPECT_EQ(commands.Run(AltKey('C')), std::nullopt);
  EXPECT_TRUE(p.run().rescanRequested);
  EXPECT_EQ(commands.Run(CharKey('q')), keys::kEsc);
  EXPECT_EQ(commands.Run(FunctionKey(1)), CharKey('H'));
  EXPECT_EQ(commands.Run(AltKey('Z')), std::nullopt);
}

}  // namespace
}  // namespace corv
