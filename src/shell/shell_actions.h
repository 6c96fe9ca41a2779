// The file list's keys that other subsystems carry out, wired to them, and
// what the settings screens ask of the file screen.
#pragma once

#include "browser/file_list_actions.h"
#include "settings/settings_hooks.h"

namespace corv {

class Program;

class ShellSettingsHooks : public SettingsHooks {
 public:
  explicit ShellSettingsHooks(Program& program) : p_(program) {}

  void DrawBottomBar() override;
  void DrawListFrame() override;
  void MakeDirectory() override;

 private:
  Program& p_;
};

class ShellActions : public FileListActions {
 public:
  explicit ShellActions(Program& program);

  void MarginsMenu() override;
  void PrinterList() override;
  void InspectFile() override;
  void InfoScreen() override;
  void KeyListScreen(KeyList which) override;
  void ToggleMouseButtons() override;
  void ToggleFilter() override;
  void ToggleLineNumbers() override;
  void SetMouseScrollSpeed() override;
  void ToggleBoxGraphics() override;
  void ColourEditor() override;
  void DeleteUnderCursor() override;
  void NextPmode() override;
  void ToggleHeader() override;
  void PagePreview() override;
  void PrintersScreen() override;
  void JobsScreen() override;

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
