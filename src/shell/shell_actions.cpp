// The file list's keys owned by other subsystems.
#include "shell/shell_actions.h"

#include "fileops/file_ops.h"
#include "settings/info_screen.h"
#include "settings/quick_toggles.h"
#include "shell/program.h"

namespace corv {

void ShellActions::InfoScreen() {
  corv::InfoScreen(p_.toolkit(), p_.run(), p_.dos(), InfoWait::ForKey);
}

void ShellActions::ToggleMouseButtons() { corv::ToggleMouseButtons(p_.toolkit()); }
void ShellActions::ToggleFilter() { corv::ToggleFilter(p_.toolkit()); }
void ShellActions::ToggleLineNumbers() { corv::ToggleLineNumbers(p_.toolkit()); }

void ShellActions::ToggleBoxGraphics() {
  uint8_t& flag = p_.settings().boxTranslate();
  flag = flag == 0 ? 1 : 0;
}

void ShellActions::NextPmode() {
  uint8_t& pmode = p_.settings().pmode();
  pmode = pmode >= 3 ? 0 : static_cast<uint8_t>(pmode + 1);
}

void ShellActions::DeleteUnderCursor() { corv::DeleteUnderCursor(p_.browser().list()); }

void ShellActions::ToggleHeader() {
  uint8_t& flag = p_.settings().headerOff();
  flag = flag == 0 ? 1 : 0;
}

}  // namespace corv
