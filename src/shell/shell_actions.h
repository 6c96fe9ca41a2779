// The file list's keys that other subsystems carry out, wired to them.
#pragma once

#include "browser/file_list_actions.h"

namespace corv {

class Program;

class ShellActions : public FileListActions {
 public:
  explicit ShellActions(Program& program) : p_(program) {}

  void MarginsMenu() override;
  void InspectFile() override;
  void InfoScreen() override;
  void ToggleMouseButtons() override;
  void ToggleFilter() override;
  void ToggleLineNumbers() override;
  void ToggleBoxGraphics() override;
  void NextPmode() override;
  void ToggleHeader() override;
  void PagePreview() override;

 private:
  Program& p_;
};

}  // namespace corv
