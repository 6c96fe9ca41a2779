// The file list's keys owned by other subsystems.
#include "shell/shell_actions.h"

#include "browser/drives_and_dirs.h"
#include "browser/list_cells.h"
#include "browser/list_layout.h"
#include "fileops/file_ops.h"
#include "print/inspection_screen.h"
#include "print/print_modes.h"
#include "settings/colour_editor.h"
#include "settings/help_screens.h"
#include "settings/info_screen.h"
#include "settings/margins_menu.h"
#include "settings/printer_list.h"
#include "settings/printers_screen.h"
#include "settings/quick_toggles.h"
#include "shell/print_menu_hooks.h"
#include "shell/program.h"
#include "viewer/viewer.h"

namespace corv {

void ShellSettingsHooks::DrawBottomBar() { p_.browser().list().DrawBottomBar(); }
void ShellSettingsHooks::DrawListFrame() { p_.browser().list().DrawListFrame(); }
void ShellSettingsHooks::MakeDirectory() { corv::MakeDirectory(p_.browser().context()); }

ShellActions::ShellActions(Program& program)
    : p_(program),
      settingsHooks_(program),
      settingsContext_{program.toolkit(), program.run(), program.dos(), settingsHooks_,
                       settingsMemory_} {}

void ShellActions::MarginsMenu() { corv::MarginsMenu(p_.toolkit()); }

void ShellActions::PrinterList() { corv::PrinterList(p_.toolkit()); }

void ShellActions::InspectFile() {
  ReadSlotName(p_.toolkit(), p_.run());
  corv::InspectFile(p_.toolkit(), p_.dos(), p_.run().CurrentName(), p_.inspection(),
                    InspectWait::ForKey);
}

void ShellActions::InfoScreen() {
  corv::InfoScreen(p_.toolkit(), p_.run(), p_.dos(), InfoWait::ForKey);
}

void ShellActions::KeyListScreen(KeyList which) { corv::KeyListScreen(p_.toolkit(), which); }

void ShellActions::ToggleMouseButtons() { corv::ToggleMouseButtons(p_.toolkit()); }
void ShellActions::ToggleFilter() { corv::ToggleFilter(p_.toolkit()); }

void ShellActions::SetMouseScrollSpeed() { corv::SetMouseScrollSpeed(p_.toolkit()); }
void ShellActions::ToggleLineNumbers() {
  corv::ToggleLineNumbers(p_.toolkit(), [this] {
    p_.browser().list().DrawIndicator(layout::Indicator::LineNumbers);
  });
}

void ShellActions::ToggleBoxGraphics() {
  uint8_t& flag = p_.settings().boxTranslate();
  flag = flag == 0 ? 1 : 0;
}

void ShellActions::ColourEditor() { corv::ColourEditor(p_.toolkit(), settingsMemory_); }

void ShellActions::DeleteUnderCursor() { corv::DeleteUnderCursor(p_.browser().list()); }

void ShellActions::NextPmode() { corv::NextPmode(p_.settings()); }

void ShellActions::ToggleHeader() { corv::ToggleHeader(p_.settings()); }

// The preview counts the file under the cursor.
void ShellActions::PagePreview() {
  ReadSlotName(p_.toolkit(), p_.run());
  RunPagePreview(p_);
}

void ShellActions::PrintersScreen() { corv::PrintersScreen(settingsContext_); }
void ShellActions::JobsScreen() { corv::JobsScreen(settingsContext_); }

}  // namespace corv
