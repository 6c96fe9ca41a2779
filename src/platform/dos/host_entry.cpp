// Attributes from host file modes.
#include "platform/dos/host_entry.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>

#include "platform/dos/file_stamp.h"

namespace corv {

// Turns host file modes into DOS attributes and renames without replacing. A stat result passes
// through FactsOf, which takes the kind and hidden bits from KindFacts, then adds the stamp and,
// for regular files, the size and the read-only bit decided here. Just one class of write bits
// counts: an owner without the owner's bit is denied even when others may write.
bool WriteBitsDenied(const struct stat& st) {
  const uid_t uid = ::geteuid();
  if (uid == 0) {
    return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
  }
  if (st.st_uid == uid) {
    return (st.st_mode & S_IWUSR) == 0;
  }
  if (st.st_gid == ::getegid()) {
    return (st.st_mode & S_IWGRP) == 0;
  }
  return (st.st_mode & S_IWOTH) == 0;
}

EntryFacts KindFacts(HostKind kind, std::string_view hostName) {
  EntryFacts f;
  f.attributes = kind == HostKind::Directory ? kAttrDirectory
                 : kind == HostKind::Regular ? kAttrArchive
                                             : kAttrSystem;
  // Dot names are the host's hidden files.
  if (hostName.size() > 1 && hostName[0] == '.' && hostName != "..") {
    f.attributes |= kAttrHidden;
  }
  return f;
}

EntryFacts FactsOf(const struct stat& st, std::string_view hostName) {
  const HostKind kind = S_ISDIR(st.st_mode)   ? HostKind::Directory
                        : S_ISREG(st.st_mode) ? HostKind::Regular
                                              : HostKind::Other;
  EntryFacts f = KindFacts(kind, hostName);
  f.stamp = StampFromTime(st.st_mtime);
  if (kind == HostKind::Regular) {
    // Directories never get the read-only bit, whatever their write bits say.
    if (WriteBitsDenied(st)) {
      f.attributes |= kAttrReadOnly;
    }
    f.size = static_cast<uint64_t>(st.st_size);
  }
  return f;
}

bool InspectEntry(int dirFd, const char* hostName, EntryFacts& facts) {
  struct stat st {};
  if (::fstatat(dirFd, hostName, &st, 0) != 0) {
    // The target could not be reached, so the link itself is looked at; its mode is neither file
    // nor directory, which makes it a system entry.
    if (::fstatat(dirFd, hostName, &st, AT_SYMLINK_NOFOLLOW) != 0) {
      return false;
    }
  }
  facts = FactsOf(st, hostName);
  return true;
}

int RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
    return 0;
  }
  if (errno != EINVAL && errno != ENOSYS) {
    return -1;
  }
  // A file system without the no-replace flag (EINVAL is also what moving a
  // directory into itself gives; the plain rename refuses that too).
  struct stat st {};
  // The link itself is examined, so a dangling link at the destination also counts as existing and
  // is not replaced.
  if (::lstat(to.c_str(), &st) == 0) {
    errno = EEXIST;
    return -1;
  }
  return ::rename(from.c_str(), to.c_str());
}

}  // namespace corv
