// The printer control-code editor and its entry window.
#include "settings/printer_codes.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "screen/entry_buffer.h"
#include "screen/number_format.h"
#include "screen/screen_keeper.h"

namespace corv {
namespace {

using Code = SettingsRecord::Code;

// Ends a string inside its slot, so 255 can never be sent as a code itself.
constexpr uint8_t kTerminator = 0xFF;
// Nine codes fill field[0] to field[8]; the terminator then goes to field[9], so a slot must hold
// at least ten bytes.
constexpr size_t kMaxCodes = 9;

// ------------------------------------------------------------ the editor
constexpr Rect kEditorBox{6, 0, 19, 79};
constexpr int kHeadingRow = 8, kItemCol = 3;
constexpr std::string_view kHeading = "PRESS HIGHLIGHTED LETTER OF PRINTER CODE TO ADJUST";
constexpr std::string_view kSetAs = " SET AS:";
constexpr int kSetAsLastCol = 46;
constexpr uint8_t kEvenRowDot = 0xF9, kOddRowDot = 0xFA;
constexpr int kOverviewCol = 49, kOverviewLastCol = 78, kOverviewStopCol = 77;

struct CodeItem {
  uint8_t key;
  Code code;
  int row;
  std::string_view label;  // its first letter is the hot key
  std::string_view name;   // as the entry window names it
};
constexpr std::array<CodeItem, 7> kItems{{
    {'I', Code::Init, 10, "Initialize code  ", "Initializing code:"},
    {'F', Code::FormFeed, 11, "FormFeed  ( usually 12) ", "FormFeed   (12):"},
    {'S', Code::Special, 12, "Special  ( User's choice ) ", "Special"},
    {'P', Code::Pica, 13, "Pica (normal) ", "Pica (normal)"},
    {'C', Code::Compress, 14, "Compress mode ", "Compress mode"},
    {'N', Code::Nlq, 15, "Nlq (near letter quality) ", "NLQ"},
    {'E', Code::End, 16, "End code ", "End (send at end of print)"},
}};

// The label, its dots and " SET AS:", ending at column 46.
std::string ItemText(const CodeItem& item) {
  // Columns 3 to 46 give a width of 44, and the dots fill what the label and " SET AS:" leave:
  // "End code " has 9 characters, so 44 - 9 - 8 = 27 dots. The hot mark is not counted in the
  // width.
  const size_t width = kSetAsLastCol - kItemCol + 1;
  std::string text(1, kHotMark);
  text += item.label;
  const uint8_t dot = (item.row % 2 == 0) ? kEvenRowDot : kOddRowDot;
  text.append(width - item.label.size() - kSetAs.size(), static_cast<char>(dot));
  text += kSetAs;
  return text;
}

std::string CodeText(uint8_t code) { return DecimalField(code, Places{3, true}) + " "; }

// The codes of one string on its row, as many as fit before column 77.
void ShowOverviewRow(Toolkit& tk, const CodeItem& item) {
  SettingsRecord& s = tk.settings();
  // The row is cleared first, so a shorter string leaves no codes of a longer one behind it.
  ClearArea(tk, Rect{item.row, kOverviewCol, item.row, kOverviewLastCol}, s.NORMAL());
  const SettingsRecord::CodeString field = s.CodeSlot(item.code);
  std::string text;
  // The slot's size bounds the loop too, in case no terminator is found.
  for (size_t i = 0; i < field.size() && field[i] != kTerminator; ++i) {
    // At four cells a code, seven fit: the seventh starts at column 73, the eighth would start at
    // 77 and is left out. The record still holds it.
    if (kOverviewCol + static_cast<int>(text.size()) >= kOverviewStopCol) {
      break;
    }
    text += CodeText(field[i]);
  }
  WritePlain(tk, item.row, kOverviewCol, s.NORMAL(), text);
}

void ShowOverview(Toolkit& tk) {
  ScreenKeeper keep(tk);
  for (const CodeItem& item : kItems) {
    ShowOverviewRow(tk, item);
  }
}

// Gives null for a code without a row in kItems; EditCodeString then returns before it opens a
// window.
const CodeItem* ItemOf(Code code) {
  for (const CodeItem& item : kItems) {
    if (item.code == code) {
      return &item;
    }
  }
  return nullptr;
}

// ------------------------------------------------------------ the entry window
constexpr int kWindowLeft = 3, kWindowRight = 69, kWindowTextCol = 5;
constexpr int kNumberCol = 17, kForCol = 19, kNameCol = 36;
constexpr size_t kNameWidth = 28;
constexpr int kFieldWidth = 10;
constexpr uint8_t kEntryMax = 3;
constexpr int kAcceptedStep = 5;
constexpr size_t kShownPresent = 10;
constexpr std::string_view kEnterCode = "Enter code #", kInDecimal = "in decimal for:  ";
constexpr std::string_view kWhenDone = "[Enter] on blank string when done.";
constexpr std::string_view kDeselect = "Enter 255 as 1st code to Deselect code to prn";

// Refuses an empty text, signs and blanks, so std::stoi below gets nothing but digits and cannot
// throw for want of a number.
bool AllDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

// Works straight on the record's slot: each accepted code overwrites a byte at once, and the
// terminator follows only when the entry ends. In between, the slot holds new codes with the rest
// of the old string behind them, so each way out of the loop must terminate the string, restore
// it, or have written nothing.
void EditCodeString(Toolkit& tk, Code code, int itemRow) {
  const CodeItem* item = ItemOf(code);
  if (item == nullptr) {
    return;
  }
  SettingsRecord& s = tk.settings();
  const Attr attr = s.HIGHLITE();
  // The window takes the seven rows under the item's own row, 17 to 23 for the End code on row 16.
  const int top = itemRow + 1;
  ScreenKeeper keep(tk);
  if (!tk.OpenWindow(Rect{top, kWindowLeft, itemRow + 7, kWindowRight}, attr)) {
    return;
  }
  tk.DrawFrame();
  SettingsRecord::CodeString field = s.CodeSlot(code);
  // The whole slot is copied, not just the part before the terminator, so that giving up restores
  // every byte.
  std::array<uint8_t, SettingsRecord::kCodeStringSize> before{};
  std::copy(field.begin(), field.end(), before.begin());

  std::string present;
  for (size_t i = 0; i < kShownPresent && field[i] != kTerminator; ++i) {
    present += CodeText(field[i]);
  }
  WritePlain(tk, top + 1, kWindowTextCol, attr, present);
  WritePlain(tk, top + 2, kWindowTextCol, attr, kEnterCode);
  WritePlain(tk, top + 2, kForCol, attr, kInDecimal);
  std::string name(item->name);
  name.resize(kNameWidth, ' ');
  WritePlain(tk, top + 2, kNameCol, attr, name);
  WritePlain(tk, top + 5, kWindowTextCol, attr, kWhenDone);
  WritePlain(tk, top + 6, kWindowTextCol, attr, kDeselect);

  size_t written = 0;  // codes stored in this window; the next goes at field[written]
  // The string's own row of the overview stands above the window, so it
  // shows the new codes at once.
  auto terminate = [&] {
    // `written` is the number of codes stored and so also the index just behind the last one.
    field[written] = kTerminator;
    ScreenKeeper row(tk);
    ShowOverviewRow(tk, *item);
  };
  for (;;) {
    const size_t number = written + 1;
    WritePlain(tk, top + 2, kNumberCol, attr, DecimalField(static_cast<uint16_t>(number), Places{2, true}));
    // The ninth code closes the string by itself, without waiting for an empty entry.
    if (written == kMaxCodes) {
      terminate();
      break;
    }
    ClearArea(tk, Rect{top + 3, kWindowTextCol, top + 3, kWindowTextCol + kFieldWidth - 1}, attr);
    tk.SetWindow(Rect{top, kWindowLeft, itemRow + 7, kWindowRight});
    tk.textAttr = attr;
    tk.MoveTo(top + 3, kWindowTextCol);
    tk.SetCursor();
    tk.ShowTextCursor();
    EntryBuffer entry(kEntryMax);
    tk.LineEntry(entry);
    tk.HideTextCursor();
    // Tested before the empty text: an abandoned entry with nothing typed would otherwise count as
    // the end of the string and keep the new codes.
    if (entry.Abandoned()) {
      // Abandoned means abandoned: the string the window found comes back,
      // never a mix of the codes typed so far and the old ones behind them.
      std::copy(before.begin(), before.end(), field.begin());
      break;
    }
    const std::string_view typed = entry.Text();
    // An empty first entry writes no terminator, so the old string stays as it was.
    if (typed.empty()) {
      if (written > 0) {
        terminate();
      }
      break;
    }
    // The same code number is asked for again, since `written` has not moved.
    if (!AllDigits(typed)) {
      tk.Beep(BeepKind::Error);
      continue;
    }
    const int value = std::stoi(std::string(typed));
    // Too large a number ends the entry like an empty one: 300 as the third code keeps the first
    // two, and 300 as the first leaves the old string alone.
    if (value > 255) {
      tk.Beep(BeepKind::Error);
      if (written > 0) {
        terminate();
      }
      break;
    }
    // 255 is accepted and stored as the terminator. As the first code it makes the string read as
    // empty; after 27 it leaves 27 as the whole string, whatever is typed behind it.
    field[written] = static_cast<uint8_t>(value);
    // Accepted codes stand five columns apart: the first at column 5, the ninth at 45.
    WritePlain(tk, top + 4, kWindowTextCol + kAcceptedStep * static_cast<int>(written), attr,
               DecimalField(static_cast<uint16_t>(value), Places{3, true}));
    ++written;
  }
  tk.CloseWindow();
}

void PrinterCodeEditor(Toolkit& tk) {
  SettingsRecord& s = tk.settings();
  ScreenKeeper keep(tk);
  if (!tk.OpenWindow(kEditorBox, s.NORMAL())) {
    return;
  }
  tk.textAttr = s.MARK();
  tk.DrawFrame();
  WriteIn(tk, kHeadingRow, kItemCol, s.NORMAL(), kHeading);
  for (const CodeItem& item : kItems) {
    WriteIn(tk, item.row, kItemCol, s.NORMAL(), ItemText(item));
  }
  ShowOverview(tk);
  for (;;) {
    const Key key = tk.WaitKeyOrClick();
    // Neither a character nor a scan code means that a mouse button ended the wait.
    if (key.ch == 0 && key.scan == 0) {
      if (tk.rightButton == 1) {
        break;
      }
      tk.WaitButtonsReleased();  // the left button does nothing here
      continue;
    }
    if (key.ch == keys::kEsc.ch) {
      break;
    }
    // Small letters work as well; a letter that matches no item is ignored.
    const uint8_t letter = UpperCase(key.ch);
    for (const CodeItem& item : kItems) {
      if (item.key == letter) {
        EditCodeString(tk, item.code, item.row);
        break;
      }
    }
  }
  // The right button may have ended the loop, so its release is awaited before the window closes
  // and the caller reads the mouse again.
  tk.WaitButtonsReleased();
  tk.CloseWindow();
}

}  // namespace corv
