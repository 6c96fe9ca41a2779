// The trash view's services: every trash's entries listed, an entry put
// back where it was, an entry deleted for good.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <sstream>

#include "platform/dos/dos.h"
#include "platform/dos/dos_errno.h"
#include "platform/dos/dos_impl.h"
#include "platform/dos/host_entry.h"
#include "platform/printing/file_channel.h"
#include "platform/trash/trash_can.h"

namespace corv {
namespace fs = std::filesystem;
namespace {

constexpr const char* kMountTable = "/proc/self/mounts";

std::string MountTableText() {
  std::ifstream in(kMountTable);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// An absolute path without "." or ".." in it: what a record may send an
// entry back to.
bool PlainAbsolute(const fs::path& p) {
  if (!p.is_absolute() || !p.has_filename()) {
    return false;
  }
  return std::none_of(p.begin(), p.end(), [](const fs::path& part) { return part == "." || part == ".."; });
}

bool SameDirectory(const fs::path& a, const fs::path& b) {
  struct stat x {};
  struct stat y {};
  return ::stat(a.c_str(), &x) == 0 && ::stat(b.c_str(), &y) == 0 && x.st_dev == y.st_dev &&
         x.st_ino == y.st_ino;
}

}  // namespace

std::vector<TrashEntry> Dos::TrashEntries() {
  Impl& s = *impl_;
  std::vector<TrashPlace> places;
  const auto add = [&](const TrashPlace& place) {
    const bool known = std::any_of(places.begin(), places.end(), [&](const TrashPlace& p) {
      return SameDirectory(p.directory, place.directory);
    });
    if (!known && fs::is_directory(place.directory)) {
      places.push_back(place);
    }
  };
  if (!s.config.trashDirectory.empty()) {
    add(TrashPlace{s.config.trashDirectory, {}});
  }
  // Those a drive reaches: the rest of the host is no part of the run.
  for (const TrashPlace& place : MountedTrashes(MountTableText(), ::getuid())) {
    if (DosPathOf(TrashFiles(place.directory))) {
      add(place);
    }
  }
  for (const TrashPlace& place : s.trashesUsed) {
    add(place);
  }
  std::vector<TrashEntry> all;
  for (const TrashPlace& place : places) {
    std::vector<TrashEntry> entries = ReadTrash(place);
    all.insert(all.end(), std::make_move_iterator(entries.begin()), std::make_move_iterator(entries.end()));
  }
  SortNewestFirst(all);
  return all;
}

DosResult<void> Dos::RestoreTrashEntry(const TrashEntry& entry, bool replace) {
  Impl& s = *impl_;
  if (!entry.hasFile || !entry.hasRecord || !PlainAbsolute(entry.original)) {
    return Fail(DosError::FileNotFound);
  }
  const fs::path from = TrashFiles(entry.place.directory) / entry.name;
  struct stat source {};
  if (::lstat(from.c_str(), &source) != 0) {
    return Fail(DosError::FileNotFound);
  }
  // The folders on the way that are gone are made again, from the top.
  std::vector<fs::path> missing;
  for (fs::path dir = entry.original.parent_path(); !fs::exists(fs::symlink_status(dir)); dir = dir.parent_path()) {
    missing.push_back(dir);
  }
  for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
    if (s.Reach(&FaultCounts::makeDirectories, s.faults.failMakeDirectory)) {
      return Fail(DosError::AccessDenied);
    }
    if (::mkdir(it->c_str(), 0777) != 0 && errno != EEXIST) {
      return Fail(LastDosError(HostCall::DirectoryName));
    }
    s.cache.Invalidate(it->parent_path());
  }
  if (!fs::is_directory(entry.original.parent_path())) {
    return Fail(DosError::PathNotFound);
  }
  struct stat there {};
  const bool exists = ::lstat(entry.original.c_str(), &there) == 0;
  if (exists && !replace) {
    return Fail(DosError::FileExists);
  }
  if (exists && (S_ISDIR(there.st_mode) || S_ISDIR(source.st_mode))) {
    return Fail(DosError::AccessDenied);
  }
  if (s.Reach(&FaultCounts::renames, s.faults.failRename)) {
    return Fail(DosError::AccessDenied);
  }
  // Over a file: replaced in the rename itself, so it is whole until the
  // entry has its name. Otherwise only while the name is still free.
  if ((exists ? ::rename(from.c_str(), entry.original.c_str()) : RenameNoReplace(from, entry.original)) != 0) {
    if (errno != EXDEV || !S_ISREG(source.st_mode)) {
      return Fail(errno == EEXIST ? DosError::FileExists : LastDosError(HostCall::FileName));
    }
    // Onto another file system (an entry the home trash took by a copy):
    // copied back, and the entry goes only once the copy has its name.
    CORV_RETURN_IF_FAILED(CopyBack(from, entry.original));
    if (s.Reach(&FaultCounts::deletes, s.faults.failDelete) || ::unlink(from.c_str()) != 0) {
      // Both are whole; the one in the trash keeps its record.
      s.cache.Invalidate(entry.original.parent_path());
      return {};
    }
  }
  s.cache.Invalidate(TrashFiles(entry.place.directory));
  s.cache.Invalidate(entry.original.parent_path());
  // The entry is back; a record that will not go stays as one without its
  // entry, which the view shows as such.
  if (!s.Reach(&FaultCounts::deletes, s.faults.failDelete)) {
    (void)::unlink(TrashInfoFile(entry.place.directory, entry.name).c_str());
  }
  s.cache.Invalidate(TrashInfo(entry.place.directory));
  return {};
}

DosResult<void> Dos::CopyBack(const fs::path& from, const fs::path& to) {
  Impl& s = *impl_;
  if (s.faults.refuseOpen || s.Reach(&FaultCounts::opens, s.faults.failOpen)) {
    return Fail(DosError::AccessDenied);
  }
  UniqueFd fd(::open(from.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
  if (!fd) {
    return Fail(LastDosError(HostCall::FileName));
  }
  DosResult<Handle> in = s.AddHandle(std::make_unique<FileChannel>(std::move(fd), OpenMode::Read,
                                                                   FileChannel::Use::DriveFile));
  CORV_RETURN_IF_FAILED(in);
  DosResult<Replacement> out = s.BeginReplacementAt(to);
  if (!out) {
    (void)Close(*in);
    return Fail(out.error());
  }
  DosResult<void> done{};
  for (;;) {
    const DosResult<Transfer> step = CopyBetween(*in, out->handle, uint64_t{1} << 30);
    if (!step || step->destinationFull) {
      done = Fail(step ? DosError::HandleDiskFull : step.error());
      break;
    }
    if (step->endOfSource) {
      break;
    }
  }
  if (done) {
    (void)CopyPermissions(*in, out->handle);
    (void)CopyModificationTime(*in, out->handle);
  }
  (void)Close(*in);
  if (!done) {
    AbandonReplacement(*out);
    return done;
  }
  return CommitReplacement(*out);
}

DosResult<void> Dos::DeleteTrashEntry(const TrashEntry& entry) {
  Impl& s = *impl_;
  if (entry.name.empty()) {
    return Fail(DosError::FileNotFound);
  }
  if (entry.hasFile) {
    if (s.Reach(&FaultCounts::deletes, s.faults.failDelete)) {
      return Fail(DosError::AccessDenied);
    }
    std::error_code ec;
    fs::remove_all(TrashFiles(entry.place.directory) / entry.name, ec);  // links are not followed
    s.cache.Invalidate(TrashFiles(entry.place.directory));
    if (ec) {
      return Fail(DosErrorFromErrno(ec.value(), HostCall::FileName));
    }
  }
  if (entry.hasRecord) {
    if (s.Reach(&FaultCounts::deletes, s.faults.failDelete) ||
        (::unlink(TrashInfoFile(entry.place.directory, entry.name).c_str()) != 0 && errno != ENOENT)) {
      s.cache.Invalidate(TrashInfo(entry.place.directory));
      return Fail(DosError::AccessDenied);
    }
    s.cache.Invalidate(TrashInfo(entry.place.directory));
  }
  return {};
}

}  // namespace corv
