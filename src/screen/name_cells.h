// An entry's name on the file screen takes this many cells of its slot,
// padded with blanks; the list draws it there and reads it back.
#pragma once

namespace corv {

inline constexpr int kNameCells = 12;

}  // namespace corv
