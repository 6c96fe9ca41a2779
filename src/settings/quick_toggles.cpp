// The quick toggles of the file list.
#include "settings/quick_toggles.h"

#include <string_view>

#include "screen/screen_keeper.h"

namespace corv {
namespace {

// In hundredths of a second, as Delay takes it here.
constexpr int kMessageHundredths = 90;

constexpr Rect kLineNumberBox{20, 40, 22, 64};
constexpr int kLineNumberRow = 21, kLineNumberCol = 43;

constexpr Rect kMouseButtonBox{10, 25, 14, 55};
constexpr int kMouseButtonRow = 12, kMouseButtonCol = 27;


// A framed box in NORMAL with one line, shown for a moment.
void ShowMessage(Toolkit& tk, Rect box, int row, int col, std::string_view text, bool beep) {
  ScreenKeeper keep(tk);
  // If the window cannot be opened, the message, beep and pause are all left out, but the caller's
  // toggle has already been made.
  if (tk.OpenWindow(box, tk.settings().NORMAL())) {
    tk.DrawFrame();
    tk.WriteAt(row, col, text);
    if (beep) {
      tk.Beep(BeepKind::Notice);
    }
    tk.Delay(kMessageHundredths);
    tk.CloseWindow();
  }
}

}  // namespace

void ToggleFilter(Toolkit& tk) { tk.settings().filterOn() = Flipped(tk.settings().filterOn()); }

void ToggleLineNumbers(Toolkit& tk, const std::function<void()>& showIndicator) {
  // A reference into the record, so the assignment below changes the setting itself.
  uint8_t& flag = tk.settings().lineNumbersOn();
  flag = Flipped(flag);
  // Called after the flip, so that it finds the new value, and before the box, so that the
  // indicator is already right while the message stands.
  showIndicator();
  ShowMessage(tk, kLineNumberBox, kLineNumberRow, kLineNumberCol,
              flag == 1 ? "Line numbering on:" : "Line numbering off:", true);
}

void ToggleMouseButtons(Toolkit& tk) {
  uint8_t& flag = tk.settings().mouseReversed();
  // Flipped before the message, whose text is chosen by the new value.
  flag = Flipped(flag);
  ShowMessage(tk, kMouseButtonBox, kMouseButtonRow, kMouseButtonCol,
              flag == 1 ? " MOUSE BUTTONS REVERSE" : "MOUSE BUTTONS SET NORMAL", false);
}

}  // namespace corv
