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

#include "platform/dos/dos_error.h"
#include "platform/dos/listing.h"

namespace corv {

class DirectoryCache {
 public:
  explicit DirectoryCache(ListingLimits limits = {}) : limits_(limits) {}
  // The listing of a host directory; PathNotFound when it is not one.
  DosResult<std::shared_ptr<const Listing>> Get(const std::filesystem::path& dir);
  // The entry an 8.3 name (typed, or a host name) stands for in `dir`, as
  // a listing of that entry alone, found without reading the directory:
  // only where asking for the name is cheaper (a large directory, of which
  // no fresh listing is kept) and gives the entry the listing would (see
  // ProbeShortName). nullptr otherwise: the listing decides.
  std::shared_ptr<const Listing> ShortNameEntry(const std::filesystem::path& dir, std::string_view name);
  // Whether `dir` is a directory whose listing can be read, as Get says;
  // a large one of which no fresh listing is kept is opened, not read.
  bool Readable(const std::filesystem::path& dir);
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
    // The entries found by ShortNameEntry, by the name in capitals, while
    // the directory is as it was then (`probedIdentity`).
    Identity probedIdentity;
    std::unordered_map<std::string, std::shared_ptr<const Listing>> probed;
  };
  static constexpr size_t kMaxSlots = 32;
  // A directory is asked for a name rather than read when its size (its
  // entries take a few dozen bytes each) is at least this, and at least
  // this many bytes of it for each spelling asked: a listing costs about
  // what one question costs for every two entries.
  static constexpr off_t kLargeDirectoryBytes = off_t{64} << 10;
  static constexpr off_t kBytesPerSpelling = 64;

  static Identity IdentityOf(const struct stat& st);
  // The slot of a directory that is a large one, of which no fresh listing
  // is kept; nullptr otherwise.
  Slot* LargeUnread(const std::filesystem::path& dir, struct stat& st);
  void MakeRoom();

  ListingLimits limits_;
  std::unordered_map<std::string, Slot> slots_;
  uint64_t uses_ = 0;
};

}  // namespace corv
