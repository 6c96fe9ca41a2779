// The print menu's requests, wired to the file screen, the margins menu,
// the page preview and the output device.
#pragma once

#include "print/screens/print_menu.h"

namespace corv {

class Program;

class ShellPrintMenuHooks : public PrintMenuHooks {
 public:
  explicit ShellPrintMenuHooks(Program& program) : p_(program) {}

  void StatusChanged() override;
  void MarginsChanged() override;
  void MarginsMenu() override;
  void PagePreview() override;
  void FormFeed() override;
  void ToggleLandscape() override;

 private:
  Program& p_;
};

// P: the print menu over the file list, for the entry under the cursor.
PrintChoice OpenPrintMenu(Program& p);

// Alt-P and the print menu's preview: the page counts of the file in the
// current-name buffer.
void RunPagePreview(Program& p);

}  // namespace corv
