// Row 1 of the file screen: the free-space field and the information line.
#include "browser/byte_count_field.h"
#include "browser/directory_scan.h"
#include "browser/list_cells.h"
#include "browser/list_layout.h"
#include "screen/screen_keeper.h"

namespace corv {
namespace {

using namespace layout;

// Draws row 1 of the file screen from fresh DOS answers. The free-space figure is kept in a member
// between calls, while the information line is built anew from the name in the slot at the cursor:
// a notice for what cannot be read, a directory label, or name, size, date and time. The two
// fields share column 65, so the one drawn later colours that cell.
constexpr Rect kFreeSpaceField{kInfoRow, kFreeSpaceFirstCol, kInfoRow, kFreeSpaceLastCol};
constexpr Rect kInfoLine{kInfoRow, kInfoFirstCol, kInfoRow, kInfoLastCol};
constexpr Rect kRowOne{kInfoRow, kInfoFirstCol, kInfoRow, kRowOneLastCol};

void ShowNotText(Toolkit& tk) {
  const Attr attr = tk.settings().CURSOR();
  ClearArea(tk, kInfoLine, attr);
  WriteIn(tk, kInfoRow, kInfoTextCol, attr, kNotTextFile);
}

}  // namespace

void DirectoryScan::ShowFreeSpace() {
  Toolkit& tk = ctx_.tk;
  ScreenKeeper keep(tk);
  ClearArea(tk, kFreeSpaceField, tk.settings().HIGHLITE());
  const DosResult<uint64_t> free = ctx_.dos.FreeSpace(0);
  // When DOS gives no figure the member keeps its last value, so after the two beeps the field
  // shows the previous free space.
  if (free) {
    freeSpace_ = *free;
  } else {
    tk.Beep(BeepKind::Error);
    tk.Beep(BeepKind::Error);
  }
  WriteIn(tk, kInfoRow, kFreeSpaceValueCol, tk.settings().MARK(),
          ByteCountField(freeSpace_, kFreeSpacePlaces));
}

void DirectoryScan::ShowInfoLine() {
  Toolkit& tk = ctx_.tk;
  Dos& dos = ctx_.dos;
  ReadSlotName(tk, ctx_.run);
  const std::string name(ctx_.run.CurrentName());
  ScreenKeeper keep(tk);

  // An empty slot names nothing (and an empty name would be the directory).
  const DosResult<uint8_t> attributes =
      name.empty() ? Fail(DosError::FileNotFound) : dos.GetAttributes(name);
  if (!attributes) {
    return ShowNotText(tk);
  }
  if (*attributes == kAttrDirectory) {
    ClearArea(tk, kInfoLine, kDirectoryInfoColour);
    WriteIn(tk, kInfoRow, kInfoTextCol, kDirectoryInfoColour, kDirectoryInfo);
    return;
  }
  const DosResult<Handle> handle = dos.Open(name, OpenMode::Read);
  if (!handle) {
    return ShowNotText(tk);
  }
  // Seeking to the end yields the size without reading the file; a failed seek shows as 0.
  const uint64_t size = dos.Seek(*handle, 0, SeekFrom::End).value_or(0);
  const FileStamp stamp = dos.GetFileTime(*handle).value_or(FileStamp{});

  const Attr attr = tk.settings().HIGHLITE();
  ClearArea(tk, kInfoLine, attr);
  WritePlain(tk, kInfoRow, kInfoFirstCol, attr, name);
  WriteIn(tk, kInfoRow, kInfoSizeLabelCol, attr, kSizeLabel);
  WriteIn(tk, kInfoRow, kInfoSizeCol, attr, ByteCountField(size, kFileSizePlaces));
  tk.FileDateTime(stamp);
  tk.MoveTo(kInfoRow, kInfoDateCol);
  tk.DateToScreen();
  tk.TimeToScreen();
  (void)dos.Close(*handle);
}

void DirectoryScan::ToggleInfoLine() {
  infoLineOn = !infoLineOn;
  // Switching on draws nothing here. Switching off blanks columns 1 to 78, which takes the
  // free-space field with it.
  if (!infoLineOn) {
    ScreenKeeper keep(ctx_.tk);
    ClearArea(ctx_.tk, kRowOne, ctx_.tk.settings().NORMAL());
  }
}

void DirectoryScan::RedrawRowOne() {
  {
    // The inner block ends this keeper before ShowFreeSpace sets up its own, and the field is
    // drawn after the clearing that would wipe it.
    ScreenKeeper keep(ctx_.tk);
    ClearArea(ctx_.tk, kRowOne, ctx_.tk.settings().NORMAL());
  }
  ShowFreeSpace();
}

}  // namespace corv
