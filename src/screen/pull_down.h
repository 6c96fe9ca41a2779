// The behaviour shared by the eight pull-downs of the menu bar: a box under
// the bar item that opens into the bar, items with hot keys, a selection bar
// with wrap-around, Enter, Esc, the Left and Right neighbours in the ring,
// and the mouse. Each pull-down is a PullDownSpec of data; a menu with keys
// or clicks of its own plugs them in through PullDownHooks.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/pc/key.h"
#include "platform/pc/text_screen.h"

namespace corv {

class Toolkit;

// The pull-downs' numbers in `menuSelect`, in the order of the ring.
namespace menu {
inline constexpr uint8_t kView = 1;
inline constexpr uint8_t kPrint = 2;
inline constexpr uint8_t kFile = 3;
inline constexpr uint8_t kFileDriveLink = 4;  // File asks for X Drive, X Drive for File, with 4
inline constexpr uint8_t kDrive = 5;
inline constexpr uint8_t kDir = 6;
inline constexpr uint8_t kSet = 7;
inline constexpr uint8_t kHelp = 8;
inline constexpr uint8_t kQuit = 9;
inline constexpr uint8_t kViewFile = 10;  // the View pull-down asks for the viewer

// The menu bar's ring, left to right: a pull-down left with the Left or
// Right arrow asks for the one beside it (Quit's right is View).
inline constexpr std::array<uint8_t, 8> kRing{kView, kPrint, kFile, kDrive, kDir, kSet, kHelp, kQuit};

// The pull-down beside pull-down `number` in the ring.
constexpr uint8_t LeftOf(uint8_t number) {
  for (size_t i = 0; i < kRing.size(); ++i) {
    if (kRing[i] == number) {
      return kRing[(i + kRing.size() - 1) % kRing.size()];
    }
  }
  return 0;
}
constexpr uint8_t RightOf(uint8_t number) {
  for (size_t i = 0; i < kRing.size(); ++i) {
    if (kRing[i] == number) {
      return kRing[(i + 1) % kRing.size()];
    }
  }
  return 0;
}
// What pull-down `number` left with the Left (Right) arrow records in
// menuSelect: its neighbour's number, but File and X Drive ask for each
// other with kFileDriveLink.
constexpr uint8_t AskedLeftOf(uint8_t number) { return number == kDrive ? kFileDriveLink : LeftOf(number); }
constexpr uint8_t AskedRightOf(uint8_t number) { return number == kFile ? kFileDriveLink : RightOf(number); }
}  // namespace menu

// The top row of the box rewritten so that the box opens into the bar:
// `leftChar` at the item's left divider, blanks across the item, `rightChar`
// at its right divider (0xBC and 0xC8; 0xBA where a divider is a screen edge).
struct BoxOpening {
  int leftCol;
  uint8_t leftChar;
  int rightCol;
  uint8_t rightChar;
};

struct MenuText {  // a fixed text of the box, in the menu colour
  int row;
  int col;
  std::string_view text;  // marked up
};

struct PullDownItem {
  enum class Role : uint8_t { Choice, Abort };
  int row;
  std::string_view text;     // marked up, written from the spec's textCol
  std::string_view keys;     // upper-case letters that choose it at once
  Role role = Role::Choice;  // choosing an Abort item leaves as Esc does
};

// A click that lands in the box but neither on an edge column nor on an
// item row.
enum class MissedClick : uint8_t { Ignore, Escape };

struct PullDownSpec {
  uint8_t number;  // recorded in menuSelect on opening; its neighbours are the ring's
  Rect box;
  BoxOpening opening;
  int textCol;  // the items' left edge
  std::span<const MenuText> texts;
  std::span<const PullDownItem> items;
  int barLeft, barRight;  // the selection bar's columns
  Rect mouseArea;         // cells the pointer is held in
  int firstItem = 0;      // where the bar starts
  MissedClick missedClick = MissedClick::Ignore;
  bool putPointerBack = false;           // the pointer returns where it was on closing
  int pointerRow = -1, pointerCol = -1;  // where the pointer starts; -1: as the limits put it
};

enum class MenuExit : uint8_t {
  Chosen,  // `item` chosen
  Escape,  // Esc, the right button, an Abort item or a missed click
  Left,    // the left neighbour asked for (menuSelect set)
  Right,   // the right neighbour asked for (menuSelect set)
  Closed,  // closed by a hook with its own `code`
};

// How the menu was left: what chose the item or asked for the exit.
enum class ChosenBy : uint8_t {
  Enter,
  HotKey,
  Arrow,
  Click,
  EscKey,
  RightButton,
  MissedClick,
  Hook
};

struct PullDownResult {
  MenuExit exit = MenuExit::Escape;
  int item = -1;
  ChosenBy by = ChosenBy::EscKey;
  int code = 0;
  friend bool operator==(const PullDownResult&, const PullDownResult&) = default;
};

class PullDown;

// What a hook did with a key, a click or a choice.
struct HookReply {
  enum class Answer : uint8_t {
    NotMine,  // the engine goes on as usual
    Stay,     // done; the menu stays open as the hook left it
    Redraw,   // done; the menu is drawn again (items, bar, the hook's Draw)
    Close,    // done; the menu closes with `result`
  };
  Answer answer = Answer::NotMine;
  PullDownResult result{};

  static HookReply NotMine() { return {}; }
  static HookReply Stay() { return {Answer::Stay, {}}; }
  static HookReply Redraw() { return {Answer::Redraw, {}}; }
  static HookReply Close(PullDownResult r) { return {Answer::Close, r}; }
  static HookReply CloseWith(int code) {
    return {Answer::Close, PullDownResult{MenuExit::Closed, -1, ChosenBy::Hook, code}};
  }
};

class PullDownHooks {
 public:
  virtual ~PullDownHooks() = default;
  // Draws what the menu shows besides its texts; after the items and the
  // bar, on opening and on every redraw and bar move.
  virtual void Draw(PullDown& /*menu*/) {}
  // Asked first about every key and every left click (after the release).
  virtual HookReply OnKey(PullDown& /*menu*/, Key /*key*/) { return HookReply::NotMine(); }
  virtual HookReply OnClick(PullDown& /*menu*/, int /*row*/, int /*col*/) {
    return HookReply::NotMine();
  }
  // An item was chosen (Enter, its key or a click). NotMine closes the
  // menu with the choice; Stay or Redraw keep it open.
  virtual HookReply OnChoose(PullDown& /*menu*/, int /*item*/, ChosenBy /*by*/) {
    return HookReply::NotMine();
  }
};

class PullDown {
 public:
  PullDown(Toolkit& tk, const PullDownSpec& spec, PullDownHooks* hooks = nullptr);

  // Opens the box, runs the menu until it closes, restores the screen, the
  // cursor, textAttr and the mouse limits. When the box cannot be saved the
  // menu does not open and the result is Escape.
  PullDownResult Run();

  // For hooks.
  Toolkit& tk() { return tk_; }
  const PullDownSpec& spec() const { return spec_; }
  int BarItem() const { return bar_; }
  // Moves the bar, repainting the old row in the menu colour.
  void MoveBar(int item);
  void Repaint();  // texts, items, bar, then the hook's Draw
  // The frame and its opening, then Repaint: for a hook that let something
  // redraw the screen around the box.
  void DrawAgain();
  // Holds the pointer in the menu's area again (and at its start place):
  // for a hook that ran a screen with limits of its own.
  void HoldPointer();

 private:
  void DrawBox();
  void PaintRow(int row, Attr attr);
  HookReply HandleKey(Key key);
  HookReply HandleClick(int row, int col);
  HookReply Choose(int item, ChosenBy by);
  HookReply Neighbour(MenuExit side, ChosenBy by);
  HookReply Apply(HookReply reply);
  // Opens the box and runs the menu until it closes; the box's screen,
  // the cursor, textAttr and the window are put back (ScreenKeeper).
  PullDownResult OpenAndRun();
  int ItemAtRow(int row) const;

  Toolkit& tk_;
  const PullDownSpec spec_;
  PullDownHooks* hooks_;
  int bar_ = 0;
};

}  // namespace corv
