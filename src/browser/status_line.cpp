// Row 0 of the file screen.
#include "browser/status_line.h"

#include "browser/list_layout.h"
#include "screen/screen_keeper.h"
#include "platform/dos/dos.h"
#include "screen/toolkit.h"
#include "record/run_state.h"
#include "platform/text/utf8_text.h"

namespace corv {
namespace {
constexpr size_t kDrivePrefix = 3;  // "C:\"
constexpr std::string_view kEllipsis = "...";
}  // namespace

void WriteProgramTitle(Toolkit& tk, const RunState& run) {
  ScreenKeeper keep(tk);
  tk.skipSpaces = false;  // its blanks are written: the frame does not show through
  WriteIn(tk, layout::kStatusRow, layout::kTitleCol, run.indicatorOff, layout::kProgramTitle);
}

// Drive 0 is A, so drive 2 gives "C:\". When the directory cannot be read, the drive's root alone
// is returned.
std::string CurrentPathText(Dos& dos) {
  std::string text(1, static_cast<char>('A' + dos.CurrentDrive()));
  text += ":\\";
  text += dos.CurrentDirectory().value_or("");
  return text;
}

std::string FitPath(std::string_view path, size_t width) {
  if (path.size() <= width) {
    return std::string(path);
  }
  // What stays in front: the drive and its root ("C:\"), or a host path's "/".
  const size_t prefix = path.size() > 2 && path[1] == ':' ? kDrivePrefix : path.starts_with('/') ? 1 : 0;
  // With no room for even one character of the tail, the dots are dropped and just the end of the
  // path is kept. The path is longer than `width` here, so the subtraction cannot wrap.
  if (width <= prefix + kEllipsis.size()) {
    return std::string(path.substr(path.size() - width));
  }
  // For example, "C:\WORK\LETTERS\1991" at width 16 leaves 16 - 3 - 3 = 10 for the tail and gives
  // "C:\...TTERS\1991".
  const size_t tail = width - prefix - kEllipsis.size();
  std::string text(path.substr(0, prefix));
  text += kEllipsis;
  text += path.substr(path.size() - tail);
  return text;
}

namespace {
// Both columns belong to the field, hence the + 1.
constexpr size_t kDirectoryWidth = layout::kDirectoryLastCol - layout::kDirectoryCol + 1;
}  // namespace

void DrawStatusLine(Toolkit& tk, Dos& dos, const RunState& run) {
  WriteProgramTitle(tk, run);
  ScreenKeeper keep(tk);
  WritePlain(tk, layout::kStatusRow, layout::kDirectoryCol, tk.settings().MARK(),
             FitPath(CurrentPathText(dos), kDirectoryWidth));
}

std::string ShownHostPath(const Dos& dos, std::string_view dosPath) {
  // The whole path is tried first; only if that finds nothing is it split into directory and name.
  if (const auto host = dos.HostPathOf(dosPath)) {
    return Cp437ScreenTextOfUtf8(host->string());
  }
  const size_t cut = dosPath.find_last_of("\\:");
  if (cut != std::string_view::npos) {
    // The separator stays with the directory: "C:\NEW.TXT" is looked up as "C:\", and "C:NEW.TXT"
    // as "C:".
    std::string directory(dosPath.substr(0, cut + 1));
    if (const auto host = dos.HostPathOf(directory)) {
      std::string shown = Cp437ScreenTextOfUtf8(host->string());
      // A host path such as "/" already ends in a slash and must not get a second one.
      if (!shown.ends_with('/')) {
        shown += '/';
      }
      return shown + std::string(dosPath.substr(cut + 1));
    }
  }
  return std::string(dosPath);
}

std::string ShownHostPath(const Dos& dos, std::string_view dosDirectory, std::string_view hostName) {
  const auto host = dos.HostPathOf(dosDirectory);
  if (!host) {
    // No drive reaches the directory, so its DOS text stands as given and only the host name is
    // converted for the screen.
    return std::string(dosDirectory) + "\\" + Cp437ScreenTextOfUtf8(hostName);
  }
  return Cp437ScreenTextOfUtf8((*host / std::string(hostName)).string());
}

bool StatusPathCovers(Dos& dos, int col) {
  // Fitted exactly as DrawStatusLine does it, so the answer matches what is on screen; a change to
  // one must be made to both.
  const size_t shown = FitPath(CurrentPathText(dos), kDirectoryWidth).size();
  // The column is compared first, so the difference is not negative when it is cast to an unsigned
  // type.
  return col >= layout::kDirectoryCol && static_cast<size_t>(col - layout::kDirectoryCol) < shown;
}

StatusNoteShown::StatusNoteShown(Toolkit& tk, RunState& run) : tk_(tk) {
  if (run.statusNote.empty()) {
    return;
  }
  ScreenKeeper keep(tk);
  const Rect field{layout::kStatusRow, layout::kDirectoryCol, layout::kStatusRow,
                   layout::kDirectoryLastCol};
  // The result is kept for the destructor, which must close a window only if this one opened; with
  // an empty note it stays false.
  opened_ = tk.OpenWindow(field, tk.settings().MARK());
  const size_t width = static_cast<size_t>(field.right - field.left + 1);
  // A note longer than the field is cut at its right end, unlike a path, which loses its middle.
  WritePlain(tk, field.top, field.left, tk.settings().MARK(), run.statusNote.substr(0, width));
  run.statusNote.clear();
}

StatusNoteShown::~StatusNoteShown() {
  if (opened_) {
    ScreenKeeper keep(tk_);
    // CloseWindow is not told which window to close, so one opened during this object's life
    // should be closed before it ends.
    tk_.CloseWindow();
  }
}

}  // namespace corv
