// Reading host directories into listings, and keeping them.
#include "platform/dos/directory_cache.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>

#include "platform/dos/dos_errno.h"
#include "platform/dos/dos_name.h"
#include "platform/dos/short_name_probe.h"
#include "platform/dos/unique_fd.h"

namespace corv {
// Keeps host directory listings in slots keyed by path, each reused only while a new stat gives
// the same identity and Invalidate has not marked it stale. ShortNameEntry and Readable go through
// LargeUnread first, to spare a big directory the full reading that Get does. Slots are numbered
// from one rising counter, by which MakeRoom drops the least recently used.
DosResult<std::shared_ptr<const Listing>> DirectoryCache::Get(const std::filesystem::path& dir) {
  struct stat st {};
  if (::stat(dir.c_str(), &st) != 0) {
    return Fail(LastDosError(HostCall::DirectoryName));
  }
  if (!S_ISDIR(st.st_mode)) {
    return Fail(DosError::PathNotFound);
  }
  // Taken from the stat made before the reading, so a change during it that moves the time or size
  // causes another reading at the next Get.
  const Identity identity = IdentityOf(st);
  Slot& slot = slots_[dir.string()];
  slot.lastUse = ++uses_;
  if (slot.listing && !slot.stale && slot.identity == identity) {
    return slot.listing;
  }
  int error = 0;
  std::shared_ptr<const Listing> read = Listing::Read(dir.c_str(), slot.listing, error, limits_);
  if (!read) {
    // The slot may have been made just above, so a failed read removes it. Setting errno comes
    // after, because the erase may alter it.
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
    // The old listing stays because Get hands it to Listing::Read. Probe answers go at once: they
    // are checked by identity alone, which a quick change may leave the same.
    it->second.stale = true;
    it->second.probed.clear();
  }
}

DirectoryCache::Identity DirectoryCache::IdentityOf(const struct stat& st) {
  return Identity{st.st_dev, st.st_ino, st.st_mtim.tv_sec, st.st_mtim.tv_nsec, st.st_size, st.st_nlink};
}

DirectoryCache::Slot* DirectoryCache::LargeUnread(const std::filesystem::path& dir, struct stat& st) {
  if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_size < kLargeDirectoryBytes) {
    return nullptr;
  }
  const auto it = slots_.find(dir.string());
  Slot* slot = it == slots_.end() ? nullptr : &it->second;
  if (slot != nullptr && slot->listing && !slot->stale && slot->identity == IdentityOf(st)) {
    return nullptr;  // the listing kept answers at no cost
  }
  if (slot == nullptr) {
    slot = &slots_[dir.string()];
    slot->lastUse = ++uses_;
    MakeRoom();  // never the slot just used
  }
  slot->lastUse = ++uses_;
  return slot;
}

std::shared_ptr<const Listing> DirectoryCache::ShortNameEntry(const std::filesystem::path& dir,
                                                              std::string_view name) {
  const uint64_t spellings = ShortNameSpellings(name);
  struct stat st {};
  Slot* slot = spellings == 0 ? nullptr : LargeUnread(dir, st);
  // At 64 bytes a spelling, a directory of 65536 bytes allows 1024 spellings; 1025 go to the
  // listing.
  if (slot == nullptr || spellings > static_cast<uint64_t>(st.st_size / kBytesPerSpelling)) {
    return nullptr;
  }
  if (slot->probedIdentity != IdentityOf(st)) {
    slot->probed.clear();
    slot->probedIdentity = IdentityOf(st);
  }
  const std::string key = AsciiUpper(name);
  if (auto it = slot->probed.find(key); it != slot->probed.end()) {
    return it->second;
  }
  // Opened as a listing opens it, so a directory that cannot be read is
  // left to the listing to refuse.
  const UniqueFd fd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!fd) {
    return nullptr;
  }
  auto found = ProbeShortName(fd.Get(), name);
  if (!found) {
    return nullptr;
  }
  auto entry = std::make_shared<const Listing>(std::vector<HostName>{HostName{found->hostName, found->type}},
                                               Listing::EarlierAlias{});
  slot->probed.emplace(key, entry);
  return entry;
}

bool DirectoryCache::Readable(const std::filesystem::path& dir) {
  struct stat st {};
  // Null also covers a path that is no directory, which Get then refuses.
  if (LargeUnread(dir, st) == nullptr) {
    return Get(dir).has_value();
  }
  const UniqueFd fd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  return static_cast<bool>(fd);
}

// Callers have just given their own slot the highest lastUse, so a 33rd slot pushes out another
// one.
void DirectoryCache::MakeRoom() {
  while (slots_.size() > kMaxSlots) {
    auto oldest = std::min_element(slots_.begin(), slots_.end(), [](const auto& a, const auto& b) {
      return a.second.lastUse < b.second.lastUse;
    });
    slots_.erase(oldest);
  }
}

}  // namespace corv
