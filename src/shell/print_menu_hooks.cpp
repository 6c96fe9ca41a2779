// The print menu in the program.
#include "shell/print_menu_hooks.h"

#include "browser/list_cells.h"
#include "print/job/printer_device.h"
#include "print/job/page_preview.h"
#include "settings/margins_menu.h"
#include "shell/program.h"

namespace corv {

// Carries out the print menu's requests on the program: some redraw fields of the file list, the
// others open a screen or act on the printer or the settings. OpenPrintMenu keeps the hooks on its
// own stack, so they last only while the menu runs.
void ShellPrintMenuHooks::StatusChanged() { p_.browser().list().DrawStatusFields(); }
void ShellPrintMenuHooks::MarginsChanged() { p_.browser().list().DrawMarginsField(); }
// The corv:: is needed: unqualified, the name would find this member, which takes no argument.
void ShellPrintMenuHooks::MarginsMenu() { corv::MarginsMenu(p_.toolkit()); }
void ShellPrintMenuHooks::PagePreview() { RunPagePreview(p_); }
void ShellPrintMenuHooks::FormFeed() { FormFeedCommand(p_.toolkit(), p_.dos()); }
void ShellPrintMenuHooks::ToggleLandscape() { corv::ToggleLandscape(p_.settings()); }

PrintChoice OpenPrintMenu(Program& p) {
  ReadSlotName(p.toolkit(), p.run());
  ShellPrintMenuHooks hooks(p);
  return PrintMenu(p.toolkit(), p.dos(), p.printJob(), hooks);
}

}  // namespace corv

namespace corv {

void RunPagePreview(Program& p) {
  JobFileList none;  // the preview counts the current name only
  PrintContext ctx{p.toolkit(), p.dos(), p.run(), p.printJob(), none};
  PagePreview(ctx);
}

}  // namespace corv
