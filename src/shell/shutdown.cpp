// The exit: the start drive and directory back, the screen cleared, the
// settings saved.
#include <filesystem>

#include "platform/dos/dos.h"
#include "platform/printing/printer_choices.h"
#include "platform/text/utf8_text.h"
#include "shell/bad_data_path.h"
#include "shell/config_file.h"
#include "shell/program.h"

namespace corv {
namespace {

constexpr Rect kExitClear{1, 7, 20, 79};
constexpr int kExitCursorRow = 3, kExitCursorCol = 7;

bool BackToStart(Program& p) {
  p.dos().SelectDrive(p.run().startDrive);
  return p.dos().ChangeDirectory("\\" + p.run().startDir).has_value();
}

}  // namespace

void Shutdown(Program& p) {
  if (p.shutdownDone_) {
    return;
  }
  p.shutdownDone_ = true;
  Toolkit& tk = p.toolkit();
  RunState& run = p.run();
  if (tk.mousePresent) {
    tk.ResetMouse();
    tk.HidePointer();
  }
  if (!BackToStart(p)) {
    tk.Beep(BeepKind::Error);
  }
  tk.ClearScreen();
  tk.SetWindow(kExitClear);
  tk.textAttr = 0x07;
  tk.ClearWindow();
  tk.MoveTo(kExitCursorRow, kExitCursorCol);
  tk.SetCursor();
  if (p.settings().clearOnExit() == 1) {
    tk.ClearScreen();
    tk.MoveTo(0, 0);
    tk.SetCursor();
  }
  tk.ShowTextCursor();
  // The message names the file that could not be saved.
  const std::string choicesPath = PrinterChoicesPathOf(run.configPath);
  const bool settingsSaved = SaveSettings(p.dos(), run.configPath, p.settings());
  p.settingsSaved_ = settingsSaved && SavePrinterChoices(p.dos(), choicesPath);
  if (!p.settingsSaved_) {
    tk.Beep(BeepKind::Error);
  }
  p.dos().CloseAll();
  BackToStart(p);
  p.pc().keyboard.SetShiftFlags(run.savedShiftFlags);
  if (!p.settingsSaved_) {
    // The file as the host names it (there is room for more than 8.3
    // names): the one that could not be saved.
    std::string shown = settingsSaved ? choicesPath : run.configPath;
    if (run.configHostPath.starts_with('/')) {
      const std::filesystem::path host(run.configHostPath);
      shown = Cp437ScreenTextOfUtf8(settingsSaved ? (host.parent_path() / kPrinterChoicesFile).string()
                                                  : host.string());
    }
    BadDataPathMessage(tk, shown);
  }
  tk.ShowTextCursor();
  tk.SetCursor();
}

}  // namespace corv
