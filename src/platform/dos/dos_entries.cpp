// Operations on directory entries by name: open, create, attributes,
// delete, rename, make and remove directory.
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/printing/device_open.h"
#include "platform/dos/dos.h"
#include "platform/dos/dos_errno.h"
#include "platform/dos/dos_impl.h"
#include "platform/dos/dos_path.h"
#include "platform/printing/file_channel.h"
#include "platform/dos/host_entry.h"

namespace corv {
namespace {

// Carries out the DOS calls that name a directory entry. A path is checked for a device name where
// that matters, then the resolver turns it into a Resolved, and shared functions check the entry,
// make the host call and translate errno into a DosError. Calls that change a directory invalidate
// its cached listing once the host call has succeeded, and removals and renames are then passed to
// EntryLeftTrashCan. Configured faults can refuse an operation before the host is touched.
int AccessFlags(OpenMode mode) {
  return mode == OpenMode::Read ? O_RDONLY : mode == OpenMode::Write ? O_WRONLY : O_RDWR;
}

// Opens a host file that must be a regular file. It is opened without
// waiting, so that a fifo put in its place meanwhile cannot block, and
// checked again once open.
DosResult<UniqueFd> OpenRegular(const std::filesystem::path& path, int flags) {
  // O_NOCTTY keeps a terminal found under this name from becoming the controlling terminal, and
  // O_CLOEXEC keeps the descriptor out of programs started later.
  UniqueFd fd(::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!fd) {
    return Fail(LastDosError(HostCall::FileName));
  }
  struct stat st {};
  // The check is made on the descriptor and not on the path, so it describes the very file that
  // was opened, even if the name has since come to mean another.
  if (::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode)) {
    return Fail(DosError::AccessDenied);
  }
  ::fcntl(fd.Get(), F_SETFL, flags & O_APPEND);
  // By now F_SETFL has cleared O_NONBLOCK, which was wanted only for the open itself; of the
  // caller's flags it keeps O_APPEND.
  return fd;
}

// stat that follows links, or describes a broken link itself.
bool StatEntry(const std::filesystem::path& path, struct stat& st) {
  return ::stat(path.c_str(), &st) == 0 || ::lstat(path.c_str(), &st) == 0;
}

// Compares whole components, case included, so a directory "AB" is no prefix of "ABC". A path
// counts as a prefix of itself.
bool StartsWith(const HostComponents& path, const HostComponents& prefix) {
  if (prefix.size() > path.size()) {
    return false;
  }
  for (size_t i = 0; i < prefix.size(); ++i) {
    if (path[i] != prefix[i]) {
      return false;
    }
  }
  return true;
}

// An existing entry named by a path, with what stat says of it.
struct Existing {
  Resolved at;
  std::filesystem::path host;
  struct stat st {};
};

// The common start of Open and DeleteAt. A path that names a directory itself, and so has no entry
// to act on, is refused; a resolved path without an entry is FileNotFound.
DosResult<Existing> FindExisting(DosResult<Resolved> r) {
  CORV_RETURN_IF_FAILED(r);
  if (r->NamesDirectoryItself()) {
    return Fail(DosError::AccessDenied);
  }
  if (r->entry == nullptr) {
    return Fail(DosError::FileNotFound);
  }
  // The Resolved is moved out of `r`, so from here on only `e.at` may be used.
  Existing e{std::move(*r), {}, {}};
  e.host = e.at.HostPath();
  if (!StatEntry(e.host, e.st)) {
    return Fail(LastDosError(HostCall::FileName));
  }
  return e;
}

// The attributes of the entry a path resolved to.
DosResult<uint8_t> AttributesAt(const DosResult<Resolved>& r) {
  CORV_RETURN_IF_FAILED(r);
  if (r->NamesDirectoryItself()) {
    // A directory named by itself has no entry to take a host name from, so it is answered without
    // asking the host.
    return kAttrDirectory;
  }
  if (r->entry == nullptr) {
    return Fail(DosError::FileNotFound);
  }
  struct stat st {};
  if (!StatEntry(r->HostPath(), st)) {
    return Fail(LastDosError(HostCall::FileName));
  }
  return FactsOf(st, r->entry->HostName()).attributes;
}

}  // namespace

DosResult<Handle> Dos::Impl::OpenDeviceHandle(Device device, OpenMode mode) {
  auto channel = OpenDevice(device, config.printers, mode, &printerReports,
                            JobOptionSources{printerChoices.get(), &oneOffOptions});
  CORV_RETURN_IF_FAILED(channel);
  return AddHandle(std::move(*channel));
}

DosResult<Handle> Dos::Open(std::string_view path, OpenMode mode) {
  Impl& s = *impl_;
  // With refuseOpen set, Reach is not called at all. Create passes the same counter and limit, so
  // failOpen covers both calls.
  if (s.faults.refuseOpen || s.Reach(&FaultCounts::opens, s.faults.failOpen)) {
    return Fail(DosError::AccessDenied);
  }
  // Only the last component decides, so a device name is recognised behind any directory, and that
  // directory is never resolved.
  if (auto device = DeviceNamed(LastComponent(path))) {
    return s.OpenDeviceHandle(*device, mode);
  }
  auto e = FindExisting(s.resolver.Resolve(path));
  CORV_RETURN_IF_FAILED(e);
  const struct stat& st = e->st;
  // Directories and system entries (fifos, sockets, devices, broken
  // links) are never opened: nothing can block on them.
  if (!S_ISREG(st.st_mode)) {
    return Fail(DosError::AccessDenied);
  }
  // Checked from the mode bits because the host's own open would let root write to a read-only
  // file.
  if (mode != OpenMode::Read && WriteBitsDenied(st)) {
    return Fail(DosError::AccessDenied);
  }
  auto fd = OpenRegular(e->host, AccessFlags(mode));
  CORV_RETURN_IF_FAILED(fd);
  return s.AddHandle(std::make_unique<FileChannel>(std::move(*fd), mode, FileChannel::Use::DriveFile));
}

// Empties the file when the entry exists, else creates it; either way the handle is open for
// reading and writing. The callers have already dealt with faults and, for plain paths, with
// device names.
DosResult<Handle> Dos::Impl::CreateAt(DosResult<Resolved> r, uint8_t attributes) {
  if (!r) {
    // A missing last component is no error here, as it resolves with a null entry. FileNotFound
    // from the resolver is therefore reported as a missing path.
    return Fail(r.error() == DosError::FileNotFound ? DosError::PathNotFound : r.error());
  }
  if (r->NamesDirectoryItself()) {
    return Fail(DosError::AccessDenied);
  }
  const bool readOnly = (attributes & kAttrReadOnly) != 0;
  UniqueFd fd;
  if (r->entry != nullptr) {
    // The same name in another case is the same file: it is emptied.
    const std::filesystem::path existing = r->HostPath();
    struct stat st {};
    if (!StatEntry(existing, st)) {
      return Fail(LastDosError(HostCall::FileName));
    }
    if (!S_ISREG(st.st_mode) || WriteBitsDenied(st)) {
      return Fail(DosError::AccessDenied);
    }
    auto opened = OpenRegular(existing, O_RDWR | O_TRUNC);
    CORV_RETURN_IF_FAILED(opened);
    fd = std::move(*opened);
    // Done after the open, since the host checks permissions only then and this handle must stay
    // writable. A mode of 0644 becomes 0444. Without the read-only attribute the existing mode is
    // left alone.
    if (readOnly) {
      ::fchmod(fd.Get(), st.st_mode & ~static_cast<mode_t>(S_IWUSR | S_IWGRP | S_IWOTH) & 07777);
    }
  } else {
    if (!r->Creatable()) {
      return Fail(DosError::PathNotFound);
    }
    const std::filesystem::path made = r->hostDir / r->NewHostName();
    // O_EXCL makes the call fail if the name has appeared since it was resolved, instead of
    // opening somebody else's file. Even with mode 0444 this descriptor can write, because the
    // mode applies to later opens.
    fd.Reset(::open(made.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, readOnly ? 0444 : 0666));
    if (!fd) {
      return Fail(LastDosError(HostCall::DirectoryName));
    }
  }
  // Needed for an emptied file too, as its size and perhaps its mode have changed.
  cache.Invalidate(r->hostDir);
  return AddHandle(std::make_unique<FileChannel>(std::move(fd), OpenMode::ReadWrite,
                                                 FileChannel::Use::DriveFile));
}

DosResult<Handle> Dos::Create(std::string_view path, uint8_t attributes) {
  Impl& s = *impl_;
  if (s.faults.refuseCreate || s.Reach(&FaultCounts::opens, s.faults.failOpen)) {
    return Fail(DosError::AccessDenied);
  }
  if (auto device = DeviceNamed(LastComponent(path))) {
    // A device cannot be created, so it is simply opened for both directions and `attributes` is
    // ignored.
    return s.OpenDeviceHandle(*device, OpenMode::ReadWrite);
  }
  return s.CreateAt(s.resolver.Resolve(path), attributes);
}

// Unlike the overload for plain paths, this one does not look for device names: the name goes
// straight to the resolver.
DosResult<Handle> Dos::Create(const HostEntryName& name, uint8_t attributes) {
  Impl& s = *impl_;
  if (s.faults.refuseCreate || s.Reach(&FaultCounts::opens, s.faults.failOpen)) {
    return Fail(DosError::AccessDenied);
  }
  return s.CreateAt(s.resolver.Resolve(name), attributes);
}

DosResult<uint8_t> Dos::GetAttributes(std::string_view path) {
  if (DeviceNamed(LastComponent(path))) {
    return uint8_t{0};  // a plain device
  }
  return AttributesAt(impl_->resolver.Resolve(path));
}

DosResult<uint8_t> Dos::GetAttributes(const HostEntryName& name) {
  return AttributesAt(impl_->resolver.Resolve(name));
}

DosResult<void> Dos::Delete(std::string_view path) {
  if (DeviceNamed(LastComponent(path))) {
    return Fail(DosError::AccessDenied);
  }
  return impl_->DeleteAt(impl_->resolver.Resolve(path));
}

DosResult<void> Dos::Delete(const HostEntryName& name) {
  return impl_->DeleteAt(impl_->resolver.Resolve(name));
}

DosResult<void> Dos::Impl::DeleteAt(DosResult<Resolved> r) {
  auto e = FindExisting(std::move(r));
  CORV_RETURN_IF_FAILED(e);
  // The stat follows links, so a link to a directory or to a read-only file is refused like its
  // target. A broken link passes, and unlink removes the link itself, never what it points to.
  const struct stat& st = e->st;
  // DOS deletes neither directories nor read-only files.
  if (S_ISDIR(st.st_mode) || (S_ISREG(st.st_mode) && WriteBitsDenied(st))) {
    return Fail(DosError::AccessDenied);
  }
  // Asked only after the checks, so a delete that is refused anyway does not reach the fault
  // counter.
  if (Reach(&FaultCounts::deletes, faults.failDelete)) {
    return Fail(DosError::AccessDenied);
  }
  if (::unlink(e->host.c_str()) != 0) {
    return Fail(LastDosError(HostCall::FileName));
  }
  // Copied before the cache is invalidated, so that the call after it does not depend on the entry
  // any more.
  const std::string hostName(e->at.entry->HostName());
  cache.Invalidate(e->at.hostDir);
  EntryLeftTrashCan(e->at.hostDir, hostName);
  return {};
}

DosResult<void> Dos::Rename(std::string_view from, std::string_view to) {
  Impl& s = *impl_;
  if (DeviceNamed(LastComponent(from)) || DeviceNamed(LastComponent(to))) {
    return Fail(DosError::AccessDenied);
  }
  // The target's drive is read from the path's text, or is the current drive, because RenameAt
  // needs it even when the target cannot be resolved. Resolving is handed over as a function so
  // that errors of the source come first.
  return s.RenameAt(from, ParseDosPath(to).drive.value_or(s.drives.current),
                    [&] { return s.resolver.Resolve(to); });
}

DosResult<void> Dos::Rename(std::string_view from, const HostEntryName& to) {
  Impl& s = *impl_;
  if (DeviceNamed(LastComponent(from))) {
    return Fail(DosError::AccessDenied);
  }
  return s.RenameAt(from, ParseDosPath(to.directory).drive.value_or(s.drives.current),
                    [&] { return s.resolver.Resolve(to); });
}

DosResult<void> Dos::RenameOver(std::string_view from, const HostEntryName& to) {
  Impl& s = *impl_;
  if (DeviceNamed(LastComponent(from))) {
    return Fail(DosError::AccessDenied);
  }
  // The last argument allows an existing file to be replaced; both Rename overloads leave it out.
  return s.RenameAt(from, ParseDosPath(to.directory).drive.value_or(s.drives.current),
                    [&] { return s.resolver.Resolve(to); }, true);
}

DosResult<void> Dos::Impl::RenameAt(std::string_view from, uint8_t toDrive,
                                    const std::function<DosResult<Resolved>()>& resolveTo,
                                    bool replaceFile) {
  auto a = resolver.Resolve(from);
  CORV_RETURN_IF_FAILED(a);
  if (a->NamesDirectoryItself()) {
    return Fail(DosError::AccessDenied);
  }
  if (a->entry == nullptr) {
    return Fail(DosError::FileNotFound);
  }
  // A failure is held back for now, because a target on another drive has to be reported as
  // NotSameDevice first.
  auto b = resolveTo();
  // Across drives only into a trash can, where the host decides: one file
  // system may show as two drives.
  if (toDrive != a->where.drive && !(b && InTrashCan(b->hostDir))) {
    return Fail(DosError::NotSameDevice);
  }
  if (!b) {
    return Fail(b.error() == DosError::FileNotFound ? DosError::PathNotFound : b.error());
  }
  if (b->NamesDirectoryItself()) {
    return Fail(DosError::AccessDenied);
  }
  // True when both names lead to one entry, as in a rename that changes only the case. That is not
  // a replacement, and it goes on with the new spelling.
  const bool sameEntry = b->entry != nullptr && b->hostDir == a->hostDir &&
                         b->entry->HostName() == a->entry->HostName();
  const bool replacing = b->entry != nullptr && !sameEntry;
  if (replacing) {
    std::error_code ec;
    // Replacing is only for files: a directory on either side is refused, even with `replaceFile`.
    if (!replaceFile || std::filesystem::is_directory(b->HostPath(), ec) ||
        std::filesystem::is_directory(a->HostPath(), ec)) {
      return Fail(DosError::AccessDenied);
    }
  } else if (!b->Creatable()) {
    return Fail(DosError::PathNotFound);
  }
  // A file replaced keeps the name it has; a new entry gets the name asked for.
  const std::string replacedHostName = replacing ? std::string(b->entry->HostName()) : std::string();
  const std::string newHostName = replacing ? replacedHostName : b->NewHostName();
  // Nothing would change, so it succeeds without a host call and without counting towards
  // failRename.
  if (sameEntry && newHostName == a->entry->HostName()) {
    return {};
  }
  const std::filesystem::path source = a->HostPath();
  const std::filesystem::path target = b->hostDir / newHostName;
  if (Reach(&FaultCounts::renames, faults.failRename)) {
    return Fail(DosError::AccessDenied);
  }
  // A plain rename swaps out the old file in one step. In the other case the name was free when it
  // was resolved, and RenameNoReplace is used so that a file which has turned up since is not
  // overwritten.
  if ((replacing ? ::rename(source.c_str(), target.c_str()) : RenameNoReplace(source, target)) != 0) {
    return Fail(LastDosError(HostCall::FileName));
  }
  // A drive whose current directory was inside a renamed directory
  // follows it to its new name.
  HostComponents oldPath = a->where.components;
  oldPath.emplace_back(a->entry->HostName());
  HostComponents newPath = b->where.components;
  newPath.push_back(newHostName);
  // A reference into the drive table, so assigning to it below moves the drive's current
  // directory.
  HostComponents& current = drives.CurrentDirectory(a->where.drive);
  if (a->where.drive == b->where.drive && StartsWith(current, oldPath)) {
    HostComponents moved = newPath;
    // Keeps the part below the renamed directory: with A\B renamed to A\X, a current directory
    // A\B\C becomes A\X plus C.
    moved.insert(moved.end(), current.begin() + static_cast<std::ptrdiff_t>(oldPath.size()), current.end());
    current = std::move(moved);
  }
  const std::string oldHostName(a->entry->HostName());
  cache.Invalidate(a->hostDir);
  cache.Invalidate(b->hostDir);
  // The replaced file is reported before the moved one, which takes over its name. The other way
  // round, the newcomer's name would be reported as gone.
  if (replacing) {
    EntryLeftTrashCan(b->hostDir, replacedHostName);
  }
  EntryLeftTrashCan(a->hostDir, oldHostName, b->hostDir, newHostName);
  return {};
}

DosResult<std::string> Dos::HostNameOf(std::string_view path) {
  if (DeviceNamed(LastComponent(path))) {
    return Fail(DosError::FileNotFound);
  }
  auto r = impl_->resolver.Resolve(path);
  CORV_RETURN_IF_FAILED(r);
  // A directory named by itself has no entry, and so no host name to give; it ends up here as
  // FileNotFound.
  if (r->entry == nullptr) {
    return Fail(DosError::FileNotFound);
  }
  return std::string(r->entry->HostName());
}

DosResult<Dos::EntryNames> Dos::NamesOf(const HostEntryName& name) {
  auto r = impl_->resolver.Resolve(name);
  if (!r) {
    return Fail(r.error());
  }
  if (r->entry == nullptr) {
    return Fail(DosError::FileNotFound);
  }
  // Both names are copied into strings, so the result outlives the Resolved they come from.
  return EntryNames{std::string(r->entry->HostName()), std::string(r->entry->DosName())};
}

DosResult<void> Dos::MakeDirectory(std::string_view path) {
  Impl& s = *impl_;
  if (DeviceNamed(LastComponent(path))) {
    return Fail(DosError::AccessDenied);
  }
  auto r = s.resolver.Resolve(path);
  if (!r) {
    // The new name itself may be missing, so FileNotFound can only concern the path leading to it.
    return Fail(r.error() == DosError::FileNotFound ? DosError::PathNotFound : r.error());
  }
  if (r->NamesDirectoryItself() || r->entry != nullptr) {
    return Fail(DosError::AccessDenied);  // it exists, in some case
  }
  if (!r->Creatable()) {
    return Fail(DosError::PathNotFound);
  }
  if (s.Reach(&FaultCounts::makeDirectories, s.faults.failMakeDirectory)) {
    return Fail(DosError::AccessDenied);
  }
  // The process's umask takes its bits away from 0777.
  if (::mkdir((r->hostDir / r->NewHostName()).c_str(), 0777) != 0) {
    return Fail(LastDosError(HostCall::DirectoryName));
  }
  s.cache.Invalidate(r->hostDir);
  return {};
}

DosResult<void> Dos::RemoveDirectory(std::string_view path) {
  Impl& s = *impl_;
  auto r = s.resolver.Resolve(path);
  if (!r) {
    return Fail(r.error() == DosError::FileNotFound ? DosError::PathNotFound : r.error());
  }
  // A copy that is extended to name the directory to remove. When the path names a directory
  // itself, its components are already complete.
  DriveLocation target = r->where;
  if (!r->NamesDirectoryItself()) {
    if (r->entry == nullptr) {
      return Fail(DosError::PathNotFound);
    }
    struct stat st {};
    // lstat does not follow links, so a link to a directory is refused here, although
    // GetAttributes would describe its target.
    if (::lstat(r->HostPath().c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
      return Fail(DosError::PathNotFound);
    }
    target.components.emplace_back(r->entry->HostName());
  }
  if (target.components.empty()) {
    return Fail(DosError::AccessDenied);  // a drive's root
  }
  // Only an exact match is tested. If the drive's current directory lies deeper, the directory is
  // not empty and rmdir refuses it.
  if (target.components == s.drives.CurrentDirectory(target.drive)) {
    return Fail(DosError::CurrentDirectory);
  }
  // Built from the components and not from the entry, since a path that names a directory itself
  // has no entry.
  const std::filesystem::path host = s.drives.HostPath(target.drive, target.components);
  if (s.Reach(&FaultCounts::deletes, s.faults.failDelete)) {
    return Fail(DosError::AccessDenied);
  }
  if (::rmdir(host.c_str()) != 0) {
    return Fail(LastDosError(HostCall::DirectoryName));
  }
  // The name is saved before pop_back, after which `target` stands for the parent: A\B leaves A,
  // whose listing is the one that has changed.
  const std::string removed = target.components.back();
  target.components.pop_back();
  const std::filesystem::path parent = s.drives.HostPath(target.drive, target.components);
  s.cache.Invalidate(parent);
  s.EntryLeftTrashCan(parent, removed);
  return {};
}

}  // namespace corv
