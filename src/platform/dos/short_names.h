// The 8.3 view of one host directory: which DOS name each host name shows
// as.
#pragma once

#include <string>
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
std::vector<std::string> AssignDosNames(
    const std::vector<std::string>& hostNames,
    const std::unordered_map<std::string, std::string>& earlier = {});

}  // namespace corv
