// The trash can over the desktop trash: the can made ready, a name
// reserved for an entry by writing its record first, and the records kept
// in step when an entry leaves the can.
#include "platform/trash/trash_can.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <cstdio>

#include "platform/dos/dos.h"
#include "platform/dos/dos_errno.h"
#include "platform/dos/dos_impl.h"
#include "platform/printing/file_channel.h"

namespace corv {
namespace fs = std::filesystem;
namespace {

// More names than any can holds of one file; the search gives up there.
constexpr int kMostNamesTried = 100000;

// Compared by ranges, so the locale plays no part and bytes from 0x80 up are never kept. The slash
// is in the set, so an encoded path keeps its separators.
bool Unreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '_' || c == '.' || c == '~' || c == '/';
}

std::string TwoDigits(unsigned value) {
  char text[8];
  std::snprintf(text, sizeof text, "%02u", value % 100);
  return text;
}

// Follows links, so a link to a directory counts as one.
bool IsDirectory(const fs::path& p) {
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Does not follow links: a link whose target is gone still occupies its name.
bool Exists(const fs::path& p) {
  struct stat st {};
  return ::lstat(p.c_str(), &st) == 0;
}

}  // namespace

// Works on bytes, not characters: a space becomes %20, a percent sign %25, and é in UTF-8 becomes
// %C3%A9.
std::string PercentEncodedPath(std::string_view path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char ch : path) {
    // Where char is signed, a byte from 0x80 up would be negative and its shift would index before
    // kHex.
    const auto c = static_cast<unsigned char>(ch);
    if (Unreserved(c)) {
      out += ch;
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0x0F];
    }
  }
  return out;
}

std::string TrashInfoText(const fs::path& original, const DosDateTime& when) {
  return TrashRecordText(PercentEncodedPath(original.string()), when);
}

// Puts the path in as it is given, so the caller must have encoded it; TrashInfoText does that for
// a plain host path.
std::string TrashRecordText(std::string_view recordPath, const DosDateTime& when) {
  const DosDate& d = when.date;
  const DosTime& t = when.time;
  return "[Trash Info]\nPath=" + std::string(recordPath) + "\nDeletionDate=" +
         std::to_string(d.year) + "-" + TwoDigits(d.month) + "-" + TwoDigits(d.day) + "T" + TwoDigits(t.hour) +
         ":" + TwoDigits(t.minute) + ":" + TwoDigits(t.second) + "\n";
}

// The first try is the name itself; later ones put the number before the last extension. With n =
// 2, "a.txt" gives "a.2.txt" and "a.tar.gz" gives "a.tar.2.gz". A name with no dot, or only a
// leading one, gets it at the end: ".profile.2".
std::string TrashCandidateName(std::string_view hostName, int n) {
  if (n <= 1) {
    return std::string(hostName);
  }
  const std::string number = "." + std::to_string(n);
  const size_t dot = hostName.rfind('.');
  if (dot == std::string_view::npos || dot == 0) {
    return std::string(hostName) + number;
  }
  return std::string(hostName.substr(0, dot)) + number + std::string(hostName.substr(dot));
}

// Tries the configured trash, then what FileSystemTrashOfCan finds, then the trashes this run has
// used; nothing means that the directory is no can.
std::optional<TrashPlace> Dos::Impl::TrashOfCan(const fs::path& hostDir) const {
  if (!config.trashDirectory.empty()) {
    const fs::path can = TrashFiles(config.trashDirectory);
    // By its path, or by another route to it: a link, a bind mount.
    struct stat a {};
    struct stat b {};
    // Equal paths match without a look at the disk; otherwise both must exist and share device and
    // inode.
    if (hostDir == can || (::stat(hostDir.c_str(), &a) == 0 && ::stat(can.c_str(), &b) == 0 &&
                           a.st_dev == b.st_dev && a.st_ino == b.st_ino)) {
      return TrashPlace{config.trashDirectory, {}};
    }
  }
  if (auto own = FileSystemTrashOfCan(hostDir, ::getuid())) {
    return own;
  }
  // A route to one this run used.
  struct stat a {};
  if (::stat(hostDir.c_str(), &a) != 0) {
    return std::nullopt;
  }
  for (const TrashPlace& used : trashesUsed) {
    struct stat b {};
    if (::stat(TrashFiles(used.directory).c_str(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino) {
      return used;
    }
  }
  return std::nullopt;
}

// Keeps only the record in step; the entry itself is not touched here. An empty toDir, a directory
// that is no can and another trash's can all end the same way: the record is removed. Failures of
// the rename or the removal are ignored, and a rename never replaces a record that already has the
// new name.
void Dos::Impl::EntryLeftTrashCan(const fs::path& fromDir, const std::string& fromName, const fs::path& toDir,
                                  const std::string& toName) {
  const std::optional<TrashPlace> from = TrashOfCan(fromDir);
  if (!from) {
    return;
  }
  const fs::path record = TrashInfoFile(from->directory, fromName);
  const std::optional<TrashPlace> to = toDir.empty() ? std::nullopt : TrashOfCan(toDir);
  if (to && to->directory == from->directory) {
    // Renamed inside the can: the record follows the new name.
    (void)::renameat2(AT_FDCWD, record.c_str(), AT_FDCWD, TrashInfoFile(from->directory, toName).c_str(),
                      RENAME_NOREPLACE);
  } else {
    (void)::unlink(record.c_str());
  }
  // The record directory changed behind the cache, so its kept listing must go.
  cache.Invalidate(TrashInfo(from->directory));
}

std::optional<std::string> Dos::TrashCanPath() const {
  if (impl_->config.trashDirectory.empty()) {
    return std::nullopt;
  }
  return DosPathOf(TrashFiles(impl_->config.trashDirectory));
}

fs::path Dos::TrashCanHostPath() const {
  return impl_->config.trashDirectory.empty() ? fs::path() : TrashFiles(impl_->config.trashDirectory);
}

// A path that does not resolve to a directory gives false, not an error.
bool Dos::IsTrashCan(std::string_view dosDirectory) {
  const auto at = impl_->resolver.ResolveDirectory(dosDirectory);
  return at && impl_->InTrashCan(impl_->drives.HostPath(at->drive, at->components));
}

DosResult<void> Dos::PrepareTrash() {
  Impl& s = *impl_;
  const fs::path& trash = s.config.trashDirectory;
  if (trash.empty()) {
    return Fail(DosError::PathNotFound);
  }
  // The desktop's own parents of the trash (~/.local/share) are made as
  // any program would make them; the trash itself is the user's alone.
  for (const fs::path& dir : {trash.parent_path(), trash, TrashFiles(trash), TrashInfo(trash)}) {
    // What exists is left as it is, its mode included, so the call can be repeated. The list runs
    // from parent to child because mkdir makes one level only.
    if (IsDirectory(dir)) {
      continue;
    }
    if (s.Reach(&FaultCounts::makeDirectories, s.faults.failMakeDirectory)) {
      return Fail(DosError::AccessDenied);
    }
    std::error_code ec;
    if (dir == trash.parent_path()) {
      fs::create_directories(dir, ec);
    } else if (::mkdir(dir.c_str(), 0700) != 0) {
      ec = std::error_code(errno, std::generic_category());
    }
    // The disk decides, not the error code: if another program made the directory in the meantime,
    // mkdir fails with EEXIST and yet all is well.
    if (!IsDirectory(dir)) {
      // Something else is in its place, or the home cannot be written.
      return Fail(ec ? DosErrorFromErrno(ec.value(), HostCall::DirectoryName) : DosError::AccessDenied);
    }
    s.cache.Invalidate(dir.parent_path());
  }
  return {};
}

// Prefers a trash on the directory's own file system and returns the DOS path of its can. When the
// devices are equal, one is unknown, or no such trash can be had, it falls back to the configured
// one.
DosResult<std::string> Dos::PrepareTrashFor(std::string_view dosDirectory) {
  Impl& s = *impl_;
  const auto at = s.resolver.ResolveDirectory(dosDirectory);
  CORV_RETURN_IF_FAILED(at);
  const fs::path hostDir = s.drives.HostPath(at->drive, at->components);
  const std::optional<dev_t> home = DeviceOf(s.config.trashDirectory);
  const std::optional<dev_t> here = DeviceOf(hostDir);
  if (here && home && *here != *home) {
    // True only when this call made the directory; one that already exists gives false as well.
    // The cache is invalidated either way.
    const auto make = [&s](const fs::path& dir) {
      if (s.Reach(&FaultCounts::makeDirectories, s.faults.failMakeDirectory)) {
        return false;
      }
      const bool made = ::mkdir(dir.c_str(), 0700) == 0;
      s.cache.Invalidate(dir.parent_path());
      return made;
    };
    if (const auto own = FileSystemTrash(TopDirectoryOf(hostDir), ::getuid(), make)) {
      // A can with no DOS path is of no use to the caller, so the fallback is taken.
      if (auto can = DosPathOf(TrashFiles(own->directory))) {
        // Remembered once each, so that TrashOfCan can later recognise the can by another route.
        if (std::find(s.trashesUsed.begin(), s.trashesUsed.end(), *own) == s.trashesUsed.end()) {
          s.trashesUsed.push_back(*own);
        }
        return *can;
      }
    }
  }
  CORV_RETURN_IF_FAILED(PrepareTrash());
  const std::optional<std::string> can = TrashCanPath();
  if (!can) {
    return Fail(DosError::PathNotFound);
  }
  return *can;
}

// Writes the record and returns the name it reserves; the source stays where it is.
// CancelTrashEntry takes the reservation back. An empty canDirectory means the configured can, and
// a directory that is no can is refused.
DosResult<HostEntryName> Dos::ReserveTrashEntry(std::string_view source, std::string_view canDirectory) {
  Impl& s = *impl_;
  const std::optional<std::string> can = canDirectory.empty() ? TrashCanPath() : std::string(canDirectory);
  if (!can) {
    return Fail(DosError::PathNotFound);
  }
  const auto canAt = s.resolver.ResolveDirectory(*can);
  CORV_RETURN_IF_FAILED(canAt);
  const std::optional<TrashPlace> place = s.TrashOfCan(s.drives.HostPath(canAt->drive, canAt->components));
  if (!place) {
    return Fail(DosError::PathNotFound);
  }
  const fs::path& trash = place->directory;
  auto r = s.resolver.Resolve(source);
  CORV_RETURN_IF_FAILED(r);
  if (r->NamesDirectoryItself() || r->entry == nullptr) {
    return Fail(DosError::FileNotFound);
  }
  if (s.InTrashCan(r->hostDir)) {
    return Fail(DosError::AccessDenied);  // already in a can
  }
  const std::string record =
      TrashRecordText(RecordPathOf(*place, r->HostPath()), DosDateTime{GetDate(), GetTime()});
  const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(record.data()), record.size());
  for (int n = 1; n <= kMostNamesTried; ++n) {
    const std::string name = TrashCandidateName(r->entry->HostName(), n);
    // Nor a name that DOS takes for one there ("upper.txt" beside "UPPER.TXT").
    const auto there = s.resolver.Resolve(HostEntryName{*can, name});
    // Two tests, as neither covers the other: the exact host name on disk, and the name as DOS
    // looks it up.
    if (Exists(TrashFiles(trash) / name) || (there && there->entry != nullptr)) {
      continue;
    }
    if (s.faults.refuseCreate || s.Reach(&FaultCounts::opens, s.faults.failOpen)) {
      return Fail(DosError::AccessDenied);
    }
    // Made exclusively: the record that is made is the name's reservation.
    const fs::path info = TrashInfoFile(trash, name);
    UniqueFd fd(::open(info.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!fd) {
      // A record can stand without an entry in the can, or appear after the test above; the next
      // number is tried.
      if (errno == EEXIST) {
        continue;
      }
      return Fail(LastDosError(HostCall::FileName));
    }
    FileChannel channel(std::move(fd), OpenMode::Write, FileChannel::Use::DriveFile);
    auto allowed = s.ApplyFaults(channel, bytes);
    DosResult<size_t> written = allowed ? channel.Write(*allowed) : DosResult<size_t>(Fail(allowed.error()));
    // Closed before the outcome is judged, even after a failed write, because an error may show
    // only at the close.
    const DosResult<void> closed = channel.Close();
    if (!written || *written != bytes.size() || !closed) {
      // A record cut short would tell the desktop wrong things: none at all.
      (void)::unlink(info.c_str());
      // The first failure wins: the write's error, then the close's, and WriteFault when both
      // succeeded but bytes are lacking.
      return Fail(!written ? written.error() : !closed ? closed.error() : DosError::WriteFault);
    }
    s.cache.Invalidate(TrashInfo(trash));
    return HostEntryName{*can, name};
  }
  return Fail(DosError::AccessDenied);
}

// Removes the record only; anything already in the can under that name stays. An unresolved
// directory or an empty name does nothing, and a failed removal is not reported.
void Dos::CancelTrashEntry(const HostEntryName& entry) {
  Impl& s = *impl_;
  const auto at = s.resolver.ResolveDirectory(entry.directory);
  if (!at || entry.hostName.empty()) {
    return;
  }
  if (const auto place = s.TrashOfCan(s.drives.HostPath(at->drive, at->components))) {
    (void)::unlink(TrashInfoFile(place->directory, entry.hostName).c_str());
    s.cache.Invalidate(TrashInfo(place->directory));
  }
}

}  // namespace corv
