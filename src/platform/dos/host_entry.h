// What DOS sees of one host directory entry: its attributes, stamp and size.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "platform/dos/dos.h"

namespace corv {

struct EntryFacts {
  uint8_t attributes = 0;
  FileStamp stamp;
  uint64_t size = 0;
  bool IsDirectory() const { return (attributes & kAttrDirectory) != 0; }
  bool IsSystem() const { return (attributes & kAttrSystem) != 0; }
  bool IsReadOnly() const { return (attributes & kAttrReadOnly) != 0; }
};

// Whether the user may not write the file, judged by its write bits: the
// owner's bit for the owner, the group's for a member, the others' for the
// rest, and any of them for the superuser (who could write through all of
// them, but a file without write bits is meant to be read-only).
bool WriteBitsDenied(const struct stat& st);

// The facts of a stat result for an entry called `hostName`. Anything that
// is neither a regular file nor a directory is a system entry.
EntryFacts FactsOf(const struct stat& st, std::string_view hostName);

// The facts an entry's kind alone gives (no date, size or read-only bit):
// what a listing needs, without asking the entry itself.
enum class HostKind : uint8_t { Directory, Regular, Other };
EntryFacts KindFacts(HostKind kind, std::string_view hostName);

// The facts of `hostName` in the open directory `dirFd`, following links; a
// broken link is a system entry. False when the entry is gone.
bool InspectEntry(int dirFd, const char* hostName, EntryFacts& facts);

// Renames without replacing (DOS never renames over an existing file): -1
// with EEXIST when `to` exists. On a file system without the kernel's
// no-replace rename the look and the rename are two steps.
int RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace corv
