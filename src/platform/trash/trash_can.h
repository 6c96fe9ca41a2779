// The desktop trash as the trash can: the texts of its records and the
// names it gives. An entry moved in lives in files/NAME and has its record
// in info/NAME.trashinfo (where it came from and when it was deleted), so
// the desktop's own tools can list it and put it back.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/pc/clock.h"

namespace corv {

inline constexpr std::string_view kTrashInfoSuffix = ".trashinfo";

// An absolute host path as the record holds it: every byte but the
// unreserved characters of a URI and "/" as %XX ("/home/ann/My%20file.txt").
std::string PercentEncodedPath(std::string_view path);

// The whole record of an entry that was at `original`, deleted at `when`
// (local time); and of one whose path the record holds as `recordPath`
// (percent-encoded already).
std::string TrashInfoText(const std::filesystem::path& original, const DosDateTime& when);
std::string TrashRecordText(std::string_view recordPath, const DosDateTime& when);

// The `n`th name tried for an entry called `hostName` (n from 1): the name
// itself, then "report.2.txt", "report.3.txt" (a number before the last
// extension; after the name when it has none: "notes.2", ".profile.2").
std::string TrashCandidateName(std::string_view hostName, int n);

// The trash's two directories.
inline std::filesystem::path TrashFiles(const std::filesystem::path& trash) { return trash / "files"; }
inline std::filesystem::path TrashInfo(const std::filesystem::path& trash) { return trash / "info"; }
// The record of the entry `hostName` of files/.
inline std::filesystem::path TrashInfoFile(const std::filesystem::path& trash, std::string_view hostName) {
  return TrashInfo(trash) / (std::string(hostName) + std::string(kTrashInfoSuffix));
}

}  // namespace corv
