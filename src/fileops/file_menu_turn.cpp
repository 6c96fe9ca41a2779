// The turn of the main loop that the File pull-down takes: the menu, then
// what it chose, and the list put back as the user left it.
#include "browser/list_cells.h"
#include "browser/status_line.h"
#include "fileops/file_ops.h"
#include "fileops/messages.h"

namespace corv {
namespace {

// A tagged delete: into the trash can when it is on, else for good. The
// list is read again either way.
void DeleteChosen(FileList& list) {
  BrowserContext& ctx = list.context();
  if (ctx.settings().trashcanOn() == 1) {
    if (const auto can = PrepareTrashcan(ctx)) {
      (void)CopyMoveTagged(list, CopyMode::Move, *can);
      ctx.settings().appendNameToDest() = 0;
    } else {
      // Nothing is deleted: the user learns why (a home that cannot be written).
      ctx.tk.Beep(BeepKind::Error);
      fileops::ShowTrashError(ctx.tk, ctx.dos, can.error());
    }
  } else {
    DeleteTagged(list);
  }
  ctx.run.rescanRequested = true;
}

}  // namespace

MenuOutcome FileMenuTurn(FileList& list) {
  BrowserContext& ctx = list.context();
  Toolkit& tk = ctx.tk;
  tk.WaitButtonsReleased();
  ReadSlotName(tk, ctx.run);
  const SlotPos back = CursorSlot(tk);
  const FileChoice choice = FileMenu(list);
  if (choice.outcome != MenuOutcome::Changed) {
    return choice.outcome;
  }
  if (choice.action == FileAction::Delete) {
    DeleteChosen(list);
    return MenuOutcome::Leave;
  }
  const CopyMode mode = choice.action == FileAction::Copy ? CopyMode::Copy : CopyMode::Move;
  if (const auto destination = AskDestination(ctx, mode)) {
    if (CopyMoveTagged(list, mode, *destination).lastDidNotFit) {
      ShowDiskFull(tk);
    }
    DrawStatusLine(tk, ctx.dos, ctx.run);
  }
  SetCursorSlot(tk, back);
  PaintEntry(tk, ctx.settings().CURSOR());
  ctx.settings().appendNameToDest() = 0;
  list.DrawListFrame();
  DrawStatusLine(tk, ctx.dos, ctx.run);
  return MenuOutcome::Leave;
}

}  // namespace corv
