// DOS wildcard matching over 8.3 names, the way a directory search does it:
// the pattern and the name are each laid out as eight base and three
// extension characters, "*" fills the rest of its part with "?", and "?"
// matches any character, the blank padding included. So "*.*" matches
// every name, extension or not, and "A??" matches "A".
#pragma once

#include <array>
#include <string_view>

namespace corv {

using FcbName = std::array<char, 11>;

// An upper-case pattern or name in its eleven-character form. "." and ".."
// keep their dots in the base part.
FcbName FcbForm(std::string_view upper);
bool FcbMatches(const FcbName& pattern, const FcbName& name);
bool WildcardMatches(std::string_view upperPattern, std::string_view dosName);

}  // namespace corv
