// The print job's alerts.
#include "print/job/job_alerts.h"

#include "screen/screen_keeper.h"

namespace corv {
namespace {

constexpr Rect kAlertBox{1, 1, 3, 78};
constexpr Attr kAlertColour = 0x40;
constexpr int kAlertRow = 2, kAlertCol = 2;
constexpr std::string_view kNotReady = " Printer not ready. Press a key";
constexpr std::string_view kFileNotFound = "File not found!  Press a key";

}  // namespace

void JobAlert(Toolkit& tk, std::string_view line, std::string_view below) {
  ScreenKeeper keep(tk);
  const bool opened = tk.OpenWindow(kAlertBox, kAlertColour);
  tk.DrawFrame();
  WritePlain(tk, kAlertRow, kAlertCol, kAlertColour, line);
  WritePlain(tk, kAlertRow + 1, kAlertCol, kAlertColour, below);
  tk.Beep(BeepKind::Error);
  tk.WaitKeyOrClick();
  if (opened) {
    tk.CloseWindow();
  }
}

void PrinterNotReadyMessage(Toolkit& tk) { JobAlert(tk, kNotReady); }

void FileNotFoundMessage(Toolkit& tk, std::string_view name) { JobAlert(tk, name, kFileNotFound); }

}  // namespace corv
