// Attributes from host file modes.
#include "platform/dos/host_entry.h"

#include <fcntl.h>
#include <unistd.h>

#include "platform/dos/file_stamp.h"

namespace corv {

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

EntryFacts FactsOf(const struct stat& st, std::string_view hostName) {
  EntryFacts f;
  f.stamp = StampFromTime(st.st_mtime);
  if (S_ISDIR(st.st_mode)) {
    f.attributes = kAttrDirectory;
  } else if (S_ISREG(st.st_mode)) {
    f.attributes = kAttrArchive;
    if (WriteBitsDenied(st)) {
      f.attributes |= kAttrReadOnly;
    }
    f.size = static_cast<uint64_t>(st.st_size);
  } else {
    f.attributes = kAttrSystem;
  }
  // Dot names are the host's hidden files.
  if (hostName.size() > 1 && hostName[0] == '.' && hostName != "..") {
    f.attributes |= kAttrHidden;
  }
  return f;
}

bool InspectEntry(int dirFd, const char* hostName, EntryFacts& facts) {
  struct stat st {};
  if (::fstatat(dirFd, hostName, &st, 0) != 0) {
    if (::fstatat(dirFd, hostName, &st, AT_SYMLINK_NOFOLLOW) != 0) {
      return false;
    }
  }
  facts = FactsOf(st, hostName);
  return true;
}

}  // namespace corv
