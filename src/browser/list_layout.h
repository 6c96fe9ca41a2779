// Where the file screen puts things: the slots of the list, the marks, the
// frame around the list, the menu bar and the bottom bar, as named data so
// the drawing code reads against the screen it draws.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/pc/text_screen.h"
#include "screen/name_cells.h"

namespace corv::layout {

// ------------------------------------------------------------ the list
inline constexpr int kFirstSlotRow = 5, kLastSlotRow = 22;
inline constexpr int kSlotRows = kLastSlotRow - kFirstSlotRow + 1;  // 18
inline constexpr int kFirstSlotCol = 1, kLastSlotCol = 66;
inline constexpr int kSlotStep = 13;  // columns from one slot column to the next
inline constexpr int kSlotColumns = 6;
inline constexpr int kPageSlots = kSlotRows * kSlotColumns;  // 108
// NextSlot: a slot column at or past this one is off the page.
inline constexpr int kPastLastSlotCol = 75;
inline constexpr int kMarkOffset = kNameCells;  // the mark cell, after the name cells
inline constexpr int kSlotCells = 13;
// The copy counts are kept for 114 slots (19 rows of 6) of which 108 are used.
inline constexpr int kCopySlots = 114;

// The marks in an entry's mark cell.
inline constexpr uint8_t kPlainMark = 0xB3;
inline constexpr uint8_t kDirMark = 0xB4;
inline constexpr uint8_t kTodayMark = 0xFD;
inline constexpr uint8_t kTagMark = 0x11;
inline constexpr uint8_t kTagTodayMark = 0x1B;
inline constexpr uint8_t kDeletedMark = 0xB1;
inline constexpr uint8_t kDeletedColour = 0x4E;

// Over the first slot of the first page of a subdirectory; read back it
// names ".", which the Dir pull-down takes for the root.
inline constexpr std::string_view kRootMarker = ".  ROOT    ";

// ------------------------------------------------------------ rows 0 to 4
inline constexpr Rect kTopFrame{0, 0, 2, 79};
inline constexpr int kStatusRow = 0;
inline constexpr int kTitleCol = 1;
inline constexpr std::string_view kProgramTitle = " CORVANTIS V6.91";
inline constexpr int kDirectoryCol = 22;
inline constexpr int kDirectoryLastCol = 78;  // the frame's corner stays
inline constexpr int kTopDividerCol = 38;
inline constexpr uint8_t kTopDivider = 0xCB;
inline constexpr uint8_t kRowOneDivider = 0xBA;

// The copy count shown on row 0 while the bar rests on a tagged entry.
inline constexpr int kCopiesClearFirst = 0, kCopiesClearLast = 16;
inline constexpr int kCopiesLabelCol = 1;
inline constexpr std::string_view kCopiesLabel = "Copies:";
inline constexpr int kCopiesCountCol = 9;

// Row 1: the information line and the free-space field.
inline constexpr int kInfoRow = 1;
inline constexpr int kInfoFirstCol = 1, kInfoLastCol = 65;
inline constexpr int kInfoTextCol = 2;
inline constexpr int kInfoSizeLabelCol = 19, kInfoSizeCol = 28, kInfoDateCol = 41;
inline constexpr int kRowOneLastCol = 78;
inline constexpr int kFreeSpaceFirstCol = 65, kFreeSpaceLastCol = 78;
inline constexpr int kFreeSpaceValueCol = 69;
inline constexpr Attr kDirectoryInfoColour = 0x70;
inline constexpr std::string_view kNotTextFile = "Not a Valid Text File!";
inline constexpr std::string_view kDirectoryInfo = "DIRECTORY \xBA";
inline constexpr std::string_view kSizeLabel = "FILE SIZE:";

// The sort box over the menu bar while a run is sorted.
inline constexpr Rect kSortBox{1, 29, 3, 51};
inline constexpr int kSortTextRow = 2, kSortTextCol = 31;

// The menu bar, rows 2 to 4.
inline constexpr int kMenuBarRow = 2;
inline constexpr int kMenuItemRow = 3;
inline constexpr int kMenuBottomRow = 4;
inline constexpr std::array<int, 8> kMenuDividers{15, 23, 31, 38, 48, 54, 61, 68};
inline constexpr int kMenuCrossCol = 38;  // meets the divider of rows 0 and 1
inline constexpr std::string_view kMarginsLabelText = "L:    R:      ";  // columns 1 to 14
struct MenuItemText {
  int col;                // the blank before the hot key
  std::string_view text;  // its first letter is the hot key
};
inline constexpr std::array<MenuItemText, 8> kMenuItems{{
    {16, " View  "},
    {24, " Print "},
    {32, " File "},
    {39, " X Drive "},
    {49, " Dir "},
    {55, " Set  "},
    {62, " Help "},
    {69, " Quit P\xC5  "},
}};
inline constexpr int kMarginsTitleCol = 3;
inline constexpr std::string_view kMarginsTitle = ":Margins:";
inline constexpr int kLeftMarginCol = 3, kLeftMarginPlaces = 2;
inline constexpr int kRightMarginCol = 9, kRightMarginPlaces = 5;
inline constexpr int kPageHintRow = 4, kPageHintCol = 1;
inline constexpr std::string_view kPageHint = "[~Page Dn~]";
// Page Down does nothing until this many entries have been drawn (the
// entry number passed 106), and the hint shows once it is past 107.
inline constexpr int kPageDownFrom = 107;
inline constexpr int kPageHintAfter = 107;

// ------------------------------------------------------------ the bottom bar
inline constexpr int kBarLineRow = 23, kBarTextRow = 24;
inline constexpr std::array<int, 5> kBarTees{3, 13, 27, 41, 68};
inline constexpr std::string_view kBarText =
    "INS\xBA Pmode:  \xBA Header:     \xBA All Tag Tog \xBA";  // columns 0 to 41
inline constexpr int kPmodeCol = 12;
inline constexpr int kHeaderStateCol = 22;
inline constexpr std::string_view kHeaderOn = " ON  ", kHeaderOff = " OFF ";
inline constexpr int kBoxGraphicsCol = 43;
inline constexpr std::string_view kIbmBoxGraphics = "IBM Box Graphics         ";
inline constexpr std::string_view kUserBoxGraphics = "User Defined Box Graphics";
inline constexpr int kBoxGraphicsEndCol = 68;

// The five one-character indicators of the bottom bar.
enum class Indicator : uint8_t { CursorBlink, Sound, AutoTag, LineNumbers, Filter };
struct IndicatorCell {
  Indicator which;
  int col;
  uint8_t ch;
};
inline constexpr std::array<IndicatorCell, 5> kIndicators{{
    {Indicator::CursorBlink, 70, 0x0F},
    {Indicator::Sound, 72, 0x0E},
    {Indicator::AutoTag, 74, 0x11},
    {Indicator::LineNumbers, 76, '#'},
    {Indicator::Filter, 78, 0x15},
}};
inline constexpr Attr kBlinkBit = 0x80;

// ------------------------------------------------------------ prompts
// "How many copies?" over rows 1 to 3.
inline constexpr Rect kCopiesBox{1, 5, 3, 27};
inline constexpr int kCopiesPromptRow = 2, kCopiesPromptCol = 6, kCopiesEntryCol = 23;
inline constexpr std::string_view kCopiesPrompt = "How many copies?";
inline constexpr int kCopiesEntryMax = 3;
inline constexpr int kMaxCopies = 99;

// The refusal of R on an entry that is not a readable file.
inline constexpr Rect kRefusalBox{1, 28, 3, 52};
inline constexpr int kRefusalTextRow = 2, kRefusalTextCol = 30;

// The notice of a directory with more entries than the table holds.
inline constexpr Rect kOverflowBox{10, 13, 12, 66};
inline constexpr int kOverflowTextRow = 11, kOverflowTextCol = 15;

// A message's pause before it closes, in hundredths.
inline constexpr int kMessagePause = 90;

}  // namespace corv::layout
