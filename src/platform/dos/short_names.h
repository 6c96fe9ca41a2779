// The 8.3 view of one host directory: which DOS name each host name shows
// as.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace corv {

// The DOS names of a directory's host names, which must be given in byte
// order (without "." and ".."). A host name that is a valid 8.3 name once
// upper-cased, and unique in the directory when case is ignored, shows
// upper-cased; every other name gets an alias: up to six valid characters of
// its base, "~", a number, and up to three characters of its last extension
// ("Meeting notes.text" -> "MEETIN~1.TEX"). Numbers count up per alias
// stem in the byte order of the host names and skip any name already
// shown, so the same directory always gives the same aliases.
//
// `earlier` holds the aliases the directory's names had before it changed
// (host name -> alias): a name that is still there keeps its alias while
// no other name shows as it, so "MEETIN~2.TXT" goes on naming the same file
// when "MEETIN~1.TXT" is deleted or moved away, instead of the next one.
// (A directory's listing assigns its names the same way, in place.)
std::vector<std::string> AssignDosNames(
    const std::vector<std::string>& hostNames,
    const std::unordered_map<std::string, std::string>& earlier = {});

// The parts of a host name that its alias is made of: up to six valid
// characters of its base and three of its last extension, in capitals.
struct AliasParts {
  char stem[6] = {};
  char extension[3] = {};
  uint8_t stemSize = 0;
  uint8_t extensionSize = 0;
  // Stem and extension in one number: names with the same parts are
  // numbered in one count.
  uint64_t Key() const;
};
AliasParts AliasPartsOf(std::string_view hostName);

// "STEM~N.EXT" (at most 12 characters) into `out`; its length.
size_t AliasWithNumber(const AliasParts& parts, unsigned number, char* out);

}  // namespace corv
