// The File pull-down: copy, move or delete the tagged files, with the trash
// can line and its picture, switched by X.
#include <array>
#include <string_view>

#include "fileops/file_ops.h"
#include "fileops/fileops_layout.h"
#include "screen/markup.h"
#include "screen/pull_down.h"
#include "screen/screen_keeper.h"

namespace corv {
namespace {

using namespace fileops;

constexpr PullDownItem kFileItems[] = {
    {kCopyRow, "  [^C]opy   tagged files"_hot, "C"},
    {kMoveRow, "  [^M]ove   tagged files"_hot, "M"},
    {kDeleteRow, "  [^D]elete tagged files"_hot, "D"},
    {kAbortRow, "  [Esc]    Abort", "", PullDownItem::Role::Abort},
};
// What each item above does when it is chosen (Abort is never chosen).
constexpr FileAction kItemActions[] = {FileAction::Copy, FileAction::Move, FileAction::Delete};

constexpr PullDownSpec kFileMenu{
    .number = menu::kFile,
    .box = kFileBox,
    // The box opens into the bar under "File".
    .opening = BoxOpening{31, 0xBC, 38, 0xC8},
    .textCol = kFileTextCol,
    .texts = {},
    .items = kFileItems,
    .barLeft = kFileBarLeft,
    .barRight = kFileBarRight,
    .mouseArea = kFileMouseArea,
};

constexpr std::string_view kTrashOnLine = "  Use Trashcan for DELETE [^X]"_hot;
constexpr std::string_view kTrashOffLine = "  Real DELETE!            [^X]"_hot;
// A can with its lid, or a tick where it stood.
constexpr std::array<std::string_view, 3> kCanPicture{"   \xDE\xDD", " \xDB\xDB\xDB", "_\xDB\xDB\xDB"};
constexpr std::array<std::string_view, 3> kNoCanPicture{"     ", "\xFB   ", "    "};

class FileHooks : public PullDownHooks {
 public:
  explicit FileHooks(FileList& list) : list_(list) {}

  void Draw(PullDown& menu) override {
    if (!drawn_) {
      drawn_ = true;
      DrawTrashcan(menu);
    }
  }

  HookReply OnKey(PullDown& menu, Key key) override {
    if (UpperCase(key.ch) == 'X') {
      return Toggle(menu);
    }
    return HookReply::NotMine();
  }

  HookReply OnClick(PullDown& menu, int row, int col) override {
    if (row > kInfoRowsEnd) {
      return HookReply::NotMine();
    }
    if (row == kTrashLineRow && col == kTrashToggleCol) {
      return Toggle(menu);
    }
    return HookReply::Stay();
  }

 private:
  HookReply Toggle(PullDown& menu) {
    ToggleTrashcan(list_.context().settings());
    DrawTrashcan(menu);
    return HookReply::Stay();
  }

  void DrawTrashcan(PullDown& menu) {
    Toolkit& tk = menu.tk();
    ScreenKeeper keep(tk);
    const bool on = tk.settings().trashcanOn() == 1;
    WriteIn(tk, kTrashLineRow, kTrashLineCol, list_.context().run.indicatorOff,
            on ? kTrashOnLine : kTrashOffLine);
    const auto& picture = on ? kCanPicture : kNoCanPicture;
    // In the menu colour, on the bar's row too.
    for (size_t i = 0; i < picture.size(); ++i) {
      WritePlain(tk, kPictureRow + static_cast<int>(i), kPictureCol, tk.menuColour, picture[i]);
    }
  }

  FileList& list_;
  bool drawn_ = false;
};

}  // namespace

void ToggleTrashcan(SettingsRecord& s) { s.trashcanOn() = s.trashcanOn() == 1 ? 0 : 1; }

FileChoice FileMenu(FileList& list) {
  FileHooks hooks(list);
  PullDown menu(list.context().tk, kFileMenu, &hooks);
  const PullDownResult result = menu.Run();
  const MenuOutcome outcome = OutcomeOf(result.exit);
  if (outcome != MenuOutcome::Changed) {
    return {outcome, FileAction::Copy};
  }
  return {outcome, kItemActions[result.item]};
}

}  // namespace corv
