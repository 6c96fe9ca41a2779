// The Set pull-down, whose one item opens the settings screen.
#include "settings/set_menu.h"

#include "screen/markup.h"
#include "screen/pull_down.h"
#include "settings/settings_screen.h"

namespace corv {
namespace {

constexpr int kSettingsRow = 6, kAbortRow = 8;
constexpr PullDownItem kSetItems[] = {
    {kSettingsRow, "[^S]ettings "_hot, "S"},
    {kAbortRow, "[Esc] Abort", "", PullDownItem::Role::Abort},
};
constexpr int kSettingsItem = 0;
constexpr int kColoursChanged = 1;

constexpr PullDownSpec kSetMenu{
    .number = menu::kSet,
    .box = Rect{4, 50, 10, 70},
    // The box opens into the bar under "Set".
    .opening = BoxOpening{54, 0xBC, 61, 0xC8},
    .textCol = 55,
    .texts = {},
    .items = kSetItems,
    .barLeft = 51,
    .barRight = 69,
    .mouseArea = Rect{kSettingsRow, 50, kAbortRow, 70},
};

class SetHooks : public PullDownHooks {
 public:
  explicit SetHooks(SettingsContext& ctx) : ctx_(ctx) {}

  HookReply OnChoose(PullDown& menu, int item, ChosenBy /*by*/) override {
    if (item != kSettingsItem) {
      return HookReply::NotMine();
    }
    if (SettingsScreen(ctx_)) {
      return HookReply::CloseWith(kColoursChanged);
    }
    menu.MoveBar(kSettingsItem);
    menu.HoldPointer();
    return HookReply::Stay();
  }

 private:
  SettingsContext& ctx_;
};

}  // namespace

MenuOutcome SetMenu(SettingsContext& ctx) {
  SetHooks hooks(ctx);
  PullDown menu(ctx.tk, kSetMenu, &hooks);
  // Only the colour editor closes it with a code: the colours changed.
  const MenuExit exit = menu.Run().exit;
  return exit == MenuExit::Closed ? MenuOutcome::Changed : OutcomeOf(exit);
}

}  // namespace corv
