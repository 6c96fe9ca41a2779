// Reading host directories into listings, and keeping them.
#include "platform/dos/directory_cache.h"

#include <algorithm>
#include <cerrno>

#include "platform/dos/dos_errno.h"

namespace corv {
DosResult<std::shared_ptr<const Listing>> DirectoryCache::Get(const std::filesystem::path& dir) {
  struct stat st {};
  if (::stat(dir.c_str(), &st) != 0) {
    return Fail(LastDosError(HostCall::DirectoryName));
  }
  if (!S_ISDIR(st.st_mode)) {
    return Fail(DosError::PathNotFound);
  }
  const Identity identity{st.st_dev, st.st_ino, st.st_mtim.tv_sec, st.st_mtim.tv_nsec, st.st_size,
                          st.st_nlink};
  Slot& slot = slots_[dir.string()];
  slot.lastUse = ++uses_;
  if (slot.listing && !slot.stale && slot.identity == identity) {
    return slot.listing;
  }
  int error = 0;
  std::shared_ptr<const Listing> read = Listing::Read(dir.c_str(), slot.listing, error, limits_);
  if (!read) {
    slots_.erase(dir.string());
    errno = error;
    return Fail(LastDosError(HostCall::DirectoryName));
  }
  slot.identity = identity;
  slot.stale = false;
  slot.listing = std::move(read);
  auto listing = slot.listing;
  MakeRoom();
  return listing;
}

void DirectoryCache::Invalidate(const std::filesystem::path& dir) {
  if (auto it = slots_.find(dir.string()); it != slots_.end()) {
    it->second.stale = true;
  }
}

void DirectoryCache::MakeRoom() {
  while (slots_.size() > kMaxSlots) {
    auto oldest = std::min_element(slots_.begin(), slots_.end(), [](const auto& a, const auto& b) {
      return a.second.lastUse < b.second.lastUse;
    });
    slots_.erase(oldest);
  }
}

}  // namespace corv
