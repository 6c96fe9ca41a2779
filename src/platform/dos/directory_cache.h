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
#include <unordered_map>

#include "platform/dos/dos_error.h"
#include "platform/dos/listing.h"

namespace corv {

class DirectoryCache {
 public:
  explicit DirectoryCache(ListingLimits limits = {}) : limits_(limits) {}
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

  ListingLimits limits_;
  std::unordered_map<std::string, Slot> slots_;
  uint64_t uses_ = 0;
};

}  // namespace corv
