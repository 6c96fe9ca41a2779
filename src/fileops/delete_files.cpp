// Delete: the trash can made ready, the tagged files deleted for good with
// a count, and Alt-D on the entry under the cursor.
#include <string>

#include "browser/directory_scan.h"
#include "browser/list_cells.h"
#include "browser/status_line.h"
#include "platform/text/utf8_text.h"
#include "fileops/copy_file.h"
#include "fileops/file_ops.h"
#include "fileops/fileops_layout.h"
#include "fileops/messages.h"
#include "fileops/poll_keys.h"
#include "screen/screen_keeper.h"

namespace corv {
namespace {

using namespace fileops;

// The count in three columns with leading blanks.
std::string CountField(int count) {
  std::string digits = std::to_string(count);
  if (digits.size() < 3) {
    digits.insert(digits.begin(), 3 - digits.size(), ' ');
  }
  return digits;
}

// The host's own name of an entry of the current directory as the screen
// shows it, cut from the left to `room`: "Meeting notes.txt" for
// MEETIN~1.TXT; the DOS name where the host has none for it.
std::string ShownName(Dos& dos, const std::string& name, size_t room) {
  const DosResult<std::string> host = dos.HostNameOf(name);
  return FitPath(host ? Cp437ScreenTextOfUtf8(*host) : name, room);
}

void DrawDeleteBox(Toolkit& tk) {
  tk.textAttr = tk.settings().HIGHLITE();
  tk.ClearWindow();
  tk.textAttr = tk.settings().CURSOR();
  tk.DrawFrame();
}

// Alt-D's deletion of one entry by its name: an empty directory is
// removed; a file goes into the trash can when it is on, as the tagged
// delete moves it there (by a rename where the host can, else by a copy
// and then the delete; its record written first and taken back when it
// does not get in), else is deleted. An entry already in a can stays.
bool DeleteEntry(BrowserContext& ctx, const std::string& name) {
  Dos& dos = ctx.dos;
  if (name.empty() || name == "." || name == "..") {
    return false;
  }
  const DosResult<uint8_t> attributes = dos.GetAttributes(name);
  if (attributes && *attributes == kAttrDirectory) {
    return dos.RemoveDirectory(name).has_value();
  }
  if (ctx.settings().trashcanOn() == 1) {
    const std::string here = CurrentDirectoryPath(dos);
    const DosResult<std::string> can = dos.IsTrashCan(here) ? DosResult<std::string>(Fail(DosError::AccessDenied))
                                                            : PrepareTrashcan(ctx);
    if (!can || !attributes) {
      return false;
    }
    // A copy's progress and messages use the status rows; they are put back.
    Toolkit& tk = ctx.tk;
    if (!tk.SaveWindow(kStatusBox)) {
      return false;
    }
    EveryPollAsksTheHost poll(tk.pc());
    const bool sameDrive = UpperCase(static_cast<uint8_t>((*can)[0])) - 'A' == dos.CurrentDrive();
    const FileOutcome outcome = TransferEntry(ctx, CopyMode::Move, sameDrive, name, *can);
    tk.CloseWindow();
    return outcome == FileOutcome::Done;
  }
  return dos.Delete(name).has_value();
}

}  // namespace

DosResult<std::string> PrepareTrashcan(BrowserContext& ctx) {
  const DosResult<std::string> can = ctx.dos.PrepareTrashFor(CurrentDirectoryPath(ctx.dos));
  CORV_RETURN_IF_FAILED(can);
  return *can + "\\";
}

void DeleteTagged(FileList& list) {
  BrowserContext& ctx = list.context();
  Toolkit& tk = ctx.tk;
  SettingsRecord& s = ctx.settings();
  const SlotPos back = CursorSlot(tk);
  {
    ScreenKeeper keep(tk);
    if (!tk.OpenWindow(kDeleteBox, s.HIGHLITE())) {
      return;
    }
    DrawDeleteBox(tk);
    WriteIn(tk, kDeleteAskRow, kDeleteAskCol, s.HIGHLITE(), kDeleteAsk);
    tk.Beep(BeepKind::Error);
    tk.Beep(BeepKind::Error);
    if (WaitForAnswer(tk, 'Y', 'N') == Answer::Yes) {
      EveryPollAsksTheHost poll(tk.pc());
      SetCursorSlot(tk, kFirstSlot);
      s.appendNameToDest() = 0;
      list.endReached = false;
      int count = 0;
      while (list.NextTagged()) {
        const std::string name(ctx.run.CurrentName());
        {
          ScreenKeeper inBox(tk);
          tk.SetWindow(kDeleteBox);
          DrawDeleteBox(tk);
          WriteIn(tk, kDeletingRow, kDeletingCol, s.HIGHLITE(), kDeleting);
          WritePlain(tk, kDeletingRow, kDeletingCol + static_cast<int>(kDeleting.size()), s.HIGHLITE(),
                     ShownName(ctx.dos, name, kDeletingNameRoom));
          WriteIn(tk, kDeletingRow, tk.cursorCol, s.HIGHLITE(), kPressEsc);
        }
        if (tk.PeekKey() && tk.ReadKey().ch == keys::kEsc.ch) {
          break;
        }
        // A file that cannot go (read-only, in use) stays, uncounted.
        if (ctx.dos.Delete(name)) {
          ++count;
        }
        list.MoveDown();
        if (list.endReached) {
          break;
        }
      }
      ScreenKeeper inBox(tk);
      tk.SetWindow(kDeleteBox);
      DrawDeleteBox(tk);
      WriteIn(tk, kCountRow, kCountCol, s.HIGHLITE(), CountField(count) + std::string(kFilesDeleted));
      tk.Delay(kMessagePause);
    }
    tk.SetWindow(kDeleteBox);
    tk.CloseWindow();
  }
  SetCursorSlot(tk, back);
  PaintEntry(tk, s.CURSOR());
}

void DeleteUnderCursor(FileList& list) {
  BrowserContext& ctx = list.context();
  Toolkit& tk = ctx.tk;
  const SettingsRecord& s = ctx.settings();
  ReadSlotName(tk, ctx.run);
  const std::string name(ctx.run.CurrentName());
  const SlotPos slot = CursorSlot(tk);
  bool deleted = false;
  {
    ScreenKeeper keep(tk);
    ClearArea(tk, Rect{kAltDRow, kAltDFirstCol, kAltDRow, kAltDLastCol}, kAltDColour);
    WriteIn(tk, kAltDRow, kAltDAskCol, kAltDColour, kAltDAsk);
    WritePlain(tk, kAltDRow, kAltDNameCol, kAltDColour, ShownName(ctx.dos, name, kAltDNameRoom));
    if (WaitForAnswer(tk, 'Y', 'N') == Answer::Yes) {
      ClearArea(tk, Rect{kAltDRow, kAltDWorkFirstCol, kAltDRow, kAltDLastCol}, kAltDColour);
      WriteIn(tk, kAltDRow, kAltDAskCol, kAltDColour, kDeleting);
      deleted = DeleteEntry(ctx, name);
      if (!deleted) {
        WriteIn(tk, kAltDRow, kAltDFailCol, kAltDColour, kNotDeleted);
        tk.Beep(BeepKind::Notice);
        tk.Beep(BeepKind::Error);
        tk.Beep(BeepKind::Notice);
        tk.Beep(BeepKind::Error);
      }
    }
    if (!list.scan().infoLineOn) {
      ClearArea(tk, Rect{kAltDRow, kAltDFirstCol, kAltDRow, kAltDLastCol}, s.NORMAL());
      list.scan().ShowFreeSpace();
    }
  }
  if (deleted) {
    SetMark(tk, slot, layout::kDeletedMark);
  }
}

}  // namespace corv
