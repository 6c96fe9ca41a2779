// The Print pull-down: its items, the mode labels, the switches and the
// mouse areas, over the shared pull-down behaviour.
#include "print/screens/print_menu.h"

#include <array>
#include <string>
#include <string_view>

#include "print/job/printer_device.h"
#include "print/screens/print_modes.h"
#include "screen/markup.h"
#include "screen/pull_down.h"
#include "screen/screen_keeper.h"

namespace corv {
namespace {

// ------------------------------------------------------------ the layout
constexpr Rect kMenuBox{4, 23, 23, 64};
constexpr int kTextCol = 25;

// The numbers are positions in kItems: kRedirect is 0 for its first entry and kAbort is 8 for its
// ninth. Both lists have to change together, or a chosen row would run another row's action.
enum Item : int { kRedirect, kPrint, kHeader, kPmode, kPreview, kFormFeed, kBoxGraphics, kMargins, kAbort };
// Shared by the item table and Draw, which writes the digits over this item's text; moving the row
// here moves both.
constexpr int kPmodeRow = 12;
constexpr PullDownItem kItems[] = {
    {6, "  [^R]edirect to file"_hot, "R"},
    {8, "  [^P]rint "_hot, "P"},
    {10, "  [^H]eader toggle "_hot, "H"},
    {kPmodeRow, "  [ 0] [ 1] [ 2] [ 3]    Changes Pmode", ""},
    {14, "  [Alt-P] Preview # of Printed Pages", ""},
    {16, "  [^F]ormfeed "_hot, "F"},
    {18, "  [^B]ox"_hot, "B"},
    {20, "  [^M]argins"_hot, "M"},
    {22, "  [Esc]     Abort", "", PullDownItem::Role::Abort},
};

// The bar starts on Print rather than on the first item, and the pointer's place, row 8 and column
// 24, is that item's row at the bar's left end.
constexpr PullDownSpec kPrintMenu{
    .number = menu::kPrint,
    .box = kMenuBox,
    // The box opens into the bar under "Print".
    .opening = BoxOpening{23, 0xBA, 31, 0xC8},
    .textCol = kTextCol,
    .texts = {},
    .items = kItems,
    .barLeft = 24,
    .barRight = 64,
    .mouseArea = Rect{5, 23, 22, 64},
    .firstItem = kPrint,
    .putPointerBack = true,
    .pointerRow = 8,
    .pointerCol = 24,
};

// The device name on the top frame line; a typed name this long shows as
// "Spec".
constexpr int kDeviceRow = 4, kDeviceCol = 25;
// A typed name of 34 characters is still shown in full, from column 25 to 58; one of 35 becomes
// "Spec".
constexpr size_t kLongDeviceName = 35;
constexpr uint8_t kTypedDevice = 2;
// After a printer port's name when the print service behind it did not
// answer as the menu opened.
constexpr std::string_view kNotReady = " (not ready)";

// Row 5: the mode labels, each in HIGHLITE while its mode is on, and where
// a click switches it.
constexpr int kModeRow = 5;
// The cells between the box's side borders in columns 23 and 64, so clearing the labels leaves the
// frame whole.
constexpr Rect kModeRowCells{kModeRow, 24, kModeRow, 63};
enum class Mode : uint8_t { Pica, Nlq, Compress, Special, Landscape };
struct ModeLabel {
  Mode mode;
  int col;  // the label starts here
  int firstClickCol, lastClickCol;
  std::string_view text;
};
constexpr std::array<ModeLabel, 5> kModeLabels{{
    {Mode::Pica, 25, 25, 28, "pic^A"_hot},
    {Mode::Nlq, 36, 36, 38, "^Nlq"_hot},
    {Mode::Compress, 42, 42, 48, "^Compress"_hot},
    {Mode::Special, 52, 52, 58, "^Special"_hot},
    {Mode::Landscape, 60, 60, 64, "^Land"_hot},
}};

constexpr int kHeaderStateRow = 10, kHeaderStateCol = 54;
// Both texts fill five cells, so the new state covers the old one completely when Draw runs again.
// The box texts (25 cells each) and the filter texts (10 each) are padded for the same reason.
constexpr std::string_view kHeaderOn = " ON  ", kHeaderOff = " OFF ";
constexpr int kBoxStateRow = 18, kBoxStateCol = 34;
constexpr std::string_view kUserBox = "User Defined Box Graphics", kIbmBox = "IBM Box Graphics         ";
constexpr int kFilterRow = 23, kFilterCol = 53;
constexpr std::string_view kFilterOn = "Filter ON ", kFilterOff = "Filter OFF";

// The Pmode digits' two cells on their row.
constexpr std::array<int, 4> kPmodeDigitCols{28, 33, 38, 43};

// ------------------------------------------------------------ the menu
class PrintMenuScreen : public PullDownHooks {
 public:
  // The settings are held by reference, so each switch changes the record at once; leaving the
  // menu with Esc does not take it back.
  PrintMenuScreen(Toolkit& tk, PrintMenuHooks& hooks, bool deviceSilent)
      : tk_(tk), s_(tk.settings()), hooks_(hooks), deviceSilent_(deviceSilent) {}

  // Repaints what depends on the settings over the fixed item texts. The handlers below only
  // change settings and answer Redraw, so a new state on the menu has to be drawn here to be seen.
  void Draw(PullDown& menu) override {
    ScreenKeeper keep(tk_);
    // The positions used below are counted from the screen's corner, not from the menu box.
    tk_.SetWindow(Rect{0, 0, kScreenRows - 1, kScreenCols - 1});
    const Attr normal = s_.NORMAL(), colour = tk_.menuColour;
    const std::string device = CurrentDeviceName(s_);
    WritePlain(tk_, kDeviceRow, kDeviceCol, normal,
               s_.deviceSelect() == kTypedDevice && device.size() >= kLongDeviceName ? "Spec"
               : deviceSilent_ ? device + std::string(kNotReady)
                               : device);
    DrawModeLabels();
    WriteIn(tk_, kHeaderStateRow, kHeaderStateCol, colour,
            s_.headerOff() == 0 ? kHeaderOn : kHeaderOff);
    WriteIn(tk_, kBoxStateRow, kBoxStateCol, colour, s_.boxTranslate() == 1 ? kUserBox : kIbmBox);
    WriteIn(tk_, kFilterRow, kFilterCol, normal, s_.filterOn() == 1 ? kFilterOn : kFilterOff);
    const bool barOnPmode = menu.BarItem() == kPmode;
    for (int digit = 0; digit < 4; ++digit) {
      // The current mode's digit keeps NORMAL even under the bar, so it stands out there too. With
      // pmode 2 and the bar on this row, 2 is in NORMAL and 0, 1 and 3 are in HIGHLITE; with the
      // bar elsewhere those three take the menu colour.
      const Attr attr = digit == s_.pmode() ? normal : barOnPmode ? s_.HIGHLITE() : colour;
      const char cells[] = {' ', static_cast<char>('0' + digit)};
      WritePlain(tk_, kPmodeRow, kPmodeDigitCols[digit], attr, std::string_view(cells, 2));
    }
  }

  HookReply OnKey(PullDown& /*menu*/, Key key) override {
    // A key without a character is told apart by its scan code, and each case returns, so the code
    // after this block sees only real characters.
    if (key.ch == 0) {
      switch (key.scan) {
        case AltKey('P').scan: return Preview();
        case scan::kF2: return Margins();
        default: return HookReply::NotMine();
      }
    }
    const uint8_t letter = UpperCase(key.ch);
    // A digit sets its mode directly, whatever item the bar is on, while choosing the Pmode item
    // steps to the next mode.
    if (letter >= '0' && letter <= '3') {
      s_.pmode() = static_cast<uint8_t>(letter - '0');
      hooks_.StatusChanged();
      return HookReply::Redraw();
    }
    // Only the mode labels' letters are taken here. The item letters, such as H or B, get NotMine
    // and are left to the pull-down, which knows them from kItems.
    switch (letter) {
      case 'A': return SwitchMode(Mode::Pica);
      case 'N': return SwitchMode(Mode::Nlq);
      case 'C': return SwitchMode(Mode::Compress);
      case 'S': return SwitchMode(Mode::Special);
      case 'L': return SwitchMode(Mode::Landscape);
      default: return HookReply::NotMine();
    }
  }

  HookReply OnClick(PullDown& /*menu*/, int row, int col) override {
    if (row != kModeRow) {
      return HookReply::NotMine();
    }
    // Both end columns belong to a label; a click in a gap, such as column 30 between the first
    // two, matches none and gets NotMine.
    for (const ModeLabel& label : kModeLabels) {
      if (col >= label.firstClickCol && col <= label.lastClickCol) {
        return SwitchMode(label.mode);
      }
    }
    return HookReply::NotMine();
  }

  HookReply OnChoose(PullDown& /*menu*/, int item, ChosenBy /*by*/) override {
    switch (item) {
      case kHeader:
        ToggleHeader(s_);
        hooks_.StatusChanged();
        return HookReply::Redraw();
      case kPmode:
        // Steps 0, 1, 2, 3 and back to 0; a stored value above 3 also goes to 0 instead of growing
        // further.
        s_.pmode() = s_.pmode() >= 3 ? 0 : static_cast<uint8_t>(s_.pmode() + 1);
        hooks_.StatusChanged();
        return HookReply::Redraw();
      case kPreview: return Preview();
      case kFormFeed:
        hooks_.FormFeed();
        return HookReply::Redraw();
      case kBoxGraphics:
        s_.boxTranslate() = Flipped(s_.boxTranslate());
        hooks_.StatusChanged();
        return HookReply::Redraw();
      case kMargins: return Margins();
      default: return HookReply::NotMine();  // Redirect, Print, Abort close the menu
    }
  }

 private:
  bool LandscapeAvailable() const { return s_.landscapeAvailable() == 1; }

  // A mode counts as on only when its field is exactly 1; other nonzero values show as off.
  bool ModeOn(Mode m) const {
    switch (m) {
      case Mode::Pica: return s_.picaOn() == 1;
      case Mode::Nlq: return s_.nlqOn() == 1;
      case Mode::Compress: return s_.compressOn() == 1;
      case Mode::Special: return s_.specialOn() == 1;
      case Mode::Landscape: return s_.landscapeOn() == 1;
    }
    return false;
  }

  void DrawModeLabels() {
    // Clearing the whole row first also removes a Landscape label that is no longer to be shown,
    // since the loop just skips it.
    ClearArea(tk_, kModeRowCells, s_.NORMAL());
    tk_.SetWindow(Rect{0, 0, kScreenRows - 1, kScreenCols - 1});
    for (const ModeLabel& label : kModeLabels) {
      if (label.mode == Mode::Landscape && !LandscapeAvailable()) {
        continue;
      }
      WriteIn(tk_, kModeRow, label.col, ModeOn(label.mode) ? s_.HIGHLITE() : s_.NORMAL(),
              label.text);
    }
  }

  HookReply SwitchMode(Mode m) {
    switch (m) {
      case Mode::Pica: TogglePica(s_); break;
      case Mode::Nlq: ToggleNlq(s_); break;
      // Compressed print has margins of its own in the settings, so this switch also reports a
      // margin change.
      case Mode::Compress:
        ToggleCompress(s_);
        hooks_.MarginsChanged();
        break;
      case Mode::Special: ToggleSpecial(s_); break;
      case Mode::Landscape:
        // Hiding the label does not stop the L key or a click on its columns from getting here, so
        // the mode is refused again; Stay is answered because nothing has changed.
        if (!LandscapeAvailable()) {
          return HookReply::Stay();
        }
        hooks_.ToggleLandscape();
        break;
    }
    return HookReply::Redraw();
  }

  // The preview and the margins menu run with mouse limits of their own.
  HookReply Preview() {
    hooks_.PagePreview();
    return HookReply::Redraw();
  }
  HookReply Margins() {
    hooks_.MarginsMenu();
    // Reported after each visit to the margins menu, whether or not a value was changed there.
    hooks_.MarginsChanged();
    return HookReply::Redraw();
  }

  Toolkit& tk_;
  SettingsRecord& s_;
  PrintMenuHooks& hooks_;
  bool deviceSilent_;
};

}  // namespace

PrintChoice PrintMenu(Toolkit& tk, Dos& dos, PrintJobState& job, PrintMenuHooks& hooks) {
  RebuildDeviceName(dos, tk.settings());
  // The cycle opened the current device last: a printer port whose print
  // service did not answer is marked.
  const bool silent = tk.settings().deviceSelect() != kTypedDevice &&
                      dos.LastPrinterTrouble().kind == PrinterTrouble::Kind::NoScheduler;
  // Clears a failure left by an earlier job; EndPrintJob would otherwise hold back the End code of
  // the next one.
  job.printerStatus = kPrinterOk;
  PrintMenuScreen screen(tk, hooks, silent);
  // The pull-down is given a pointer to the screen, so the screen is declared first and outlives
  // it.
  PullDown menu(tk, kPrintMenu, &screen);
  const PullDownResult result = menu.Run();
  switch (result.exit) {
    case MenuExit::Chosen:
      // A chosen item other than Redirect is taken as Print. An item added to the menu therefore
      // needs its own case in OnChoose, or choosing it could start a print job.
      return result.item == kRedirect ? PrintChoice::Redirect : PrintChoice::Print;
    case MenuExit::Left: return PrintChoice::Left;
    case MenuExit::Right: return PrintChoice::Right;
    // Any exit besides a choice or a move left or right asks nothing of the caller.
    default: return PrintChoice::Nothing;
  }
}

}  // namespace corv
