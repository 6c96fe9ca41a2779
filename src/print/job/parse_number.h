// How every print-related number entry is read: the margins, the page
// length and skip, the page range.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "screen/toolkit.h"

namespace corv {

// At most this many characters make a number.
inline constexpr size_t kNumberDigitsMax = 5;

// The value of an entry's text when it is a number: at most five
// characters, all of them digits, and no more than 65,535. Anything else
// sounds the error tone and gives nothing. Callers test for an empty entry
// first.
std::optional<uint16_t> ParseNumber(Toolkit& tk, std::string_view text);

}  // namespace corv
