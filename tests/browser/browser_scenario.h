// A file browser on a scripted PC over a temporary tree: the tree's "c"
// folder is drive C:, so a test reads as key strokes followed by screen
// assertions.
//
//   TempTree tree;
//   tree.File("c/README").Dir("c/LETTERS");
//   BrowserScenario s(tree);
//   s.host.Press("Down").Type("v");
//   EXPECT_EQ(s.RunLoop(), CharKey('V'));
//   EXPECT_EQ(s.SlotName(6, 1), "README");
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "browser/browser.h"
#include "browser/list_cells.h"
#include "platform/dos/dos.h"
#include "platform/pc/headless_host.h"
#include "platform/pc/pc.h"
#include "platform/pc/screen_text.h"
#include "screen/toolkit.h"
#include "record/run_state.h"
#include "record/settings_record.h"
#include "shell/key_table.h"
#include "support/temp_tree.h"

namespace corv::testing {

// The program's key table over the list alone: the list's own commands
// are carried out, and a command that reaches another subsystem is recorded
// by its key's name ("F2", "Alt-P"), as are the bottom bar's two fields.
struct RecordingCommands : ListCommands {
  explicit RecordingCommands(std::unique_ptr<Browser>& b) : browser(b) {}
  std::optional<Key> Run(Key key) override {
    const KeyCommand* command = FindKeyCommand(FileListKeys(), key);
    if (command == nullptr) {
      return std::nullopt;
    }
    if (const ToMainLoop* m = std::get_if<ToMainLoop>(&command->run)) {
      return m->key;
    }
    if (const OnList* f = std::get_if<OnList>(&command->run)) {
      (*f)(browser->list());
    } else {
      calls.emplace_back(command->name);
    }
    return std::nullopt;
  }
  void NextPmode() override { calls.push_back("NextPmode"); }
  void ToggleHeader() override { calls.push_back("ToggleHeader"); }

  std::unique_ptr<Browser>& browser;
  std::vector<std::string> calls;
};

class BrowserScenario {
 public:
  // The PC, DOS and browser over the tree, started in C:\ (or `startDir`
  // on it), with a full pass done unless told otherwise.
  explicit BrowserScenario(TempTree& tree, std::string_view startDir = {}, bool fullPass = true)
      : BrowserScenario(tree.Config({{'C', "c"}}), startDir, fullPass) {}
  BrowserScenario(DosConfig config, std::string_view startDir, bool fullPass) {
    pc = std::make_unique<Pc>(host);
    dos = std::make_unique<Dos>(std::move(config), host);
    tk = std::make_unique<Toolkit>(*pc, settings);
    tk->ResetMouse();
    tk->MouseFileArea();
    run.startDrive = dos->CurrentDrive();
    if (!startDir.empty()) {
      EXPECT_TRUE(dos->ChangeDirectory(startDir));
    }
    run.startDir = dos->CurrentDirectory().value_or("");
    run.todayDate = dos->GetDate();
    browser = std::make_unique<Browser>(*tk, *dos, run);
    if (fullPass) {
      browser->FullPass();
    }
  }

  // FileListLoop until it returns; nothing when the script ran out first.
  std::optional<Key> RunLoop() {
    try {
      return browser->FileListLoop(actions);
    } catch (const InputEnded&) {
      return std::nullopt;
    }
  }
  // The main loop's answer to a returned key that asked for a full pass.
  void FullPassIfAsked() {
    if (run.rescanRequested) {
      browser->FullPass();
    }
  }

  // ------------------------------------------------ the screen
  std::string Text(int row, int col, int length) const {
    return ScreenText(pc->screen, row, col, length);
  }
  std::string Bytes(int row, int col, int length) const {
    return ScreenBytes(pc->screen, row, col, length);
  }
  Attr AttrAt(int row, int col) const { return pc->screen.At(row, col).attr; }
  uint8_t CharAt(int row, int col) const { return pc->screen.At(row, col).ch; }
  // The name in a slot's cells, up to its first NUL or blank.
  std::string SlotName(int row, int col) const {
    std::string name;
    for (int i = 0; i < 12; ++i) {
      const uint8_t ch = CharAt(row, col + i);
      if (ch <= 0x20) {
        break;
      }
      name += static_cast<char>(ch);
    }
    return name;
  }
  uint8_t MarkOf(int row, int col) const { return CharAt(row, col + 12); }
  SlotPos Cursor() const { return SlotPos{tk->cursorRow, tk->cursorCol}; }
  // The names of the page, slot by slot down the columns.
  std::vector<std::string> PageNames() const {
    std::vector<std::string> names;
    for (int col = 1; col <= 66; col += 13) {
      for (int row = 5; row <= 22; ++row) {
        if (CharAt(row, col) > 0x20) {
          names.push_back(SlotName(row, col));
        }
      }
    }
    return names;
  }

  // ------------------------------------------------ DOS and the speaker
  std::string CurrentDir() const { return dos->CurrentDirectory().value_or("?"); }
  int ErrorBeeps() const {
    int n = 0;
    for (const ToneRecord& t : host.Tones()) {
      n += t.frequency == 392 ? 1 : 0;
    }
    return n;
  }
  // The names a search finds, in the order DOS returns them.
  std::vector<std::string> FindOrder(uint8_t attributes) {
    std::vector<std::string> names;
    for (auto r = dos->FindFirst("*.*", attributes); r; r = dos->FindNext()) {
      names.emplace_back(r->Name());
    }
    return names;
  }

  HeadlessHost host;
  SettingsRecord settings;
  std::unique_ptr<Pc> pc;
  std::unique_ptr<Dos> dos;
  std::unique_ptr<Toolkit> tk;
  RunState run;
  std::unique_ptr<Browser> browser;
  RecordingCommands actions{browser};
};

// A slot's screen cell from its list index on the page (0 to 107).
inline SlotPos SlotOfIndex(int index) { return SlotPos{5 + index % 18, 1 + 13 * (index / 18)}; }

}  // namespace corv::testing
