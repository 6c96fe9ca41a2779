// Where the trashes are: the home trash, and on every other file system
// that file system's own trash at its top directory ($topdir/.Trash/$uid
// when an administrator made $topdir/.Trash for everyone, else
// $topdir/.Trash-$uid), whose records name the entries' paths from that
// top directory.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corv {

// One trash: its directory (files/ and info/ in it) and, for a file
// system's own trash, that file system's top directory (empty for the home
// trash, whose records hold absolute paths).
struct TrashPlace {
  std::filesystem::path directory;
  std::filesystem::path topdir;
  friend bool operator==(const TrashPlace&, const TrashPlace&) = default;
};

// The top directory of the file system that holds the directory `dir`:
// the last one on the way up that is still on its device.
std::filesystem::path TopDirectoryOf(const std::filesystem::path& dir);

// The device of the file system that holds `path`, or of the nearest of its
// parents that exists.
std::optional<dev_t> DeviceOf(const std::filesystem::path& path);

// The own trash of the file system at `topdir`, made where it is missing
// with `makeDirectory` (mode 0700): $topdir/.Trash/$uid where $topdir/.Trash
// is a directory with the sticky bit and no link, else $topdir/.Trash-$uid.
// Each is used only when it is a directory of the user's and no link;
// nullopt where neither can be had.
std::optional<TrashPlace> FileSystemTrash(const std::filesystem::path& topdir, uid_t uid,
                                          const std::function<bool(const std::filesystem::path&)>& makeDirectory);

// The file system's trash whose files/ the directory `dir` is, told by
// its names (".Trash-UID/files", ".Trash/UID/files").
std::optional<TrashPlace> FileSystemTrashOfCan(const std::filesystem::path& dir, uid_t uid);

// The file systems' own trashes already there, of every file system in
// the mount table (`mountTable`: the text of /proc/self/mounts), in its
// order; none is made.
std::vector<TrashPlace> MountedTrashes(std::string_view mountTable, uid_t uid);
// The mount points of a mount table, its escapes ("\040") read.
std::vector<std::filesystem::path> MountPoints(std::string_view mountTable);

// The path a record holds for an entry that was at `original` (absolute):
// from the top directory of a file system's trash when it lies under it,
// else absolute; percent-encoded. And back: the absolute path that a
// record's path (as the record holds it) names.
std::string RecordPathOf(const TrashPlace& place, const std::filesystem::path& original);
std::filesystem::path OriginalPathOf(const TrashPlace& place, std::string_view recordPath);

}  // namespace corv
