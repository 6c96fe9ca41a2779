// The file list's keys that other subsystems carry out, wired to them, and
// what the settings screens ask of the rest of the program.
#pragma once

#include "browser/file_list_actions.h"
#include "settings/settings_hooks.h"

namespace corv {

class Program;
class ShellActions;

class ShellSettingsHooks : public SettingsHooks {
 public:
  ShellSettingsHooks(Program& program, ShellActions& actions) : p_(program), actions_(actions) {}

  void DrawBottomBar() override;
  void DrawListFrame() override;
  void MarginsMenu() override;
  void MakeDirectory() override;

 private:
  Program& p_;
  ShellActions& actions_;
};

class ShellActions : public FileListActions {
 public:
  explicit ShellActions(Program& program);

  void PrinterList() override;
  void InfoScreen() override;
  void KeyListScreen(KeyList which) override;
  void ToggleMouseButtons() override;
  void ToggleFilter() override;
  void ToggleLineNumbers() override;
  void ToggleBoxGraphics() override;
  void ColourEditor() override;
  void NextPmode() override;
  void ToggleHeader() override;

  // What the settings and help screens work with, for the Set and Help
  // pull-downs too.
  SettingsContext& settingsContext() { return settingsContext_; }

 private:
  Program& p_;
  ShellSettingsHooks settingsHooks_;
  SettingsMemory settingsMemory_;
  SettingsContext settingsContext_;
};

}  // namespace corv
