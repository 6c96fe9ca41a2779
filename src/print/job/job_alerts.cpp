// The print job's alerts.
#include "print/job/job_alerts.h"

#include "screen/framed_box.h"
#include "screen/screen_keeper.h"

namespace corv {
namespace {

constexpr Rect kAlertBox{1, 1, 3, 78};
constexpr Attr kAlertColour = 0x40;
constexpr int kAlertRow = 2, kAlertCol = 2;
constexpr std::string_view kNotReady = " Printer not ready. Press a key";
constexpr std::string_view kFileNotFound = "File not found!  Press a key";
// The reason after it: two blanks and its parentheses, "..." where cut.
constexpr size_t kReasonFrame = 4;
constexpr std::string_view kCut = "...";

}  // namespace

void JobAlert(Toolkit& tk, std::string_view line, std::string_view below) {
  ScreenKeeper keep(tk);
  const FramedBox framed(tk, kAlertBox, kAlertColour);
  WritePlain(tk, kAlertRow, kAlertCol, kAlertColour, line);
  WritePlain(tk, kAlertRow + 1, kAlertCol, kAlertColour, below);
  tk.Beep(BeepKind::Error);
  tk.WaitKeyOrClick();
}

std::string NotReadyLine(std::string_view reason) {
  std::string line(kNotReady);
  if (reason.empty()) {
    return line;
  }
  // The reason follows on the same row, cut to the window.
  const size_t room = static_cast<size_t>(kAlertBox.right - kAlertCol) - line.size() - kReasonFrame;
  line += "  (";
  if (reason.size() > room) {
    line += reason.substr(0, room - kCut.size());
    line += kCut;
  } else {
    line += reason;
  }
  line += ')';
  return line;
}

void PrinterNotReadyMessage(Toolkit& tk, std::string_view reason) {
  JobAlert(tk, NotReadyLine(reason));
}

void FileNotFoundMessage(Toolkit& tk, std::string_view name) { JobAlert(tk, name, kFileNotFound); }

}  // namespace corv
