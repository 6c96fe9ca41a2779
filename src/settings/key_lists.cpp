// The key lists: Alt keys, Ctrl keys and the mouse.
#include <array>
#include <span>
#include <string_view>

#include "screen/markup.h"
#include "screen/screen_keeper.h"
#include "settings/help_screens.h"

namespace corv {
namespace {

// Shows one of three fixed lists in a window and waits for a key or a click. KeyListScreen picks
// the title and box width, takes the lines from KeyListLines and writes each on the absolute
// screen row stored with it, so the rows must stay inside the box. The window's work sits in an
// inner scope, and the mouse pointer is placed after that scope has ended.
constexpr int kTop = 10, kBottom = 23, kLeft = 12, kRight = 68, kMouseRight = 79;
constexpr int kTextCol = 14;
constexpr int kPointerCol = 55;

// The titles' letters stand out; the title is written on the frame's top row.
constexpr std::string_view kAltTitle = "^A^L^T-^K^E^Y^S"_hot;
constexpr std::string_view kCtrlTitle = "^C^T^R^L-^K^E^Y^S"_hot;
// The literal is split before "F10" because F is a hex digit and would be read as part of the \xFF
// escape. Code FF shows as a blank.
constexpr std::string_view kMouseTitle = "^M^O^U^S^E-^K^E^Y^S\xFF" "F10=This\xFFscreen\xFF"_hot;

// The array size is part of the type: an extra line does not compile, while a missing one leaves
// an entry with row 0 and empty text that would still be handed out.
constexpr std::array<KeyListLine, 10> kAltLines{{
    {12, "[Alt-A]    This Alt-Key Screen"},
    {13, "[Alt-B]    Toggle Ibm/User defined Box Graphics"},
    {14, "[Alt-C]    Change Colors "},
    {15, "[Alt-D]    Delete File under cursor"},
    {16, "[Alt-F]    Toggle Cursor Flash \x0F"},
    {17, "[Alt-I]    Toggle on/off Information Display."},
    {18, "[Alt-M]    Toggle auto Tag advance  \x11"},
    {19, "[Alt-P]    Preview # of pages printed in each P_mode"},
    {20, "[Alt-R]    Rename file under cursor"},
    {21, "[Alt-S]    Toggle Sound   \x0E"},
}};

// Row 16 carries on the text of row 15 and names no key, so code that looks for bracketed keys has
// to allow for such lines.
constexpr std::array<KeyListLine, 9> kCtrlLines{{
    {12, "[Ctrl-A]   This Ctrl-Key Screen"},
    {13, "[Ctrl-B]   Toggle Mouse Left/Right buttons"},
    {15, "[Ctrl-F]   Toggle Filter on/off for removing"},
    {16, "           characters < 32  Except Tabs Lf CR.   \x15"},
    {18, "[Ctrl-P]   Print file from page n to page n"},
    {19, "[Ctrl-R]   Refresh screen"},
    {20, "[Ctrl-S]   Set Mouse Scroll Speed (view)"},
    {21, "[Ctrl-N]   Toggle Print line numbers"},
    {22, "[Ctrl-X]   Toggle Sorting > Alpha - Extension - None"},
}};

constexpr std::array<KeyListLine, 10> kMouseLines{{
    {12, "[Ctrl-B]   Reverse Left/Right mouse buttons"},
    {13, "[Ctrl-S]   Set Mouse Scroll Speed (view)"},
    {15, "In File display move the mouse pointer to the selected file."},
    {16, "Pressing the LEFT button will select the file. Pressing the "},
    {17, "LEFT button again will View it. If it's a Dir you can go to"},
    {18, "that path. The RIGHT button will Tag the files."},
    {19, "Choose options on the bottom or top menu bar by pointing the"},
    {20, "mouse and clicking the left button. Inside a menu the LEFT button"},
    {21, "selects and the RIGHT Escapes."},
    {22, "If you reverse the buttons then reverse Left/Right above."},
}};

}  // namespace

// The spans refer to constant arrays that last for the whole run, so callers may keep them.
std::span<const KeyListLine> KeyListLines(KeyList which) {
  switch (which) {
    case KeyList::Alt: return kAltLines;
    case KeyList::Ctrl: return kCtrlLines;
    case KeyList::Mouse: break;
  }
  return kMouseLines;
}

void KeyListScreen(Toolkit& tk, KeyList which) {
  SettingsRecord& s = tk.settings();
  const std::string_view title = which == KeyList::Alt    ? kAltTitle
                                 : which == KeyList::Ctrl ? kCtrlTitle
                                                          : kMouseTitle;
  const std::span<const KeyListLine> lines = KeyListLines(which);
  {
    ScreenKeeper keep(tk);
    // The longest mouse line has 65 characters and fills columns 14 to 78, just inside a frame at
    // 79. The other lists fit inside the frame at 68.
    const Rect box{kTop, kLeft, kBottom, which == KeyList::Mouse ? kMouseRight : kRight};
    if (!tk.OpenWindow(box, s.MARK())) {
      return;
    }
    tk.textAttr = s.HIGHLITE();
    tk.DrawFrame();
    // The title carries hot-letter marks and needs WriteIn; the lines are plain text and go
    // through WritePlain.
    WriteIn(tk, kTop, kTextCol, s.MARK(), title);
    for (const KeyListLine& l : lines) {
      WritePlain(tk, l.row, kTextCol, s.MARK(), l.text);
    }
    // Lets go of the click that opened the list, or it would close it at once. The second release
    // wait keeps the closing click from reaching the screen beneath.
    tk.WaitButtonsReleased();
    tk.WaitKeyOrClick();
    tk.WaitButtonsReleased();
    tk.CloseWindow();
  }
  // Skipped when the window could not be opened, since that path returns from the whole function.
  tk.MovePointerTo(tk.cursorRow, kPointerCol);
}

}  // namespace corv
