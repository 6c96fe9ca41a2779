// DOS names: the characters an 8.3 name may hold, upper-casing, and how a
// typed name is trimmed and checked before it names a host file.
#pragma once

#include <string>
#include <string_view>

namespace corv {

std::string AsciiUpper(std::string_view s);
// Capitals of a CP437 text, as DOS compares names: the ASCII letters and
// the accented letters that CP437 holds in both cases ("caf\x82" and
// "CAF\x90" are the same name).
std::string DosUpper(std::string_view cp437);
bool HasWildcards(std::string_view name);

// A character that may stand in an 8.3 name in capitals (CP437 letters
// above 127 are left out: the names the layer shows are plain ASCII).
bool IsShortNameChar(unsigned char c);

// Whether an upper-case name is a valid 8.3 name: 1 to 8 characters, an
// optional dot and 1 to 3 more, all valid, and not a device name.
bool IsShortName(std::string_view upper);

// The capitals of a host name that is a valid 8.3 name once its ASCII
// letters are raised, into `out` (at least 12 bytes): their length; 0 for
// any other name.
size_t ShortNameCapitals(std::string_view hostName, char* out);

// A typed name component as DOS reads it: trailing blanks and trailing dots
// do not count ("README." is README); "." and ".." stay as they are.
std::string_view TrimTypedName(std::string_view name);

// Whether a typed (trimmed) name may become the name of a new host file or
// directory: not empty, no control characters, no wildcards, none of the
// characters DOS refuses in names.
bool IsCreatableName(std::string_view name);

}  // namespace corv
