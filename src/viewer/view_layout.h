// Where the viewer puts things: the text area, the key line with its mouse
// targets, the reading box and the empty-file message; and the View
// pull-down and the scroll-speed box, as named data.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/pc/text_screen.h"
#include "screen/markup.h"

namespace corv::view {

// ------------------------------------------------------------ the screen
// The viewer's screen is the PC's at its size: 80 x 25, or the display's
// when that is larger. The text area is every row but the last, which is
// the key line; one page is the text area's rows (24 at 80 x 25).
struct Geometry {
  int rows = kScreenRows, cols = kScreenCols;
  int TextRows() const { return rows - 1; }
  int KeyLineRow() const { return rows - 1; }
  int64_t Cells() const { return static_cast<int64_t>(rows) * cols; }
  int64_t KeyLineCell() const { return static_cast<int64_t>(KeyLineRow()) * cols; }
  Rect TextArea() const { return Rect{0, 0, TextRows() - 1, cols - 1}; }
  Rect KeyLine() const { return Rect{KeyLineRow(), 0, KeyLineRow(), cols - 1}; }
};
inline Geometry GeometryOf(const TextScreen& screen) {
  return Geometry{screen.Rows(), screen.Cols()};
}

// ------------------------------------------------------------ the text area
inline constexpr uint8_t kLineEndMark = 0x11;
inline constexpr int kTabStep = 8;
// A rule line (a page break of formatted pages): this character across the
// row in the MARK colour, its label from this column.
inline constexpr uint8_t kRuleChar = 0xC4;
inline constexpr int kRuleLabelCol = 3;
// A paint that skips a very long line looks at the clock and the keys once
// every this many buffer runs.
inline constexpr int kRunsBetweenLooks = 64;
// The automatic End runs when the data ended on a paint of this many rows or fewer.
inline constexpr int kAutoEndRows = 12;

// ------------------------------------------------------------ the key line
inline constexpr int kNameCol = 1;
inline constexpr int kLegendCol = 19;
inline constexpr std::string_view kLegend =
    "[~Esc~~]  [~Page\xF9Up~] [\x18] [\x19] [~Page\xF9" "Dn~]    [~Home~] [~End~]    ";
// The pointer is held on the key line, in these columns.
inline constexpr int kPointerFirstCol = 1, kPointerLastCol = 77;
inline constexpr int kPointerStartCol = 44;

enum class Target : uint8_t { None, Esc, PageUp, LineUp, LineDown, PageDown, Home, End };
struct KeyLineTarget {
  int firstCol, lastCol;
  Target target;
};
inline constexpr std::array<KeyLineTarget, 7> kTargets{{
    {19, 26, Target::Esc},
    {29, 39, Target::PageUp},
    {41, 43, Target::LineUp},
    {45, 47, Target::LineDown},
    {49, 59, Target::PageDown},
    {64, 71, Target::Home},
    {73, 79, Target::End},
}};
// Before each mouse page step, and after each mouse line step.
inline constexpr int kPacesPerPage = 3;

// ------------------------------------------------------------ the reading box
inline constexpr Rect kReadingBox{7, 30, 9, 50};
inline constexpr int kReadingRow = 8, kReadingCol = 32;
inline constexpr std::string_view kReadingText = "^Reading ^file ... "_hot;

// ------------------------------------------------------------ an empty file
inline constexpr int kEmptyRow = 12, kEmptyCol = 35;
inline constexpr std::string_view kEmptyFile = "EMPTY FILE!";
inline constexpr int kEmptyPauses = 20, kEmptyPauseHundredths = 10;

// ------------------------------------------------------------ the key line as a prompt
// The prompt from column 0 in HIGHLITE, the entry after it; messages from
// the name's column.
inline constexpr int kPromptCol = 0;
inline constexpr uint8_t kSearchMaxChars = 60;
inline constexpr std::string_view kSearchForward = "/";
inline constexpr std::string_view kSearchBackward = "?";
inline constexpr std::string_view kGoToPrompt = "Go to line or percent: ";
inline constexpr uint8_t kGoToMaxChars = 20;
inline constexpr std::string_view kNotFound = "Pattern not found";
// Before the reason a pattern is no regular expression.
inline constexpr std::string_view kBadPattern = "Bad pattern: ";
inline constexpr std::string_view kSearching = "Searching... ";
inline constexpr int kMessageCol = 1;
// A long scan shows its progress after this long, at most this often.
inline constexpr int kProgressAfterHundredths = 30;
inline constexpr int kProgressEveryHundredths = 10;
// A paint held up by a very long line shows the reading box after this long.
inline constexpr int kLongPaintHundredths = 30;

// ------------------------------------------------------------ sideways
inline constexpr int kShiftStep = 8;
inline constexpr int kMaxShift = 1 << 20;
// Chopped lines: the last column of a row whose line goes on past it.
inline constexpr uint8_t kChopMark = 0xAF;

// ------------------------------------------------------------ following a file
// On the key line while F follows the file's end, and after the file was
// cut shorter or replaced; the file is looked at this often.
inline constexpr std::string_view kFollowing = "Following the end of the file (Esc or q stops)";
inline constexpr std::string_view kFollowReadAgain =
    "File cut shorter or replaced: read again from its start (Esc or q stops)";
inline constexpr int kFollowLookHundredths = 20;

}  // namespace corv::view
