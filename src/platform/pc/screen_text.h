// Reading the text screen back as text: for tests, dumps and logs.
#pragma once

#include <string>

#include "platform/pc/text_screen.h"

namespace corv {

// `length` cells from (row, col) as UTF-8, CP437 drawn as Unicode.
std::string ScreenText(const TextScreen& screen, int row, int col, int length);
// `length` cells as the terminal shows them: a cell's Unicode character
// where it has one (TextScreen::ShownChar), else its CP437 character.
std::string ShownText(const TextScreen& screen, int row, int col, int length);
// The raw CP437 bytes of `length` cells.
std::string ScreenBytes(const TextScreen& screen, int row, int col, int length);
// The whole screen, one line per row, trailing blanks kept.
std::string ScreenDump(const TextScreen& screen);

}  // namespace corv
