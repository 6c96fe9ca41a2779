// The file operations: the File pull-down, copy and move of the tagged
// files into one directory, and delete with or without the trash can. They
// work on the page on screen (tags are marks in its cells) through the file
// list, and on DOS's current drive and directory.
//
//   FileMenuTurn(list);          // the File pull-down and what it chose
//   DeleteUnderCursor(list);     // Alt-D
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "browser/drives_and_dirs.h"
#include "browser/file_list.h"

namespace corv {

enum class CopyMode : uint8_t { Copy, Move };

// What the File pull-down was left with; `action` names the chosen item
// when `outcome` is Changed.
enum class FileAction : uint8_t { Copy, Move, Delete };
struct FileChoice {
  MenuOutcome outcome;
  FileAction action;
};

// The pull-down itself; X (or a click on it) switches the trash can and the
// menu stays open.
FileChoice FileMenu(FileList& list);
// Flips trashcanOn; the menu redraws its line and picture.
void ToggleTrashcan(SettingsRecord& s);

// The whole turn of the File pull-down: the menu, then the copy or move
// (with the destination prompt, the disk-full window and the list put back)
// or the delete. A move or a delete sets rescanRequested; Left and Right
// ask for the Print and X Drive pull-downs.
MenuOutcome FileMenuTurn(FileList& list);

// The destination prompt of copy and move: the resolved directory ("C:\" or
// "C:\LETTERS\OLD\"), or nothing (with the error tone) when it was left
// empty, abandoned or names no directory.
std::optional<std::string> AskDestination(BrowserContext& ctx, CopyMode mode);
// A typed path as a full upper-case directory path ending in "\": "\X\" is
// from the root of the current drive, "A:" the root of A:, "A:X\" relative to
// A:'s current directory. The current drive and every directory it changed
// on the way are as they were afterwards, whatever the result.
std::optional<std::string> ResolveDestination(Dos& dos, std::string_view path);

// "C:\\" or "C:\\LETTERS\\": the current directory as a destination reads.
std::string CurrentDirectoryPath(Dos& dos);

struct CopyMoveResult {
  bool lastDidNotFit = false;  // the last file tried found no room
};
// Copies or moves the tagged entries of the page into `destination` (a
// resolved directory path).
CopyMoveResult CopyMoveTagged(FileList& list, CopyMode mode, std::string_view destination);
// The main loop's window after a copy or move whose last file found no room.
void ShowDiskFull(Toolkit& tk);

// The trash can (the desktop trash's files/) made ready, created on first
// use: its destination text ("C:\LOCAL~1\SHARE\TRASH\FILES\"), or the
// error when it can be neither found nor made. Drive and directory stay.
DosResult<std::string> PrepareTrashcan(BrowserContext& ctx);
// The tagged entries of the page deleted for good, after a confirmation,
// with a count of what was deleted.
void DeleteTagged(FileList& list);
// Alt-D: the entry under the cursor deleted (a file into the trash can when
// it is on, an empty directory removed), marked deleted on the page.
void DeleteUnderCursor(FileList& list);

}  // namespace corv
