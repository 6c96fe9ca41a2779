// The X Drive pull-down: the drive letters in a list of up to 17 rows that
// scrolls when there are more drives, a bar, and the letters typed directly.
#include <algorithm>
#include <string>

#include "browser/drives_and_dirs.h"
#include "screen/mouse_pace.h"
#include "screen/screen_keeper.h"
#include "screen/pull_down.h"

namespace corv {
namespace {

constexpr int kBoxTop = 4, kBoxLeft = 32, kBoxRight = 55, kLastBoxRow = 24;
constexpr int kFirstListRow = 7, kLastListRow = 23;
constexpr int kListRows = kLastListRow - kFirstListRow + 1;  // 17
constexpr int kLetterCol = 43;
constexpr int kBarLeft = 33, kBarRight = 54;
constexpr int kLegendRow = 6, kLegendCol = 33;
constexpr std::string_view kLegend = "[~\x19~] [~\x18~]  [~Enter~]";
constexpr MenuText kDriveTexts[] = {{5, 33, "Enter letter of Drive"}};
constexpr int kErrorCol = 15;
constexpr std::string_view kDriveError = "  Drive Error ";
constexpr int kPauseHundredths = 90;
// The legend's targets on row 6.
constexpr int kDownFirstCol = 33, kDownLastCol = 37, kUpFirstCol = 39, kUpLastCol = 43,
              kEnterFirstCol = 45;

// Which letters the list shows and where the bar is.
class DriveList {
 public:
  explicit DriveList(int drives) : drives_(std::clamp(drives, 1, 26)) {}

  int Rows() const { return std::min(drives_, kListRows); }
  int LastRow() const { return kFirstListRow + Rows() - 1; }
  int BarRow() const { return kFirstListRow + bar_; }
  int TopDrive() const { return top_; }
  int BarDrive() const { return top_ + bar_; }

  void Down() {
    if (bar_ < Rows() - 1) {
      ++bar_;
    } else if (drives_ >= kListRows) {
      // A full list scrolls up; past the last drive it starts again at A.
      if (BarDrive() + 1 >= drives_) {
        top_ = bar_ = 0;
      } else {
        ++top_;
      }
    } else {
      bar_ = 0;
    }
  }

  void Up() {
    if (bar_ > 0) {
      --bar_;
    } else if (drives_ < kListRows) {
      bar_ = Rows() - 1;
    } else if (top_ > 0) {
      --top_;  // the list scrolls down
    } else {
      top_ = drives_ - kListRows;  // before A: the list's end
      bar_ = kListRows - 1;
    }
  }

 private:
  int drives_;
  int top_ = 0;  // the drive on the first list row, 0 = A
  int bar_ = 0;  // the bar's list row
};

// Makes `drive` current; when DOS does not take it, says so on the bar's
// row for a moment and goes back to the drive that was current.
void MakeDriveCurrent(BrowserContext& ctx, int drive, int barRow) {
  Dos& dos = ctx.dos;
  const uint8_t previous = dos.CurrentDrive();
  dos.SelectDrive(static_cast<uint8_t>(drive));
  if (dos.CurrentDrive() == drive) {
    return;
  }
  Toolkit& tk = ctx.tk;
  {
    ScreenKeeper keep(tk);
    WriteIn(tk, barRow, kErrorCol, tk.menuColour, kDriveError);
  }
  tk.Delay(kPauseHundredths);
  dos.SelectDrive(previous);
}

class DriveHooks : public PullDownHooks {
 public:
  DriveHooks(BrowserContext& ctx, int drives) : ctx_(ctx), list_(drives) {}

  void Draw(PullDown& /*menu*/) override {
    Toolkit& tk = ctx_.tk;
    ScreenKeeper keep(tk);
    if (tk.mousePresent) {
      tk.skipSpaces = true;
      WriteIn(tk, kLegendRow, kLegendCol, tk.settings().CURSOR() & 0x7F, kLegend);
      tk.skipSpaces = false;
    }
    ClearArea(tk, Rect{kFirstListRow, kBarLeft, list_.LastRow(), kBarRight}, tk.menuColour);
    for (int row = kFirstListRow; row <= list_.LastRow(); ++row) {
      const char letter = static_cast<char>('A' + list_.TopDrive() + row - kFirstListRow);
      WriteIn(tk, row, kLetterCol, tk.menuColour, std::string{letter, ':'});
    }
    tk.SetWindow(Rect{list_.BarRow(), kBarLeft, list_.BarRow(), kBarRight + 1});
    tk.cursorRow = list_.BarRow();
    tk.PaintBar(tk.settings().HIGHLITE());
  }

  HookReply OnKey(PullDown& /*menu*/, Key key) override {
    const uint8_t letter = UpperCase(key.ch);
    if (letter >= 'A' && letter <= 'Z') {
      return Choose(letter - 'A');
    }
    if (key.ch == keys::kEnter.ch) {
      return Choose(list_.BarDrive());
    }
    if (key.ch == 0 && key.scan == scan::kDown) {
      list_.Down();
      return HookReply::Redraw();
    }
    if (key.ch == 0 && key.scan == scan::kUp) {
      list_.Up();
      return HookReply::Redraw();
    }
    return HookReply::NotMine();
  }

  // The legend's targets, each after two mouse paces.
  HookReply OnClick(PullDown& menu, int /*row*/, int col) override {
    MousePace(ctx_.tk);
    MousePace(ctx_.tk);
    if (col == kBoxLeft) {
      return HookReply::Close(PullDownResult{MenuExit::Left, -1, ChosenBy::Click, 0});
    }
    if (col == kBoxRight) {
      return HookReply::Close(PullDownResult{MenuExit::Right, -1, ChosenBy::Click, 0});
    }
    if (col >= kDownFirstCol && col <= kDownLastCol) {
      return OnKey(menu, keys::kDown);
    }
    if (col >= kUpFirstCol && col <= kUpLastCol) {
      return OnKey(menu, keys::kUp);
    }
    if (col >= kEnterFirstCol) {
      return Choose(list_.BarDrive());
    }
    return HookReply::Stay();
  }

 private:
  HookReply Choose(int drive) {
    MakeDriveCurrent(ctx_, drive, list_.BarRow());
    return HookReply::Close(PullDownResult{MenuExit::Chosen, drive, ChosenBy::Hook, 0});
  }

  BrowserContext& ctx_;
  DriveList list_;
};

}  // namespace

MenuOutcome DriveMenu(BrowserContext& ctx) {
  Dos& dos = ctx.dos;
  // Selecting the current drive again tells how many drives there are.
  const int drives = dos.SelectDrive(dos.CurrentDrive());
  const int listRows = std::min(drives, kListRows);
  const PullDownSpec spec{
      .number = menu::kDrive,
      .box = Rect{kBoxTop, kBoxLeft, std::min(kFirstListRow + listRows, kLastBoxRow), kBoxRight},
      // The box opens into the bar under "X Drive".
      .opening = BoxOpening{38, 0xBC, 48, 0xC8},
      .textCol = kBarLeft,
      .texts = kDriveTexts,
      .items = {},
      .barLeft = kBarLeft,
      .barRight = kBarRight,
      .mouseArea = Rect{kLegendRow, kBoxLeft, kLegendRow, kBoxRight},
  };
  DriveHooks hooks(ctx, drives);
  PullDown menu(ctx.tk, spec, &hooks);
  const PullDownResult result = menu.Run();
  dos.SelectDrive(dos.CurrentDrive());
  return OutcomeOf(result.exit);
}

}  // namespace corv
