// Replacing a file's whole content in one step: a new file beside the
// target, renamed over it.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <random>
#include <string>
#include <system_error>

#include "platform/dos/dos.h"
#include "platform/dos/dos_errno.h"
#include "platform/dos/dos_impl.h"
#include "platform/dos/host_entry.h"
#include "platform/dos/output_target.h"
#include "platform/printing/file_channel.h"
#include "platform/text/cp437.h"

namespace corv {
namespace {

constexpr int kNameTries = 64;

std::string_view DirectoryPart(std::string_view path) {
  const auto cut = path.find_last_of("\\:");
  return cut == std::string_view::npos ? std::string_view{} : path.substr(0, cut + 1);
}

std::string_view NamePart(std::string_view path) {
  const auto cut = path.find_last_of("\\:");
  return cut == std::string_view::npos ? path : path.substr(cut + 1);
}

// Creates a file of its own beside `target`: exclusively, so neither a
// left-over file nor a link planted under the name is ever written to. Its
// name is a hidden one (".A.TXT.1f2e3d4c.new"), which no file list shows:
// what a run ended by force leaves behind never passes for the file.
UniqueFd CreateBeside(const std::filesystem::path& target, std::filesystem::path& made) {
  std::random_device random;
  for (int i = 0; i < kNameTries; ++i) {
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, ".%08x.new", static_cast<unsigned>(random()));
    std::filesystem::path candidate = target.parent_path() / ("." + target.filename().string());
    candidate += suffix;
    UniqueFd fd(::open(candidate.c_str(),
                       O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0666));
    if (fd) {
      made = std::move(candidate);
      return fd;
    }
    if (errno != EEXIST) {
      break;
    }
  }
  return UniqueFd();
}

}  // namespace

DosResult<Dos::Replacement> Dos::BeginReplacement(std::string_view path) {
  Impl& s = *impl_;
  if (s.faults.refuseCreate || s.Reach(&FaultCounts::opens, s.faults.failOpen)) {
    return Fail(DosError::AccessDenied);
  }
  std::filesystem::path named;
  if (const auto existing = HostPathOf(path)) {
    named = *existing;
  } else {
    const std::string_view dir = DirectoryPart(path);
    const auto hostDir = HostPathOf(dir.empty() ? std::string_view{"."} : dir);
    if (!hostDir) {
      return Fail(DosError::PathNotFound);
    }
    named = *hostDir / Cp437ToUtf8(NamePart(path));
  }
  return s.BeginReplacementAt(named);
}

DosResult<Dos::Replacement> Dos::BeginReplacement(const HostEntryName& name) {
  Impl& s = *impl_;
  if (s.faults.refuseCreate || s.Reach(&FaultCounts::opens, s.faults.failOpen)) {
    return Fail(DosError::AccessDenied);
  }
  auto r = s.resolver.Resolve(name);
  if (!r) {
    return Fail(r.error() == DosError::FileNotFound ? DosError::PathNotFound : r.error());
  }
  if (r->NamesDirectoryItself()) {
    return Fail(DosError::AccessDenied);
  }
  if (r->entry == nullptr && !r->Creatable()) {
    return Fail(DosError::PathNotFound);
  }
  // The same name in another case is the same file: it is the one replaced.
  return s.BeginReplacementAt(r->entry != nullptr ? r->HostPath() : r->hostDir / r->NewHostName());
}

DosResult<Dos::Replacement> Dos::BeginHostReplacement(const std::filesystem::path& host) {
  Impl& s = *impl_;
  if (s.faults.refuseCreate || s.Reach(&FaultCounts::opens, s.faults.failOpen)) {
    return Fail(DosError::AccessDenied);
  }
  return s.BeginReplacementAt(host);
}

DosResult<Dos::Replacement> Dos::Impl::BeginReplacementAt(const std::filesystem::path& named) {
  Impl& s = *this;
  Replacement r;
  // A link is written through: the file it points at is the one replaced.
  // A write-protected file is the user's to keep, and a device is no file
  // to replace.
  const auto checked = CheckOutputTarget(named);
  if (!checked) {
    const int error = checked.error();
    return Fail(error == ENOENT || error == ENOTDIR ? DosError::PathNotFound : DosError::AccessDenied);
  }
  if (checked->kind == OutputTarget::Kind::Device) {
    return Fail(DosError::AccessDenied);
  }
  r.target = checked->path;
  const struct stat st = checked->st;
  const bool exists = checked->kind == OutputTarget::Kind::File;
  UniqueFd old;
  if (exists) {
    // An unreadable file is the user's to keep too.
    old.Reset(::open(r.target.c_str(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!old) {
      return Fail(DosError::AccessDenied);
    }
  }
  r.replacesFile = exists;
  UniqueFd fd = CreateBeside(r.target, r.temporary);
  if (!fd) {
    return Fail(LastDosError(HostCall::DirectoryName));
  }
  if (exists) {
    struct stat made {};
    const bool ownerKept =
        ::fstat(fd.Get(), &made) == 0 &&
        ((made.st_uid == st.st_uid && made.st_gid == st.st_gid) ||
         ::fchown(fd.Get(), st.st_uid, st.st_gid) == 0);
    if (!ownerKept || ::fchmod(fd.Get(), st.st_mode & 07777) != 0) {
      // Renaming would hand the file to this user: write it where it is.
      fd.Reset();
      ::unlink(r.temporary.c_str());
      r.temporary.clear();
      r.inPlace = true;
      fd = std::move(old);
      ::fcntl(fd.Get(), F_SETFL, 0);
    }
  }
  s.cache.Invalidate(r.target.parent_path());
  auto handle = s.AddHandle(
      std::make_unique<FileChannel>(std::move(fd), OpenMode::Write, FileChannel::Use::DriveFile));
  if (!handle) {
    if (!r.temporary.empty()) {
      ::unlink(r.temporary.c_str());
    }
    return Fail(handle.error());
  }
  r.handle = *handle;
  return r;
}

DosResult<void> Dos::CommitReplacement(const Replacement& r) {
  if (r.inPlace) {
    const auto end = Seek(r.handle, 0, SeekFrom::Current);
    const auto closed = Close(r.handle);
    if (!end || !closed || ::truncate(r.target.c_str(), static_cast<off_t>(*end)) != 0) {
      return Fail(DosError::WriteFault);
    }
    return {};
  }
  // The content is on the disk before the name points at it.
  if (r.durable) {
    if (const UniqueFd sync{::open(r.temporary.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC)}) {
      ::fsync(sync.Get());
    }
  }
  if (const auto closed = Close(r.handle); !closed) {
    ::unlink(r.temporary.c_str());
    return closed;
  }
  const bool refused = impl_->Reach(&FaultCounts::renames, impl_->faults.failRename);
  const int renamed = refused ? -1
                      : r.replacesFile ? std::rename(r.temporary.c_str(), r.target.c_str())
                                       // a new file never takes the place of one made meanwhile
                                       : RenameNoReplace(r.temporary, r.target);
  if (renamed != 0) {
    const DosError error =
        !refused && errno == EXDEV ? DosError::NotSameDevice : DosError::AccessDenied;
    ::unlink(r.temporary.c_str());
    return Fail(error);
  }
  impl_->cache.Invalidate(r.target.parent_path());
  return {};
}

void Dos::AbandonReplacement(const Replacement& r) {
  (void)Close(r.handle);
  if (!r.temporary.empty()) {
    ::unlink(r.temporary.c_str());
    impl_->cache.Invalidate(r.target.parent_path());
  }
}

}  // namespace corv
