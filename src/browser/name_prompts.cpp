// F5 and Alt-R: a new directory, and a new name for the entry under the
// cursor. The typed text goes to DOS as it is, as a name or a path on the
// mapped drives.
#include <string>

#include "browser/drives_and_dirs.h"
#include "browser/list_cells.h"
#include "screen/screen_keeper.h"
#include "browser/status_line.h"
#include "screen/entry_buffer.h"

namespace corv {
namespace {

// The four numbers are top, left, bottom and right, so the rows and columns below must stay inside
// 7 to 14 and 7 to 73.
constexpr Rect kMakeDirBox{7, 7, 14, 73};
constexpr int kMakeDirTextCol = 9;
constexpr int kMakeDirPromptRow = 8, kMakeDirWhereRow = 9, kMakeDirEntryRow = 11,
              kMakeDirErrorRow = 12;
constexpr std::string_view kMakeDirPrompt = "Enter name of the new directory to reside in ";
constexpr std::string_view kMakeDirFailed = " Can not make the directory: ";
constexpr uint8_t kDirNameMax = 20;

constexpr Rect kRenameBox{9, 0, 12, 77};
constexpr int kRenameTitleRow = 9, kRenameNameRow = 10, kRenameEntryRow = 11, kRenameCol = 2;
constexpr std::string_view kRenameTitle = " RENAME ";
constexpr std::string_view kDirTag = "<DIR> ";
constexpr uint8_t kNewNameMax = 65;

// One line entry at (row, col) in the window's colour, with the text cursor.
std::string EnterText(Toolkit& tk, int row, int col, uint8_t maximum, bool& abandoned) {
  // The entry starts at the cursor, so the move comes first; the text cursor shows only while the
  // line is being typed.
  tk.MoveTo(row, col);
  tk.SetCursor();
  tk.ShowTextCursor();
  EntryBuffer entry(maximum);
  tk.LineEntry(entry);
  tk.HideTextCursor();
  abandoned = entry.Abandoned();
  // An abandoned entry gives an empty string, but so can one left blank, which is why the flag is
  // handed back as well.
  return abandoned ? std::string() : std::string(entry.Text());
}

}  // namespace

void MakeDirectory(BrowserContext& ctx) {
  Toolkit& tk = ctx.tk;
  tk.FlushKeys();
  ScreenKeeper keep(tk);
  const Attr attr = tk.settings().HIGHLITE();
  if (!tk.OpenWindow(kMakeDirBox, attr)) {
    return;
  }
  tk.DrawFrame();
  WriteIn(tk, kMakeDirPromptRow, kMakeDirTextCol, attr, kMakeDirPrompt);
  // 73 - 9 = 64 characters, columns 9 to 72, so a long path stops short of the box's right edge.
  constexpr size_t kWhereWidth = kMakeDirBox.right - kMakeDirTextCol;
  WritePlain(tk, kMakeDirWhereRow, kMakeDirTextCol, attr,
             FitPath(CurrentPathText(ctx.dos), kWhereWidth));
  // EnterText takes no colour of its own, so the window's is set here before the call.
  tk.textAttr = attr;
  bool abandoned = false;
  const std::string name = EnterText(tk, kMakeDirEntryRow, kMakeDirTextCol, kDirNameMax, abandoned);
  if (!abandoned) {
    // The request is set ahead of the call and withdrawn if DOS refuses; an abandoned prompt
    // leaves the flag as it was.
    ctx.run.rescanRequested = true;
    if (!ctx.dos.MakeDirectory(name)) {
      ctx.run.rescanRequested = false;
      tk.Beep(BeepKind::Error);
      WriteIn(tk, kMakeDirErrorRow, kMakeDirTextCol, attr, kMakeDirFailed);
      // The name follows the message, at the column where the cursor was left.
      WritePlain(tk, kMakeDirErrorRow, tk.cursorCol, attr, name);
      // The box closes right after this, so the wait keeps the error readable; a click must also
      // be let go before the browser goes on.
      tk.WaitKeyOrClick();
      tk.WaitButtonsReleased();
    }
  }
  tk.CloseWindow();
}

void RenameEntry(BrowserContext& ctx) {
  Toolkit& tk = ctx.tk;
  ReadSlotName(tk, ctx.run);
  // Cleared first, so each early return below leaves no re-read requested; only a rename that
  // worked sets it.
  ctx.run.rescanRequested = false;
  const std::string name(ctx.run.CurrentName());
  // An empty slot or an entry deleted since the page was drawn has nothing
  // to rename.
  const DosResult<uint8_t> attributes =
      name.empty() ? Fail(DosError::FileNotFound) : ctx.dos.GetAttributes(name);
  if (!attributes) {
    tk.Beep(BeepKind::Error);
    return;
  }
  const bool directory = *attributes == kAttrDirectory;
  std::string typed;
  bool abandoned = false;
  {
    // The block ends the keeper's life once the window is closed, before the rename is tried.
    ScreenKeeper keep(tk);
    const Attr attr = tk.settings().HIGHLITE();
    if (!tk.OpenWindow(kRenameBox, attr)) {
      return;
    }
    tk.DrawFrame();
    // The title shares row 9 with the top of the box, so it has to be written after the frame.
    WriteIn(tk, kRenameTitleRow, kRenameCol, attr, kRenameTitle);
    const std::string_view tag = directory ? kDirTag : std::string_view();
    WriteIn(tk, kRenameNameRow, kRenameCol, attr, tag);
    WritePlain(tk, kRenameNameRow, tk.cursorCol, attr, name + ">");
    WriteIn(tk, kRenameEntryRow, kRenameCol, attr, tag);
    tk.textAttr = attr;
    // The entry starts behind the tag: column 2 + 6 = 8 for a directory, column 2 for a file. Even
    // from column 8, 65 characters end at column 72, inside the box.
    typed = EnterText(tk, kRenameEntryRow, kRenameCol + static_cast<int>(tag.size()), kNewNameMax,
                      abandoned);
    tk.CloseWindow();
  }
  // The tests run left to right, so DOS is asked only when there is a new name; giving up sounds
  // the same tone as a refused rename.
  if (abandoned || typed.empty() || !ctx.dos.Rename(name, typed)) {
    tk.Beep(BeepKind::Error);
    return;
  }
  ctx.run.rescanRequested = true;
}

}  // namespace corv
