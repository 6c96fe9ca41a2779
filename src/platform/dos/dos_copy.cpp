// Copying between two open handles, and what a copy takes over from its
// source besides the bytes: the permission bits and the entry's identity.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "platform/dos/dos.h"
#include "platform/dos/dos_errno.h"
#include "platform/dos/dos_impl.h"
#include "platform/dos/host_write.h"

namespace corv {
namespace {

// The in-kernel copy moves at most this much per call, so that a huge file
// never asks for more than the call's size type holds.
constexpr uint64_t kKernelStep = uint64_t{1} << 30;
// The buffer of a copy that the kernel cannot make (a device, another file
// system the kernel will not copy across).
constexpr size_t kBufferBytes = 256 * 1024;

// The kernel's copy, as far as it goes. False when it cannot copy between
// these two files at all (nothing was copied then), so the caller goes on
// through a buffer.
bool KernelCopy(int in, int out, uint64_t upTo, Transfer& t, DosError& error, bool& failed) {
  while (t.bytes < upTo) {
    const ssize_t n = ::copy_file_range(in, nullptr, out, nullptr,
                                        static_cast<size_t>(std::min(upTo - t.bytes, kKernelStep)), 0);
    if (n < 0) {
      if (errno == EINTR) {
        continue;
      }
      if (RoomRanOut(errno)) {
        t.destinationFull = true;
        return true;
      }
      if (t.bytes == 0 && (errno == EXDEV || errno == EINVAL || errno == ENOSYS ||
                           errno == EOPNOTSUPP || errno == EBADF)) {
        return false;
      }
      // An input/output error cannot be told to be the source's or the
      // destination's; either way the copy is not whole.
      error = LastDosError(HostCall::Write);
      failed = true;
      return true;
    }
    if (n == 0) {
      t.endOfSource = true;
      return true;
    }
    t.bytes += static_cast<uint64_t>(n);
  }
  return true;
}

}  // namespace

DosResult<Transfer> Dos::CopyBetween(Handle from, Handle to, uint64_t upTo) {
  Impl& s = *impl_;
  Channel* in = s.ChannelOf(from);
  Channel* out = s.ChannelOf(to);
  if (in == nullptr || out == nullptr) {
    return Fail(DosError::InvalidHandle);
  }
  CORV_RETURN_IF_FAILED(s.ApplyReadFaults(*in));
  auto allowed = s.AllowedBytes(*out, upTo);
  CORV_RETURN_IF_FAILED(allowed);
  Transfer t;
  bool kernelDone = false;
  if (in->HostFd() >= 0 && out->HostFd() >= 0) {
    DosError error{};
    bool failed = false;
    kernelDone = KernelCopy(in->HostFd(), out->HostFd(), *allowed, t, error, failed);
    if (failed) {
      return Fail(error);
    }
  }
  if (!kernelDone) {
    std::vector<uint8_t> buffer(static_cast<size_t>(std::min<uint64_t>(*allowed, kBufferBytes)));
    while (t.bytes < *allowed && !t.destinationFull) {
      const auto want = static_cast<size_t>(std::min<uint64_t>(*allowed - t.bytes, buffer.size()));
      const size_t got = CORV_TRY(in->Read(std::span(buffer).first(want)));
      if (got == 0) {
        t.endOfSource = true;
        break;
      }
      const size_t put = CORV_TRY(out->Write(std::span<const uint8_t>(buffer).first(got)));
      t.bytes += put;
      t.destinationFull = put < got;
    }
  }
  // A write the plan cut short stands for a disk that filled up.
  if (*allowed < upTo && !t.endOfSource) {
    t.destinationFull = true;
  }
  return t;
}

DosResult<void> Dos::CopyPermissions(Handle from, Handle to) {
  Channel* in = impl_->ChannelOf(from);
  Channel* out = impl_->ChannelOf(to);
  if (in == nullptr || out == nullptr) {
    return Fail(DosError::InvalidHandle);
  }
  if (in->HostFd() < 0 || out->HostFd() < 0) {
    return {};  // devices have no modes to take over
  }
  struct stat st {};
  if (::fstat(in->HostFd(), &st) != 0) {
    return Fail(LastDosError(HostCall::Other));
  }
  const mode_t mask = ::umask(0);
  ::umask(mask);
  const mode_t mode = ((st.st_mode & 0777) & ~mask) | S_IWUSR;
  if (::fchmod(out->HostFd(), mode) != 0) {
    return Fail(LastDosError(HostCall::Other));
  }
  return {};
}

DosResult<void> Dos::CopyModificationTime(Handle from, Handle to) {
  Channel* in = impl_->ChannelOf(from);
  Channel* out = impl_->ChannelOf(to);
  if (in == nullptr || out == nullptr) {
    return Fail(DosError::InvalidHandle);
  }
  struct stat st {};
  if (in->HostFd() < 0 || out->HostFd() < 0 || ::fstat(in->HostFd(), &st) != 0) {
    return Fail(DosError::InvalidFunction);
  }
  const timespec times[2] = {{0, UTIME_OMIT}, st.st_mtim};
  if (::futimens(out->HostFd(), times) != 0) {
    return Fail(LastDosError(HostCall::Other));
  }
  return {};
}

namespace {

EntryIdentity IdentityOfStat(const struct stat& st) {
  return EntryIdentity{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
}

FileVersion VersionOfStat(const struct stat& st) {
  return FileVersion{IdentityOfStat(st), static_cast<uint64_t>(st.st_size),
                     static_cast<int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec};
}

}  // namespace

namespace {

DosResult<struct stat> StatOfChannel(Channel* channel) {
  if (channel == nullptr) {
    return Fail(DosError::InvalidHandle);
  }
  struct stat st {};
  if (channel->IdentityFd() < 0 || ::fstat(channel->IdentityFd(), &st) != 0) {
    return Fail(DosError::InvalidFunction);
  }
  return st;
}

}  // namespace

DosResult<EntryIdentity> Dos::IdentityOf(Handle h) {
  return IdentityOfStat(CORV_TRY(StatOfChannel(impl_->ChannelOf(h))));
}

DosResult<FileVersion> Dos::VersionOf(Handle h) {
  return VersionOfStat(CORV_TRY(StatOfChannel(impl_->ChannelOf(h))));
}

namespace {

DosResult<struct stat> StatAt(const DosResult<Resolved>& r) {
  CORV_RETURN_IF_FAILED(r);
  if (!r->NamesDirectoryItself() && r->entry == nullptr) {
    return Fail(DosError::FileNotFound);
  }
  struct stat st {};
  if (::stat(r->HostPath().c_str(), &st) != 0) {
    return Fail(LastDosError(HostCall::FileName));
  }
  return st;
}

DosResult<EntryIdentity> IdentityAt(const DosResult<Resolved>& r) {
  return IdentityOfStat(CORV_TRY(StatAt(r)));
}

}  // namespace

DosResult<EntryIdentity> Dos::IdentityOf(std::string_view path) {
  if (DeviceNamed(LastComponent(path))) {
    return Fail(DosError::InvalidFunction);
  }
  return IdentityAt(impl_->resolver.Resolve(path));
}

DosResult<EntryIdentity> Dos::IdentityOf(const HostEntryName& name) {
  return IdentityAt(impl_->resolver.Resolve(name));
}

DosResult<FileVersion> Dos::VersionOf(const HostEntryName& name) {
  return VersionOfStat(CORV_TRY(StatAt(impl_->resolver.Resolve(name))));
}

}  // namespace corv
