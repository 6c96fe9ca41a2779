// Start-up: the machine state, the settings, the title screen.
#include <string>

#include "platform/dos/dos.h"
#include "print/job/printer_device.h"
#include "settings/info_screen.h"
#include "settings/mouse_pointer.h"
#include "shell/config_file.h"
#include "shell/program.h"
#include "shell/title_screen.h"

namespace corv {
namespace {

// Where the mouse pointer starts on the file list.
constexpr int kPointerStartRow = 5, kPointerStartCol = 13;

// The colours a first run on a colour VGA starts with.
void ApplyColourVgaColours(SettingsRecord& s) {
  s.NORMAL() = 0x70;
  s.HIGHLITE() = 0xB1;
  s.MARK() = 0xA0;
  s.CURSOR() = 0x0A;
  s.TODAY() = 0x71;
}

// A colour terminal is taken for a colour VGA; a monochrome one for the
// monochrome adapter.
void DetectAdapter(Program& p) {
  const bool colour = p.toolkit().videoSegment == 0xB800;
  p.run().adapterCode = colour ? AdapterCode::Vga : AdapterCode::Mda;
  p.settings().adapterDigit() = colour ? '7' : '0';
}

}  // namespace

void Startup(Program& p) {
  Toolkit& tk = p.toolkit();
  Dos& dos = p.dos();
  RunState& run = p.run();
  SettingsRecord& s = p.settings();

  tk.DetectVideoSegment();
  DetectAdapter(p);
  tk.ResetMouse();
  run.mouseFoundAtStart = tk.mousePresent;
  run.savedShiftFlags = p.pc().keyboard.ShiftFlags();
  RebuildDeviceName(dos, s);
  run.startDir = dos.CurrentDirectory().value_or("");
  if (!p.startFile_.empty()) {
    const auto dosPath = dos.DosPathOf(p.startFile_);
    // "C:\LETTERS\ANN.TXT": the entry's name is the last part.
    run.startEntry = dosPath ? dosPath->substr(dosPath->rfind('\\') + 1) : std::string();
  }

  const auto configDir = dos.DosPathOf(p.configDirectory());
  run.configPath = BuildConfigPath(configDir.value_or(""), tk.videoSegment == 0xB800);
  run.trashcanPath = dos.TrashCanPath().value_or("");
  run.configHostPath = (p.configDirectory() / ConfigFileName(tk.videoSegment == 0xB800)).string();
  run.trashcanHostPath = dos.TrashCanHostPath().string();

  tk.HideTextCursor();
  run.todayDate = dos.GetDate();
  tk.ClearScreen();
  run.startDrive = dos.CurrentDrive();
  dos.SelectDrive(run.startDrive);

  if (!LoadSettings(dos, run.configPath, s)) {
    // A first run says so, but not in a viewer started from the shell.
    if (!p.viewOnly_) {
      tk.Beep(BeepKind::Error);
      InfoScreen(tk, run, dos, InfoWait::No);
    }
    if (run.colourVga) {
      ApplyColourVgaColours(s);
    }
  }
  LoadPrinterChoices(dos, PrinterChoicesPathOf(run.configPath));
  dos.CloseAll();
  ApplyMousePointer(tk);
  if (s.sortMode() > 2) {
    s.sortMode() = 0;
  }
  s.sortModeText() = s.sortMode();

  dos.SelectDrive(run.startDrive);
  (void)dos.ChangeDirectory("\\" + run.startDir);

  if (s.titlePause() != 0 && !p.viewOnly_) {
    TitleScreen(tk);
  }
  tk.MouseFileArea();
  tk.MovePointerTo(kPointerStartRow, kPointerStartCol);
  tk.ShowPointer();
}

}  // namespace corv
