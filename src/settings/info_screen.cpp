// The information screen.
#include "settings/info_screen.h"

#include <string>

#include "browser/status_line.h"
#include "platform/text/utf8_text.h"
#include "screen/number_format.h"
#include "screen/screen_keeper.h"

namespace corv {
namespace {

// Draws one boxed page of facts about the run and closes it again. InfoScreen writes the fixed
// labels first and then puts each value into the blanks left for it, so a label's wording and its
// value's column must change together. The values come from the RunState, the Dos object and the
// settings record; the path helpers pick a spelling and cut it to the box. The call also has a
// lasting effect: it sets `colourVga` in the RunState, even when it does not wait for a key.
constexpr Rect kInfoBox{7, 7, 18, 73};
constexpr int kTextCol = 9;
constexpr std::string_view kVersionBanner =
    "\xB0\xB1\xB2\xDB Version 6.91 \xDB\xB2\xB1\xB0";

struct InfoText {
  int row, col;
  std::string_view text;
};
// The count's label starts at column 9, so "ranned" ends at column 24 and "times" begins at 32;
// the five-digit count at 26 to 30 keeps a blank on each side.
constexpr InfoText kTexts[] = {
    {8, kTextCol, "I N F O"},
    {10, kTextCol, "MOUSE:         DOS VERSION:             VIDEO CARD:"},
    {12, kTextCol, "Trashcan Path:"},
    {14, kTextCol, "Your *.CFG files are located in the following path."},
    {17, kTextCol, "Corvantis ranned       times"},
    {17, 57, "Printer ID:"},
};

// Where the values stand.
constexpr int kValueRow = 10, kMouseCol = 17, kDosMajorCol = 36, kDosPointCol = 38,
              kDosMinorCol = 39, kAdapterCol = 61;
constexpr int kScreenKindRow = 11;
constexpr int kTrashRow = 12, kTrashCol = 25;
constexpr int kConfigDirRow = 15;
constexpr int kRunRow = 17, kRunCountCol = 26, kPrinterIdCol = 70;
// A path stops at the box's right frame: a longer one is cut to fit.
constexpr int kLastInsideCol = kInfoBox.right - 1;
// Counts both ends: the last inside column is 72, so a path at column 25 has 72 - 25 + 1 = 48
// columns.
constexpr size_t RoomFrom(int col) { return static_cast<size_t>(kLastInsideCol - col + 1); }

// The host's spelling of a path (an absolute host path) where the run
// has it, as the screen shows it; else its DOS form.
std::string HostOrDos(const std::string& hostPath, const std::string& dosPath) {
  // Only the host spelling is converted from UTF-8; an empty or relative host path falls through
  // to the DOS form.
  return hostPath.starts_with('/') ? Cp437ScreenTextOfUtf8(hostPath) : dosPath;
}

// Keeps the closing separator, so "C:\CFG\A.CFG" gives "C:\CFG\" and "/a" gives "/". The result
// points into the caller's text and must not outlive it.
std::string_view DirectoryPart(std::string_view path) {
  const auto cut = path.find_last_of("\\/");
  return cut == std::string_view::npos ? path : path.substr(0, cut + 1);
}

}  // namespace

std::string_view AdapterName(AdapterCode code) {
  switch (code) {
    case AdapterCode::Vga: return "VGA";
    case AdapterCode::Ega: return "EGA";
    case AdapterCode::Cga: return "CGA";
    case AdapterCode::Hgc: return "HGC";
    case AdapterCode::Mda: return "MDA";
    case AdapterCode::HgcPlus: return "HGCPlus";
    case AdapterCode::InColor: return "InColor";
    case AdapterCode::Mcga: return "MCGA";
    case AdapterCode::None: break;
  }
  // Reached for None and for any value outside the enum.
  return "UNKNOWN";
}

void InfoScreen(Toolkit& tk, RunState& run, const Dos& dos, InfoWait wait) {
  ScreenKeeper keep(tk);
  const SettingsRecord& s = tk.settings();
  // Without a window nothing is drawn and `colourVga` keeps its earlier value.
  if (!tk.OpenWindow(kInfoBox, s.HIGHLITE())) {
    return;
  }
  tk.DrawFrame();
  tk.WriteAt(kInfoBox.top, kTextCol, kVersionBanner);
  for (const auto& t : kTexts) {
    tk.WriteAt(t.row, t.col, t.text);
  }
  const DosVersion version = dos.Version();
  tk.WriteAt(kValueRow, kMouseCol, run.mouseFoundAtStart ? "yes" : "no");
  tk.WriteAt(kValueRow, kDosMajorCol, DecimalField(version.major, Places{2, true}));
  tk.WriteAt(kValueRow, kDosPointCol, ".");
  tk.WriteAt(kValueRow, kDosMinorCol, DecimalField(version.minor, Places{2, false}));
  tk.WriteAt(kValueRow, kAdapterCol, AdapterName(run.adapterCode));
  // B800 is the segment of colour text memory, so a VGA running a monochrome text screen reads
  // "VGA" above "Mono" and does not count as `colourVga`.
  const bool colourText = tk.videoSegment == 0xB800;
  tk.WriteAt(kScreenKindRow, kAdapterCol, colourText ? "Color" : "Mono");
  // Paths are written as they are, never read as mark-up.
  WritePlain(tk, kTrashRow, kTrashCol, s.HIGHLITE(),
             FitPath(HostOrDos(run.trashcanHostPath, run.trashcanPath), RoomFrom(kTrashCol)));
  // The string from HostOrDos is a temporary that lives to the end of this statement, which keeps
  // DirectoryPart's view valid while it is written.
  WritePlain(tk, kConfigDirRow, kTextCol, s.HIGHLITE(),
             FitPath(DirectoryPart(HostOrDos(run.configHostPath, run.configPath)), RoomFrom(kTextCol)));
  tk.WriteAt(kRunRow, kRunCountCol, DecimalField(s.runCount(), Places{5, true}));
  const char id = static_cast<char>(s.printerId());
  tk.WriteAt(kRunRow, kPrinterIdCol, std::string_view(&id, 1));
  run.colourVga = run.adapterCode == AdapterCode::Vga && colourText;
  if (wait == InfoWait::ForKey) {
    tk.WaitKeyOrClick();
  }
  tk.CloseWindow();
  tk.HideTextCursor();
}

}  // namespace corv
