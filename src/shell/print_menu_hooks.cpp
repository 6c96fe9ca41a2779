// The print menu in the program.
#include "shell/print_menu_hooks.h"

#include "browser/list_cells.h"
#include "settings/margins_menu.h"
#include "shell/program.h"

namespace corv {

void ShellPrintMenuHooks::StatusChanged() { p_.browser().list().DrawStatusFields(); }
void ShellPrintMenuHooks::MarginsChanged() { p_.browser().list().DrawMarginsField(); }
void ShellPrintMenuHooks::MarginsMenu() { corv::MarginsMenu(p_.toolkit()); }
void ShellPrintMenuHooks::PagePreview() {}
void ShellPrintMenuHooks::FormFeed() {}
void ShellPrintMenuHooks::ToggleLandscape() {}

PrintChoice OpenPrintMenu(Program& p) {
  ReadSlotName(p.toolkit(), p.run());
  ShellPrintMenuHooks hooks(p);
  PrintJobState job;
  return PrintMenu(p.toolkit(), p.dos(), job, hooks);
}

}  // namespace corv
