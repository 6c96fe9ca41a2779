// Where the trashes are: the home trash and each file system's own.
#include "platform/trash/trash_places.h"

#include <sys/stat.h>

#include <algorithm>

#include "platform/trash/trash_can.h"

namespace corv {
namespace fs = std::filesystem;
namespace {

// Looks at the link itself, not its target, which is what lets the checks below refuse links. Any
// failure gives nullopt, not only a missing path.
std::optional<struct stat> LinkStat(const fs::path& p) {
  struct stat st {};
  if (::lstat(p.c_str(), &st) != 0) {
    return std::nullopt;
  }
  return st;
}

// A directory of the user's, not a link.
bool OwnDirectory(const fs::path& p, uid_t uid) {
  const auto st = LinkStat(p);
  return st && S_ISDIR(st->st_mode) && st->st_uid == uid;
}

// The directory there, made when missing; true when it is the user's own.
bool OwnDirectoryMade(const fs::path& p, uid_t uid, const std::function<bool(const fs::path&)>& make) {
  // `make` is called only when nothing can be seen there. Its success is not enough: the check
  // below runs on what is there now, so an existing file, link or directory of another user is
  // refused.
  if (!LinkStat(p) && !make(p)) {
    return false;
  }
  return OwnDirectory(p, uid);
}

// A trash with its files/ and info/, made where missing.
std::optional<TrashPlace> Made(const fs::path& trash, const fs::path& topdir, uid_t uid,
                               const std::function<bool(const fs::path&)>& make) {
  // The trash comes first because the other two are made inside it. A failure part way leaves the
  // directories already made.
  for (const fs::path& dir : {trash, TrashFiles(trash), TrashInfo(trash)}) {
    if (!OwnDirectoryMade(dir, uid, make)) {
      return std::nullopt;
    }
  }
  return TrashPlace{trash, topdir};
}

// The administrator's shared trash: a directory with the sticky bit, no link.
bool SharedTrashDirectory(const fs::path& p) {
  const auto st = LinkStat(p);
  // The sticky bit keeps users from removing or renaming each other's directories in the shared
  // one.
  return st && S_ISDIR(st->st_mode) && (st->st_mode & S_ISVTX) != 0;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

fs::path TopDirectoryOf(const fs::path& dir) {
  struct stat here {};
  if (::stat(dir.c_str(), &here) != 0) {
    return dir;
  }
  fs::path top = dir;
  // Stops at "/", which is its own parent and would loop forever. With a file system mounted at
  // /mnt/usb, /mnt/usb/a/b climbs to /mnt/usb and ends there, as /mnt is on another device.
  while (top.has_relative_path()) {
    const fs::path up = top.parent_path();
    struct stat st {};
    if (::stat(up.c_str(), &st) != 0 || st.st_dev != here.st_dev) {
      break;
    }
    top = up;
  }
  return top;
}

std::optional<dev_t> DeviceOf(const fs::path& path) {
  // Lets a path that is yet to be made be asked about: for /mnt/usb/new/x with no "new", the
  // answer comes from /mnt/usb.
  for (fs::path p = path;; p = p.parent_path()) {
    struct stat st {};
    if (::stat(p.c_str(), &st) == 0) {
      return st.st_dev;
    }
    if (!p.has_relative_path()) {
      return std::nullopt;
    }
  }
}

std::optional<TrashPlace> FileSystemTrash(const fs::path& topdir, uid_t uid,
                                          const std::function<bool(const fs::path&)>& makeDirectory) {
  const std::string user = std::to_string(uid);
  if (SharedTrashDirectory(topdir / ".Trash")) {
    // When the user's directory in the shared trash can't be had, control falls through to the
    // user's own trash below.
    if (auto shared = Made(topdir / ".Trash" / user, topdir, uid, makeDirectory)) {
      return shared;
    }
  }
  return Made(topdir / (".Trash-" + user), topdir, uid, makeDirectory);
}

std::optional<TrashPlace> FileSystemTrashOfCan(const fs::path& dir, uid_t uid) {
  const std::string user = std::to_string(uid);
  // Goes by names alone and never looks at the disk. For uid 1000, /mnt/usb/.Trash-1000/files
  // gives the top directory /mnt/usb; the shared form /mnt/usb/.Trash/1000/files lies one level
  // deeper, hence the extra parent_path().
  if (dir.filename() != "files") {
    return std::nullopt;
  }
  const fs::path trash = dir.parent_path();
  if (trash.filename() == ".Trash-" + user) {
    return TrashPlace{trash, trash.parent_path()};
  }
  if (trash.filename() == user && trash.parent_path().filename() == ".Trash") {
    return TrashPlace{trash, trash.parent_path().parent_path()};
  }
  return std::nullopt;
}

std::vector<fs::path> MountPoints(std::string_view table) {
  std::vector<fs::path> points;
  while (!table.empty()) {
    const size_t end = table.find('\n');
    const std::string_view line = table.substr(0, end);
    table = end == std::string_view::npos ? std::string_view{} : table.substr(end + 1);
    const size_t first = line.find(' ');
    if (first == std::string_view::npos) {
      continue;
    }
    // The second field: in "/dev/sdb1 /mnt/usb vfat rw" the spaces are at 9 and 18, so 8
    // characters from 10. Splitting must come before the escapes are read, or a space in a mount
    // point would end the field early.
    const std::string_view field = line.substr(first + 1, line.find(' ', first + 1) - first - 1);
    std::string point;
    for (size_t i = 0; i < field.size(); ++i) {
      // Three octal digits make one byte: "\040" is 0*64 + 4*8 + 0 = 32, a space. A first digit of
      // at most 3 keeps the value within 255.
      if (field[i] == '\\' && i + 3 < field.size() && field[i + 1] >= '0' && field[i + 1] <= '3') {
        point += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0'));
        i += 3;
      } else {
        point += field[i];
      }
    }
    if (!point.empty() && point.front() == '/') {
      points.emplace_back(point);
    }
  }
  return points;
}

std::vector<TrashPlace> MountedTrashes(std::string_view mountTable, uid_t uid) {
  const std::string user = std::to_string(uid);
  std::vector<TrashPlace> found;
  for (const fs::path& top : MountPoints(mountTable)) {
    for (const fs::path& trash : {top / ".Trash" / user, top / (".Trash-" + user)}) {
      // A mount point can stand in the table more than once; its trash is listed once.
      if (OwnDirectory(trash, uid) &&
          std::find(found.begin(), found.end(), TrashPlace{trash, top}) == found.end()) {
        found.push_back(TrashPlace{trash, top});
      }
    }
  }
  return found;
}

std::string RecordPathOf(const TrashPlace& place, const fs::path& original) {
  if (!place.topdir.empty()) {
    const std::string top = place.topdir.string();
    const std::string path = original.string();
    // The closing slash keeps /mnt/usb2/a from passing as a path under /mnt/usb. With that top
    // directory, "/mnt/usb/docs/a b.txt" is recorded as "docs/a%20b.txt".
    const std::string prefix = top.ends_with('/') ? top : top + "/";
    if (path.starts_with(prefix) && path.size() > prefix.size()) {
      return PercentEncodedPath(path.substr(prefix.size()));
    }
  }
  return PercentEncodedPath(original.string());
}

fs::path OriginalPathOf(const TrashPlace& place, std::string_view recordPath) {
  std::string decoded;
  for (size_t i = 0; i < recordPath.size(); ++i) {
    // A "%" without two hex digits after it is kept as it stands. "%20" gives 2*16 + 0 = 32, a
    // space.
    if (recordPath[i] == '%' && i + 2 < recordPath.size() && HexValue(recordPath[i + 1]) >= 0 &&
        HexValue(recordPath[i + 2]) >= 0) {
      decoded += static_cast<char>(HexValue(recordPath[i + 1]) * 16 + HexValue(recordPath[i + 2]));
      i += 2;
    } else {
      decoded += recordPath[i];
    }
  }
  // A relative path in the home trash has no top directory to start from and stays relative, which
  // RestoreTrashEntry refuses. Any ".." is kept here and refused there too.
  if (!decoded.empty() && decoded.front() != '/' && !place.topdir.empty()) {
    return place.topdir / decoded;
  }
  return decoded;
}

}  // namespace corv
