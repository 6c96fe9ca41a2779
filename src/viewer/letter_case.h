// Capital and small letters for the viewer's search: the pairs whose two
// forms take the same number of bytes in a file, so a pattern's other-case
// form is found by the same byte scan. CP437 has eight accented pairs
// beside A to Z; a UTF-8 file has the Latin, Greek and Cyrillic pairs.
#pragma once

#include <cstdint>

namespace corv {

// The other form of a letter (the small of a capital, the capital of a
// small one); anything else as it is.
char32_t OtherCase(char32_t ch);
// A capital letter: it has a small form.
bool IsCapital(char32_t ch);

// The same for a CP437 byte.
uint8_t OtherCaseCp437(uint8_t ch);
bool IsCapitalCp437(uint8_t ch);

}  // namespace corv
