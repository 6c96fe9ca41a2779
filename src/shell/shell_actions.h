// The file list's commands, carried out from the key table (key_table.h),
// and what the settings screens ask of the file screen.
#pragma once

#include "browser/list_commands.h"
#include "settings/settings_hooks.h"

namespace corv {

class Program;

class ShellSettingsHooks : public SettingsHooks {
 public:
  explicit ShellSettingsHooks(Program& program) : p_(program) {}

  void DrawBottomBar() override;
  void DrawListFrame() override;
  void DrawMarginsField() override;
  void MakeDirectory() override;

 private:
  Program& p_;
};

class ShellActions : public ListCommands {
 public:
  explicit ShellActions(Program& program);

  std::optional<Key> Run(Key key) override;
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
