// The Help pull-down and the main help screen.
#include <array>
#include <string>
#include <string_view>

#include "screen/markup.h"
#include "screen/pull_down.h"
#include "screen/screen_keeper.h"
#include "settings/help_screens.h"
#include "settings/info_screen.h"
#include "settings/margins_menu.h"
#include "settings/printer_list.h"

namespace corv {
namespace {

// ------------------------------------------------------------ the help screen
constexpr Rect kWholeScreen{0, 0, kScreenRows - 1, kScreenCols - 1};
constexpr int kTextCol = 2;
constexpr uint8_t kRunChar = 0xCD, kArrowChar = 0x10;

struct HelpLine {
  int row;
  std::string_view key;
  int runLength;            // how many 0xCD lead to the arrow; -1: a plain line
  std::string_view meaning;
};
// Key and run together fill nine cells in every line that has an arrow, such as "[ H]" with 5 or
// "[Alt-A]" with 2, so the arrows line up in column 11 and the meanings after them. A text has 58
// cells, columns 2 to 59, before the panel bar at column 60; row 1 uses them all. The escape \xFA
// ends at the M only because M is no hex digit.
constexpr std::array<HelpLine, 22> kHelpLines{{
    {1, "Use the cursor keys to move to the file you want to print.", -1, ""},
    {2, "[Home] = top-left       [End] = bottom-right", -1, ""},
    {3, "The space bar will tag or untag the files.", -1, ""},
    {5, "[ H]", 5, " Help menu"},
    {6, "[ S]", 5, " Settings"},
    {7, "[Ctrl-A]", 1, " Shows Ctrl-keys functions"},
    {8, "[Alt-A]", 2, " Shows Alt-keys  functions"},
    {9, "[TAB]", 4, " Tag All Toggle"},
    {10, "[Page Dn]", 0, " Display more Files if any."},
    {11, "[ 0]", 5, " Put you in Print\xFAMode0  normal"},
    {12, "[ 1]", 5, " Put you in Print\xFAMode1"},
    {13, "[ 2]", 5, " Print\xFAMode2  skips extra blank lines past 1"},
    {14, "[ 3]", 5, " Print\xFAMode3  skips most blank lines"},
    {15, "[Alt-B]", 2, " Toggle Ibm/User defined Box Graphics"},
    {16, "[Alt-C]", 2, " Change Colors"},
    {17, "[Alt-D]", 2, " Delete File under cursor"},
    {18, "[Alt-F]", 2, " Toggle Cursor Blink"},
    {19, "[Alt-I]", 2, " Toggle on/off the Information Display."},
    {20, "[Alt-P]", 2, " Preview # of pages printed for each P_mode"},
    {21, "[Alt-R]", 2, " Rename"},
    {22, "[Alt-S]", 2, " Toggle Sound"},
    {23, "[Esc]", 4, " Quit."},
}};

// The side panel: the colours of the list, then the function keys.
constexpr Rect kPanelBar{1, 60, 23, 63};
// The bar's columns 60 to 63 hold the key names from column 61, so "F10" just fits. Seven keys two
// rows apart from row 11 end on row 23, the last row inside the frame.
constexpr int kPanelTextCol = 65, kPanelKeyCol = 61, kPanelKeysTop = 11;
struct PanelKey {
  std::string_view key, name;
};
constexpr std::array<PanelKey, 7> kPanelKeys{{
    {"F1", "Help"},
    {"F2", "Select Margins"},
    {"F4", "Pick Printer"},
    {"F5", "Make Directory"},
    {"F8", "Inspect File"},
    {"F9", "Info"},
    {"F10", "Mouse Help"},
}};
constexpr int kPointerCol = 55;

// Expects the whole screen as the current window, because DrawFrame takes its edges from there.
void DrawHelpScreen(Toolkit& tk) {
  SettingsRecord& s = tk.settings();
  tk.textAttr = s.NORMAL();
  tk.DrawFrame();
  for (const HelpLine& l : kHelpLines) {
    std::string text(l.key);
    // A run of 0 still gets its arrow and meaning, as "[Page Dn]" does; only -1 leaves the text
    // plain.
    if (l.runLength >= 0) {
      text.append(static_cast<size_t>(l.runLength), static_cast<char>(kRunChar));
      text += static_cast<char>(kArrowChar);
      text += l.meaning;
    }
    WritePlain(tk, l.row, kTextCol, s.NORMAL(), text);
  }
  ClearArea(tk, kPanelBar, s.HIGHLITE());
  // Makes the whole screen the current window again, whichever area the clear worked on.
  tk.SetWindow(kWholeScreen);
  const std::array<std::pair<std::string_view, Attr>, 3> colours{{
      {"TODAY FILES  ", s.TODAY()}, {"Directories  ", s.HIGHLITE()}, {"Tagged files ", s.MARK()}}};
  // Each colour takes two rows and a blank one, so the three start on rows 1, 4 and 7, clear of
  // the keys from row 11.
  int row = 1;
  for (const auto& [text, attr] : colours) {
    WritePlain(tk, row, kPanelTextCol, attr, text);
    WritePlain(tk, row + 1, kPanelTextCol, attr, "in this color");
    row += 3;
  }
  row = kPanelKeysTop;
  for (const PanelKey& k : kPanelKeys) {
    WritePlain(tk, row, kPanelKeyCol, s.HIGHLITE(), k.key);
    WritePlain(tk, row, kPanelTextCol, s.NORMAL(), k.name);
    row += 2;
  }
}

// ------------------------------------------------------------ the pull-down
constexpr int kFirstItemRow = 6;
constexpr PullDownItem kHelpItems[] = {
    {6, "[^H]elp screen"_hot, "H"},
    {8, "[^A]lt-keys"_hot, "A"},
    {10, "[^C]trl-keys"_hot, "C"},
    {12, "[^M]ouse help"_hot, "M"},
    {14, "[Esc]  Abort", "Q", PullDownItem::Role::Abort},
};
// Positions in kHelpItems, so the two must keep the same order. The abort item at position 4 has
// no name here.
enum HelpItem : int { kHelpScreenItem, kAltItem, kCtrlItem, kMouseItem };

// The bar covers columns 55 to 78, just inside the box's sides, and the mouse area runs from the
// first item's row to the last one's. A further item therefore needs changes to the box and the
// mouse area as well as to the list.
constexpr PullDownSpec kHelpMenu{
    .number = menu::kHelp,
    .box = Rect{4, 54, 16, 79},
    // The box opens into the bar under "Help".
    .opening = BoxOpening{61, 0xBC, 68, 0xC8},
    .textCol = 60,
    .texts = {},
    .items = kHelpItems,
    .barLeft = 55,
    .barRight = 78,
    .mouseArea = Rect{kFirstItemRow, 54, 14, 79},
};

class HelpHooks : public PullDownHooks {
 public:
  explicit HelpHooks(SettingsContext& ctx) : ctx_(ctx) {}

  HookReply OnKey(PullDown& menu, Key key) override {
    // F1 does the same as choosing the first item; every other key is handed back to the menu.
    if (key.ch == 0 && key.scan == scan::kF1) {
      return OnChoose(menu, kHelpScreenItem, ChosenBy::HotKey);
    }
    return HookReply::NotMine();
  }

  // Each screen runs to its end inside this call, and Stay then keeps the menu open. The abort
  // item falls to the default case and is left to the menu.
  HookReply OnChoose(PullDown& menu, int item, ChosenBy /*by*/) override {
    switch (item) {
      case kHelpScreenItem:
        HelpScreen(ctx_);
        menu.DrawAgain();  // the file screen's frame was drawn over the box's top
        break;
      case kAltItem: KeyListScreen(ctx_.tk, KeyList::Alt); break;
      case kCtrlItem: KeyListScreen(ctx_.tk, KeyList::Ctrl); break;
      case kMouseItem: KeyListScreen(ctx_.tk, KeyList::Mouse); break;
      default: return HookReply::NotMine();
    }
    menu.HoldPointer();
    return HookReply::Stay();
  }

 private:
  SettingsContext& ctx_;
};

}  // namespace

void HelpScreen(SettingsContext& ctx) {
  Toolkit& tk = ctx.tk;
  {
    // The inner block ends the keeper's life before the list frame is drawn below. When the window
    // cannot be opened, the function returns without drawing that frame.
    ScreenKeeper keep(tk);
    if (!tk.OpenWindow(kWholeScreen, tk.settings().NORMAL())) {
      return;
    }
    DrawHelpScreen(tk);
    for (bool leave = false; !leave;) {
      const Key key = tk.WaitKeyOrClick();
      // Only keys without a character go on to the switch; a click arrives as {0, 0} and leaves
      // like any ordinary key.
      if (key.ch != 0 || key.scan == 0) {
        break;  // any other key or a mouse button
      }
      switch (key.scan) {
        case scan::kF1:
        // This break leaves only the switch, so F1 and F8 keep the help screen up, as do the cases
        // that come back from another screen.
        case scan::kF8: break;
        case scan::kF2: MarginsMenu(tk); break;
        case scan::kF4: PrinterList(tk); break;
        case scan::kF5: ctx.hooks.MakeDirectory(); break;
        case scan::kF9: InfoScreen(tk, ctx.run, ctx.dos, InfoWait::ForKey); break;
        case scan::kF10:
          KeyListScreen(tk, KeyList::Mouse);
          // Unlike the other screens opened from here, the mouse help does not return to this one.
          leave = true;
          break;
        default: leave = true; break;
      }
    }
    // Waits out the click that may have ended the loop, so that the held button is not taken for a
    // new click by whatever reads the mouse next.
    tk.WaitButtonsReleased();
    tk.SetWindow(kWholeScreen);
    tk.CloseWindow();
  }
  ctx.hooks.DrawListFrame();
  // The row is the one the toolkit's cursor has after DrawListFrame, so this must come last.
  tk.MovePointerTo(tk.cursorRow, kPointerCol);
}

MenuOutcome HelpMenu(SettingsContext& ctx) {
  HelpHooks hooks(ctx);
  // The menu keeps a pointer to hooks, which is declared first and so outlives it.
  PullDown menu(ctx.tk, kHelpMenu, &hooks);
  return OutcomeOf(menu.Run().exit);  // its items come back to it: never Changed
}

}  // namespace corv
