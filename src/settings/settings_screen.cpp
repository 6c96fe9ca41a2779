// The settings screen.
#include "settings/settings_screen.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "print/job/printer_device.h"
#include "print/screens/print_modes.h"
#include "screen/markup.h"
#include "screen/screen_keeper.h"
#include "settings/box_char_editor.h"
#include "settings/colour_editor.h"
#include "settings/margins_menu.h"
#include "settings/mouse_pointer_editor.h"
#include "settings/printer_codes.h"
#include "settings/printers_screen.h"

namespace corv {
namespace {

// ------------------------------------------------------------ the screen
constexpr Rect kScreenBox{7, 1, 18, 72};
constexpr int kTitleRow = 7, kTitleCol = 3;
constexpr std::string_view kTitle = "DEFAULT SETTINGS  ::: [Esc] to leave";
constexpr int kEscClickRow = 7, kEscClickFirst = 26, kEscClickLast = 28;  // the "Esc" of "[Esc]"

enum class Act : uint8_t {
  Pmode, EditBoxChars, Header, Colours, Pointer, Device, Codes, NewCopyDate, Margins, DeviceName,
  Printers,
};

// The labels; a label that starts with its hot key is where a click acts
// as that key. Pieces join into "mouse ptr", "Printer Setup", "snow" and
// "single sheet Feed".
struct Label {
  int row, col;
  std::string_view text;  // marked up
  std::optional<Act> act = std::nullopt;
  uint8_t key = 0;
};
constexpr std::array<Label, 14> kLabels{{
    {9, 54, "^Pmode"_hot, Act::Pmode, 'P'},
    {11, 3, "^Edit user defined characters"_hot, Act::EditBoxChars, 'E'},
    {11, 54, "^Header"_hot, Act::Header, 'H'},
    {13, 3, "^Change colors"_hot, Act::Colours, 'C'},
    {13, 30, "mo"},
    {13, 32, "^Use ptr"_hot, Act::Pointer, 'U'},
    {13, 54, "^T-printer"_hot, Act::Device, 'T'},
    {15, 3, "Printer "},
    {15, 11, "^Setup"_hot, Act::Codes, 'S'},
    {15, 30, "sn"},
    {15, 54, "^New copy date"_hot, Act::NewCopyDate, 'N'},
    {17, 3, "single sheet "},
    {17, 54, "^Margins"_hot, Act::Margins, 'M'},
    // The printers screen, on the row the other labels leave empty.
    {16, 54, "^L: printers"_hot, Act::Printers, 'L'},
}};
constexpr uint8_t kAltSScan = 0x1F;

// Where the values stand, and their texts.
constexpr std::string_view kOn = " ON  ", kOff = " OFF ";

// The switches: a label whose key (or a click on its first cell) flips one
// byte of the record, and the byte's value at its place, one text for 0 and
// one for any other value.
struct Switch {
  Label label;
  size_t field;  // the byte's offset, by its name in the record's field list
  int valueRow, valueCol;
  std::string_view whenZero, whenSet;
};
constexpr std::array<Switch, 4> kSwitches{{
    {{9, 3, "^Box Characters :"_hot, std::nullopt, 'B'}, SettingsByteOffset("boxTranslate"), 9, 20,
     "IBM Box Graphics     ", "User Defined Graphics"},
    {{15, 32, "^Ow"_hot, std::nullopt, 'O'}, SettingsByteOffset("snowCheck"), 15, 35, kOff, kOn},
    {{17, 16, "^Feed"_hot, std::nullopt, 'F'}, SettingsByteOffset("singleSheet"), 17, 20, kOff, kOn},
    // On: the printer codes go into redirected output.
    {{17, 30, "^R-control codes"_hot, std::nullopt, 'R'}, SettingsByteOffset("plainRedirect"), 17, 45,
     kOn, kOff},
}};
constexpr std::string_view OnOff(bool on) { return on ? kOn : kOff; }
constexpr size_t kDeviceNameRoom = 7;
constexpr std::string_view kLongDeviceName = "Spec";

struct ValuePlace {
  int row, col;
  std::string (*text)(const SettingsRecord&);
};
constexpr std::array<ValuePlace, 4> kValues{{
    {9, 65, [](const SettingsRecord& s) {
       // A Pmode out of its range (a damaged file) shows as what it prints: 0.
       return "PM" + std::string(1, static_cast<char>('0' + (s.pmode() <= 3 ? s.pmode() : 0)));
     }},
    {11, 64, [](const SettingsRecord& s) { return std::string(OnOff(s.headerOff() == 0)); }},
    {13, 64, [](const SettingsRecord& s) {
       std::string name(kDeviceNameRoom, ' ');
       const std::string_view shown = s.deviceSelect() == 0   ? "Lpt1"
                                      : s.deviceSelect() == 1 ? "Lpt2"
                                      : s.DeviceNameText().size() <= kDeviceNameRoom
                                          ? s.DeviceNameText()
                                          : kLongDeviceName;
       name.replace(0, shown.size(), shown);
       return name;
     }},
    {15, 67, [](const SettingsRecord& s) { return std::string(OnOff(s.newCopyDate() != 0)); }},
}};

// The IBM sample box, five rows of five from row 9, column 44.
constexpr int kSampleRow = 9, kSampleCol = 44, kSampleExtraRow = 15;
constexpr std::array<std::string_view, 5> kIbmSample{{
    "\xDA\xC4\xC2\xC4\xBF", "\xB3 \xB3 \xB3", "\xC3\xC4\xC5\xC4\xB4", "\xB3 \xB3 \xB3",
    "\xC0\xC4\xC1\xC4\xD9",
}};

// The caution shown when a new copy date is switched on.
constexpr Rect kCautionBox{20, 20, 22, 67};
constexpr int kCautionRow = 21, kCautionCol = 22;
constexpr std::string_view kCaution = "CAUTION: unconventional setup. Press a key.";


class Screen {
 public:
  explicit Screen(SettingsContext& ctx) : ctx_(ctx), tk_(ctx.tk), s_(ctx.settings()) {}

  bool Run() {
    ScreenKeeper keep(tk_);
    const Rect limits{tk_.mouseYMin / kMouseUnits, tk_.mouseXMin / kMouseUnits,
                      tk_.mouseYMax / kMouseUnits, tk_.mouseXMax / kMouseUnits};
    if (!tk_.OpenWindow(kScreenBox, s_.MARK())) {
      return false;
    }
    tk_.textAttr = s_.HIGHLITE();
    tk_.DrawFrame();
    WriteIn(tk_, kTitleRow, kTitleCol, s_.MARK(), kTitle);
    for (const Label& l : kLabels) {
      WriteIn(tk_, l.row, l.col, s_.MARK(), l.text);
    }
    for (const Switch& w : kSwitches) {
      WriteIn(tk_, w.label.row, w.label.col, s_.MARK(), w.label.text);
    }
    Refresh();
    tk_.SetMouseArea(kScreenBox);
    tk_.MovePointerTo(ctx_.memory.screenPointerRow, ctx_.memory.screenPointerCol);
    Loop();
    tk_.WaitButtonsReleased();
    ctx_.memory.screenPointerRow = tk_.MouseRow();
    ctx_.memory.screenPointerCol = tk_.MouseCol();
    tk_.CloseWindow();
    tk_.SetMouseArea(limits);
    return coloursOpened_;
  }

 private:
  void Loop() {
    bool held = false;  // a left press already acted on
    for (;;) {
      if (tk_.PeekKey()) {
        const Key key = tk_.ReadKey();
        if (key.ch == keys::kEsc.ch) {
          return;
        }
        if (Take(ActOfKey(key), SwitchOfKey(key))) {
          Refresh();
        }
        continue;
      }
      tk_.ReadMouse();
      if (tk_.mousePresent && tk_.rightButton == 1) {
        tk_.WaitButtonsReleased();
        return;
      }
      if (tk_.mousePresent && tk_.leftButton != 0) {
        if (!held) {
          held = true;
          const int row = tk_.MouseRow(), col = tk_.MouseCol();
          if (row == kEscClickRow && col >= kEscClickFirst && col <= kEscClickLast) {
            return;
          }
          if (Take(ActOfCell(row, col), SwitchOfCell(row, col))) {
            Refresh();
          }
          continue;
        }
      } else {
        held = false;
      }
      tk_.pc().WaitForInput();
    }
  }

  static std::optional<Act> ActOfKey(Key key) {
    if (key.ch == 0) {
      return key.scan == kAltSScan ? std::optional<Act>(Act::DeviceName) : std::nullopt;
    }
    const uint8_t letter = UpperCase(key.ch);
    for (const Label& l : kLabels) {
      if (l.act && l.key == letter) {
        return l.act;
      }
    }
    return std::nullopt;
  }

  static const Switch* SwitchOfKey(Key key) {
    for (const Switch& w : kSwitches) {
      if (key.ch != 0 && w.label.key == UpperCase(key.ch)) {
        return &w;
      }
    }
    return nullptr;
  }

  static const Switch* SwitchOfCell(int row, int col) {
    for (const Switch& w : kSwitches) {
      if (w.label.row == row && w.label.col == col) {
        return &w;
      }
    }
    return nullptr;
  }

  // Acts on what a key or a click chose: an action, or a switch flipped;
  // false when it chose nothing.
  bool Take(std::optional<Act> act, const Switch* flip) {
    if (act) {
      Do(*act);
    } else if (flip != nullptr) {
      uint8_t& byte = s_.Bytes()[flip->field];
      byte = Flipped(byte);
    } else {
      return false;
    }
    return true;
  }

  static std::optional<Act> ActOfCell(int row, int col) {
    for (const Label& l : kLabels) {
      if (l.act && l.row == row && l.col == col) {
        return l.act;
      }
    }
    return std::nullopt;
  }

  // The file screen's bottom lines, the sample box and every value.
  void Refresh() {
    ctx_.hooks.DrawBottomBar();
    ScreenKeeper keep(tk_);
    if (s_.boxTranslate() == 0) {
      for (size_t i = 0; i < kIbmSample.size(); ++i) {
        WritePlain(tk_, kSampleRow + static_cast<int>(i), kSampleCol, s_.MARK(), kIbmSample[i]);
      }
      // The user-defined sample's sixth row goes with it.
      WritePlain(tk_, kSampleExtraRow, kSampleCol, s_.MARK(), "     ");
    } else {
      DrawUserBoxSample(tk_);
    }
    for (const ValuePlace& v : kValues) {
      WritePlain(tk_, v.row, v.col, s_.MARK(), v.text(s_));
    }
    for (const Switch& w : kSwitches) {
      WritePlain(tk_, w.valueRow, w.valueCol, s_.MARK(), s_.Bytes()[w.field] == 0 ? w.whenZero : w.whenSet);
    }
  }

  void Do(Act act) {
    switch (act) {
      case Act::Pmode: return NextPmode(s_);
      case Act::EditBoxChars:
        BoxCharEditor(tk_);
        return tk_.WaitButtonsReleased();
      case Act::Header: return ToggleHeader(s_);
      case Act::Colours:
        coloursOpened_ = true;
        return ColourEditor(tk_, ctx_.memory);
      case Act::Pointer: return MousePointerEditor(tk_);
      case Act::Device: return SelectNextDevice(ctx_.dos, s_);
      case Act::Codes: return PrinterCodeEditor(tk_);
      case Act::NewCopyDate:
        tk_.WaitButtonsReleased();
        return NewCopyDate();
      case Act::Margins:
        MarginsMenu(tk_);
        // The menu bar's margins are the part of the file screen's frame
        // the menu changes; the Set pull-down still stands over the rest.
        ctx_.hooks.DrawMarginsField();
        return tk_.WaitButtonsReleased();
      case Act::DeviceName: return DeviceNamePrompt(tk_);
      case Act::Printers:
        PrintersScreen(ctx_);
        return tk_.WaitButtonsReleased();
    }
  }

  // Switching it off is quiet; switching it on asks, and N or the right
  // button takes it back.
  void NewCopyDate() {
    if (s_.newCopyDate() != 0) {
      s_.newCopyDate() = 0;
      return;
    }
    s_.newCopyDate() = 2;
    Refresh();
    ScreenKeeper keep(tk_);
    if (!tk_.OpenWindow(kCautionBox, s_.CURSOR())) {
      return;
    }
    tk_.DrawFrame();
    WritePlain(tk_, kCautionRow, kCautionCol, s_.CURSOR(), kCaution);
    const Key answer = tk_.WaitKeyOrClick();
    const bool refused = UpperCase(answer.ch) == 'N' || (tk_.mousePresent && tk_.rightButton == 1);
    tk_.CloseWindow();
    s_.newCopyDate() = refused ? 0 : 1;
    tk_.WaitButtonsReleased();
  }

  SettingsContext& ctx_;
  Toolkit& tk_;
  SettingsRecord& s_;
  bool coloursOpened_ = false;
};

}  // namespace

bool SettingsScreen(SettingsContext& ctx) { return Screen(ctx).Run(); }

}  // namespace corv
