// The bad configuration path message.
#include "shell/bad_data_path.h"

#include "browser/status_line.h"
#include "screen/framed_box.h"
#include "screen/screen_keeper.h"

namespace corv {
namespace {

constexpr Rect kMessageBox{7, 7, 18, 73};
constexpr int kTextRow = 8, kTextCol = 9, kPathRow = 14;
// The box's inner width from the text column; a longer path is cut to fit.
constexpr size_t kPathRoom = 64;
constexpr std::string_view kLines[] = {
    "Your SET CORVDATA=  statement is not set up correctly!",
    "Please read Q64.DOC file or the READ.ME file included,",
    "for easy instructions.",
    "Else your disk may be write-protected!",
    "",
    "Corvantis could not find the following path.",
    "",
    "",
    "",
    "Press a key.",
};

}  // namespace

void BadDataPathMessage(Toolkit& tk, std::string_view configPath) {
  ScreenKeeper keep(tk);
  tk.FlushKeys();
  const SettingsRecord& s = tk.settings();
  const FramedBox framed(tk, kMessageBox, s.NORMAL(), s.HIGHLITE());
  tk.textAttr = s.NORMAL();
  int row = kTextRow;
  for (std::string_view line : kLines) {
    tk.WriteAt(row++, kTextCol, line);
  }
  // The path is written as it is, never read as mark-up.
  WritePlain(tk, kPathRow, kTextCol, s.NORMAL(), FitPath(configPath, kPathRoom));
  tk.WaitKeyOrClick();
}

}  // namespace corv
