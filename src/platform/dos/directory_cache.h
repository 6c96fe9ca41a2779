// Listings of host directories with their DOS names, kept between calls so
// that a scan of a large directory and the look-ups by name that follow it
// read the directory once. A listing is read again when the directory's
// modification time (or identity) changes, and dropped by the layer itself
// whenever it changes the directory.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/dos/dos_error.h"

namespace corv {

// What the directory itself says an entry is, without asking the entry:
// a listing can tell directories, regular files and the rest apart from it
// alone, and needs to look at the entry only when it says "unknown" or
// "link".
enum class EntryType : uint8_t { Unknown, Directory, Regular, Link, Other };

struct DirEntry {
  std::string hostName;
  std::string dosName;  // in capitals: an 8.3 name or an alias
  EntryType type = EntryType::Unknown;
};

// A host name with its type as the directory reports it.
struct HostName {
  std::string name;
  EntryType type = EntryType::Unknown;
  friend bool operator<(const HostName& a, const HostName& b) { return a.name < b.name; }
};

class Listing {
 public:
  // `before`: the directory's listing before it changed, whose aliases the
  // names still there keep (see AssignDosNames).
  explicit Listing(std::vector<HostName> hostNamesInByteOrder, const Listing* before = nullptr);

  const std::vector<DirEntry>& Entries() const { return entries_; }
  // The entry a typed CP437 name (trimmed, no wildcards) stands for: its DOS
  // name or alias in any case; else the host name exactly (as UTF-8); else
  // the host name with case ignored (in CP437), the first in byte order;
  // else an alias the entry had before and no longer shows (see
  // RetiredAliases).
  const DirEntry* Find(std::string_view typed) const;
  // Aliases that entries still here had in the listing before and show no
  // more, since they now show as themselves ("UPPER~2.TXT" of "upper.txt",
  // once "UPPER.TXT" has gone), by alias: the entry's index. Find still
  // takes them, so a page read before the change reaches the same files;
  // no listing shows them, and one that another entry shows is dropped.
  const std::unordered_map<std::string, uint32_t>& RetiredAliases() const { return retired_; }
  const DirEntry* FindHostName(std::string_view hostName) const;
  // The entry that a new entry of this host name would be: the host name
  // exactly; for a host name that is a valid 8.3 name, else the same name
  // in another case. Never an entry whose alias merely reads the same.
  const DirEntry* FindSameName(std::string_view hostName) const;

 private:
  std::vector<DirEntry> entries_;
  std::unordered_map<std::string, uint32_t> byDosName_;
  std::unordered_map<std::string, uint32_t> byHostName_;
  std::unordered_map<std::string, uint32_t> byFoldedHostName_;
  std::unordered_map<std::string, uint32_t> retired_;
};

class DirectoryCache {
 public:
  // The listing of a host directory; PathNotFound when it is not one.
  DosResult<std::shared_ptr<const Listing>> Get(const std::filesystem::path& dir);
  // The listing is read again at the next Get; its aliases are kept.
  void Invalidate(const std::filesystem::path& dir);

 private:
  struct Identity {
    dev_t device = 0;
    ino_t inode = 0;
    int64_t mtimeSeconds = 0;
    int64_t mtimeNanoseconds = 0;
    off_t size = 0;
    nlink_t links = 0;
    friend bool operator==(const Identity&, const Identity&) = default;
  };
  struct Slot {
    Identity identity;
    std::shared_ptr<const Listing> listing;
    bool stale = false;  // the layer itself changed the directory
    uint64_t lastUse = 0;
  };
  static constexpr size_t kMaxSlots = 32;

  void MakeRoom();

  std::unordered_map<std::string, Slot> slots_;
  uint64_t uses_ = 0;
};

}  // namespace corv
