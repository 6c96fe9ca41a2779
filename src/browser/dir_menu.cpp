// The Dir pull-down: into the directory under the cursor, or to a typed path.
#include <algorithm>
#include <string>

#include "browser/drives_and_dirs.h"
#include "browser/list_cells.h"
#include "screen/screen_keeper.h"
#include "screen/entry_buffer.h"
#include "screen/markup.h"
#include "screen/pull_down.h"

namespace corv {
namespace {

constexpr int kChangeDirRow = 6, kAbortRow = 8;
constexpr PullDownItem kDirItems[] = {
    {kChangeDirRow, "[^D] change Dir"_hot, "D"},
    {kAbortRow, "[Esc] Abort", "", PullDownItem::Role::Abort},
};
constexpr int kChangeDirItem = 0;

constexpr PullDownSpec kDirMenu{
    .number = menu::kDir,
    .box = Rect{4, 45, 10, 70},
    // The box opens into the bar under "Dir".
    .opening = BoxOpening{48, 0xBC, 54, 0xC8},
    .textCol = 48,
    .texts = {},
    .items = kDirItems,
    .barLeft = 46,
    .barRight = 69,
    .mouseArea = Rect{kChangeDirRow, 45, kAbortRow, 70},
};

// The path prompt along the bottom of the screen.
constexpr Rect kPathBox{20, 0, 23, 79};
constexpr int kPathPromptRow = 21, kPathPromptCol = 1;
constexpr std::string_view kPathPrompt = "  Enter new path: ";
constexpr Rect kPathField{22, 1, 22, 70};
constexpr Attr kFieldColour = 0x07;
constexpr uint8_t kPathMax = 65;

// A typed path is always taken from the root of the current drive, so a
// drive letter in it makes the change fail; a trailing backslash goes,
// except from the root itself.
std::string PathFromRoot(std::string_view typed) {
  std::string path(typed);
  if (path.front() != '\\') {
    path.insert(path.begin(), '\\');
  }
  if (path.size() > 1 && path.back() == '\\') {
    path.pop_back();
  }
  return path;
}

std::string AskPath(Toolkit& tk) {
  ScreenKeeper keep(tk);
  const Attr attr = tk.settings().HIGHLITE();
  if (!tk.OpenWindow(kPathBox, attr)) {
    return {};
  }
  tk.DrawFrame();
  WriteIn(tk, kPathPromptRow, kPathPromptCol, attr, kPathPrompt);
  ClearArea(tk, kPathField, kFieldColour);
  tk.MoveTo(kPathField.top, kPathField.left);
  tk.SetCursor();
  tk.ShowTextCursor();
  EntryBuffer entry(kPathMax);
  tk.LineEntry(entry);
  tk.HideTextCursor();
  tk.CloseWindow();
  return entry.Abandoned() ? std::string() : std::string(entry.Text());
}

class DirHooks : public PullDownHooks {
 public:
  DirHooks(BrowserContext& ctx, SlotPos entry) : ctx_(ctx), entry_(entry) {}

  HookReply OnChoose(PullDown& /*menu*/, int item, ChosenBy /*by*/) override {
    if (item == kChangeDirItem) {
      SetCursorSlot(ctx_.tk, entry_);
      ChangeDirectory(ctx_);
    }
    return HookReply::NotMine();
  }

 private:
  BrowserContext& ctx_;
  SlotPos entry_;
};

}  // namespace

MenuOutcome DirMenu(BrowserContext& ctx) {
  const SlotPos entry = CursorSlot(ctx.tk);
  ReadSlotName(ctx.tk, ctx.run);
  DirHooks hooks(ctx, entry);
  PullDown menu(ctx.tk, kDirMenu, &hooks);
  return OutcomeOf(menu.Run().exit);
}

void ChangeDirectory(BrowserContext& ctx) {
  const std::string name(ctx.run.CurrentName());
  const DosResult<uint8_t> attributes =
      name.empty() ? Fail(DosError::FileNotFound) : ctx.dos.GetAttributes(name);
  if (attributes && *attributes == kAttrDirectory) {
    EnterDirectory(ctx, name);
    return;
  }
  const std::string typed = AskPath(ctx.tk);
  if (typed.empty()) {
    return;
  }
  if (!ctx.dos.ChangeDirectory(PathFromRoot(typed))) {
    ctx.tk.Beep(BeepKind::Error);
  }
}

bool EnterDirectory(BrowserContext& ctx, std::string_view name) {
  const std::string current = ctx.dos.CurrentDirectory().value_or("");
  std::string path(1, '\\');
  if (name == "..") {
    path.append(current);
    path.resize(std::max<size_t>(path.rfind('\\'), 1));  // the root keeps its backslash
  } else if (name == ".") {
    path.push_back('.');  // the root marker: DOS takes "\." for the root
  } else {
    if (!current.empty()) {
      path.append(current).push_back('\\');
    }
    path.append(name);
  }
  if (!ctx.dos.ChangeDirectory(path)) {
    ctx.tk.Beep(BeepKind::Error);
    return false;
  }
  return true;
}

}  // namespace corv
