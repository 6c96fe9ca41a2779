// Where the file operations put things: the File pull-down, the destination
// prompt, the status window of a copy or move and its message boxes, and the
// delete prompts, as named data beside the screens that use them.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/pc/cell.h"
#include "platform/pc/text_screen.h"

namespace corv::fileops {

// ------------------------------------------------------------ the File pull-down
inline constexpr Rect kFileBox{4, 30, 15, 60};
inline constexpr int kFileTextCol = 31;
inline constexpr int kCopyRow = 7, kMoveRow = 9, kDeleteRow = 11, kAbortRow = 13;
inline constexpr int kFileBarLeft = 31, kFileBarRight = 59;
inline constexpr Rect kFileMouseArea{5, 30, 13, 60};
// The trash can line, in the status colour, with its X (hot key) at column 58.
inline constexpr int kTrashLineRow = 5, kTrashLineCol = 31;
inline constexpr int kTrashToggleCol = 58;
inline constexpr int kInfoRowsEnd = 6;  // clicks on rows 5 and 6 are the line's
// The picture beside the items: rows 10 to 12 from column 55, in the menu colour.
inline constexpr int kPictureRow = 10, kPictureCol = 55;

// ------------------------------------------------------------ the destination prompt
inline constexpr Rect kDestinationBox{14, 5, 18, 72};
inline constexpr int kDestinationPromptRow = 15, kDestinationPromptCol = 6;
inline constexpr int kDestinationEntryRow = 16, kDestinationEntryCol = 6;
inline constexpr uint8_t kDestinationMax = 65;
inline constexpr std::string_view kCopyPrompt = "Enter path to copy to:";
inline constexpr std::string_view kMovePrompt = "Enter path to move files to:";

// ------------------------------------------------------------ the status window
inline constexpr Rect kStatusBox{1, 1, 3, 78};
inline constexpr int kStatusTextRow = 2, kStatusTextCol = 3;
inline constexpr std::string_view kCopyingTo = "Copying to: ";
inline constexpr std::string_view kMovingTo = "Moving  to: ";
inline constexpr std::string_view kSameFile = "Cannot copy file to itself!";
// How far a long copy has got: at the status row's right end.
inline constexpr int kProgressCol = 73;  // "100%" ends at column 76
// A copy shows its progress once it has run this long.
inline constexpr int kProgressAfterHundredths = 50;

// The not-found window.
inline constexpr Rect kNotFoundBox{1, 1, 3, 78};
inline constexpr int kNotFoundRow = 2, kNotFoundCol = 3;
inline constexpr std::string_view kCantFindFile = "Can't find file!";
inline constexpr std::string_view kPathNotFound = "Path not found";
inline constexpr std::string_view kNextOrQuit = " [N]ext file   [Q]uit";

// The overwrite prompt.
inline constexpr Rect kOverwriteBox{5, 1, 7, 78};
inline constexpr int kOverwriteRow = 6, kOverwriteCol = 9;
inline constexpr std::string_view kOverwritePrompt = " File Exist!  Overwrite? (y/n)";
// The file that would be replaced, after the prompt, when it is another
// host name's ("  D:\UPPER.TXT"): up to column 77.
inline constexpr std::string_view kOverwriteNameGap = "  ";
inline constexpr size_t kOverwriteNameWidth = 77 - kOverwriteCol - kOverwritePrompt.size() - 2 + 1;

// The write-error window.
inline constexpr Rect kWriteErrorBox{2, 1, 4, 78};
inline constexpr int kWriteErrorRow = 3, kWriteErrorCol = 2;
inline constexpr std::string_view kWriteProtect = "WRITE PROTECT ON / Too many Files";
inline constexpr std::string_view kWriteError = "WRITE ERROR!  Disk in drive? ";
// A source whose size changed while it was copied: no copy is kept.
inline constexpr std::string_view kSourceChanged = "FILE CHANGED WHILE COPYING!  Not copied.";
// A move's source replaced or written to while it was copied: the copy is
// made, the source stays.
inline constexpr std::string_view kSourceKept = "FILE CHANGED WHILE MOVING!  Original kept.";

// No room for one file.
inline constexpr Rect kNoRoomBox{5, 1, 7, 78};
inline constexpr int kNoRoomRow = 6, kNoRoomCol = 9;
inline constexpr std::string_view kNoRoomCopy = "No room to copy file!";
inline constexpr std::string_view kNoRoomMove = "No room to move file!";

// The main loop's disk-full window after a copy or move.
inline constexpr Rect kDiskFullBox{1, 1, 3, 78};
inline constexpr int kDiskFullRow = 2, kDiskFullCol = 4;
inline constexpr std::string_view kDiskFull = " DISK FULL! Save not complete.";

// ------------------------------------------------------------ the tagged delete
inline constexpr Rect kDeleteBox{1, 1, 4, 78};
inline constexpr int kDeleteAskRow = 3, kDeleteAskCol = 3;
inline constexpr std::string_view kDeleteAsk = "DELETE ALL OF THE MARK FILES !! (y/n)";
inline constexpr int kDeletingRow = 2, kDeletingCol = 6;
inline constexpr std::string_view kDeleting = " DELETING FILE ...";
inline constexpr std::string_view kPressEsc = " Press [Esc] to abort";
// The file's name between the two, up to the box's last column inside.
inline constexpr size_t kDeletingNameRoom = 77 - kDeletingCol - kDeleting.size() - kPressEsc.size() + 1;
inline constexpr int kCountRow = 3, kCountCol = 6;
inline constexpr std::string_view kFilesDeleted = " File(s) Deleted.";

// ------------------------------------------------------------ Alt-D
inline constexpr int kAltDRow = 1;
inline constexpr int kAltDFirstCol = 1, kAltDLastCol = 78;
inline constexpr Attr kAltDColour = 0x4E;
inline constexpr int kAltDAskCol = 8, kAltDNameCol = 51;
inline constexpr size_t kAltDNameRoom = kAltDLastCol - kAltDNameCol + 1;
inline constexpr std::string_view kAltDAsk = " DELETE  FILE?  (y/n) ";
inline constexpr int kAltDWorkFirstCol = 10;
inline constexpr int kAltDFailCol = 9;
inline constexpr std::string_view kNotDeleted = "File NOT Deleted. ";

// The host's path of the file a message is about, after its text where
// the row has room for at least kLeastNameRoom of it: up to column 77.
inline constexpr std::string_view kNameGap = "  ";
inline constexpr size_t kNameLastCol = 77;
inline constexpr size_t kLeastNameRoom = 12;

// A message's pause before it closes, in hundredths.
inline constexpr int kMessagePause = 90;

}  // namespace corv::fileops
