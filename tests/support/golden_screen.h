// A whole screen held against its picture: the 25 rows as ScreenDump shows
// them (CP437 cells as the characters they draw), written out in the test.
//
//   ExpectScreen(rig, R"(
//   ╔══════ ... row 0
//   ...                 (25 rows)
//   )");
//
// The picture starts after its first line break (so R"( may stand alone)
// and ends with its last row, )" right after it; blanks at a row's end may
// be left out, every row must be there (blank ones as empty lines), none
// wider than the screen. Colours are not in the picture: tests hold the
// cells whose colour matters as they do now.
//
// ExpectBox holds one rectangle of the screen the same way, for a box drawn
// over a screen whose other cells are not the test's point: one picture row
// for each of the box's rows, as wide as the box at most.
#pragma once

#include <source_location>
#include <string>
#include <string_view>

#include "platform/pc/text_screen.h"

namespace corv::testing {

// What differs between `screen` and `picture`, row by row ("row 3:" with
// both texts); empty when they match, and a word on the picture itself
// when it has other than 25 rows or a row wider than 80 characters.
std::string ScreenMismatch(const TextScreen& screen, std::string_view picture);

// The same for the cells of `box` alone: "row N:" with the screen's row of
// the box and the picture's.
std::string BoxMismatch(const TextScreen& screen, const Rect& box, std::string_view picture);

// A test failure, at the caller's line, with ScreenMismatch's account.
void ExpectScreen(const TextScreen& screen, std::string_view picture,
                  std::source_location where = std::source_location::current());
// The same for a rig or a scenario: the screen of its virtual PC.
template <class Rig>
  requires requires(const Rig& rig) { rig.pc->screen; }
void ExpectScreen(const Rig& rig, std::string_view picture,
                  std::source_location where = std::source_location::current()) {
  ExpectScreen(rig.pc->screen, picture, where);
}

void ExpectBox(const TextScreen& screen, const Rect& box, std::string_view picture,
               std::source_location where = std::source_location::current());

}  // namespace corv::testing
