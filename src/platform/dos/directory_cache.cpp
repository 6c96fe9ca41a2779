// Reading host directories into listings, and keeping them.
#include "platform/dos/directory_cache.h"

#include <dirent.h>

#include <algorithm>
#include <cstring>

#include "platform/text/cp437.h"
#include "platform/dos/dos_errno.h"
#include "platform/dos/dos_name.h"
#include "platform/dos/short_names.h"

namespace corv {
namespace {

struct DirCloser {
  void operator()(DIR* d) const { ::closedir(d); }
};

EntryType TypeOf(unsigned char dType) {
  switch (dType) {
    case DT_DIR: return EntryType::Directory;
    case DT_REG: return EntryType::Regular;
    case DT_LNK: return EntryType::Link;
    case DT_UNKNOWN: return EntryType::Unknown;
    default: return EntryType::Other;
  }
}

DosResult<std::vector<HostName>> ReadHostNames(const std::filesystem::path& dir) {
  std::unique_ptr<DIR, DirCloser> d(::opendir(dir.c_str()));
  if (!d) {
    return Fail(LastDosError(HostCall::DirectoryName));
  }
  std::vector<HostName> names;
  while (const dirent* e = ::readdir(d.get())) {
    if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) {
      names.push_back(HostName{e->d_name, TypeOf(e->d_type)});
    }
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> NamesOf(const std::vector<HostName>& names) {
  std::vector<std::string> out;
  out.reserve(names.size());
  for (const auto& n : names) {
    out.push_back(n.name);
  }
  return out;
}

}  // namespace

namespace {

// The aliases of a listing by host name (names shown as themselves left out).
std::unordered_map<std::string, std::string> AliasesOf(const Listing* listing) {
  std::unordered_map<std::string, std::string> aliases;
  if (listing != nullptr) {
    for (const DirEntry& e : listing->Entries()) {
      if (e.dosName != AsciiUpper(e.hostName)) {
        aliases.emplace(e.hostName, e.dosName);
      }
    }
  }
  return aliases;
}

// Every alias a listing's names have had, by host name: the ones shown and
// the ones they no longer show.
std::unordered_map<std::string, std::string> EveryAliasOf(const Listing* listing) {
  std::unordered_map<std::string, std::string> aliases = AliasesOf(listing);
  if (listing != nullptr) {
    for (const auto& [alias, index] : listing->RetiredAliases()) {
      aliases.emplace(listing->Entries()[index].hostName, alias);
    }
  }
  return aliases;
}

}  // namespace

Listing::Listing(std::vector<HostName> typed, const Listing* before) {
  std::vector<std::string> hostNames = NamesOf(typed);
  const std::unordered_map<std::string, std::string> earlier = EveryAliasOf(before);
  std::vector<std::string> dosNames = AssignDosNames(hostNames, earlier);
  entries_.reserve(hostNames.size());
  byDosName_.reserve(hostNames.size());
  byHostName_.reserve(hostNames.size());
  byFoldedHostName_.reserve(hostNames.size());
  for (size_t i = 0; i < hostNames.size(); ++i) {
    const auto index = static_cast<uint32_t>(i);
    byDosName_.emplace(dosNames[i], index);
    byHostName_.emplace(hostNames[i], index);
    if (auto cp437 = Utf8ToCp437(hostNames[i])) {
      byFoldedHostName_.emplace(DosUpper(*cp437), index);  // keeps the first
    }
    entries_.push_back(DirEntry{std::move(hostNames[i]), std::move(dosNames[i]), typed[i].type});
  }
  // An alias handed out goes on naming its entry when the entry shows as
  // itself now ("UPPER~2.TXT" for "upper.txt" once "UPPER.TXT" is gone), as
  // long as no other entry shows as it: a tagged page keeps reaching it.
  for (const auto& [hostName, alias] : earlier) {
    auto it = byHostName_.find(hostName);
    if (it != byHostName_.end() && entries_[it->second].dosName != alias &&
        !byDosName_.contains(alias)) {
      retired_.emplace(alias, it->second);
    }
  }
}

const DirEntry* Listing::Find(std::string_view typed) const {
  const std::string upper = AsciiUpper(typed);
  if (auto it = byDosName_.find(upper); it != byDosName_.end()) {
    return &entries_[it->second];
  }
  const std::string utf8 = Cp437ToUtf8(typed);
  if (const DirEntry* e = FindHostName(utf8)) {
    return e;
  }
  if (auto it = byFoldedHostName_.find(DosUpper(typed)); it != byFoldedHostName_.end()) {
    return &entries_[it->second];
  }
  if (auto it = retired_.find(upper); it != retired_.end()) {
    return &entries_[it->second];
  }
  return nullptr;
}

const DirEntry* Listing::FindHostName(std::string_view hostName) const {
  auto it = byHostName_.find(std::string(hostName));
  return it == byHostName_.end() ? nullptr : &entries_[it->second];
}

const DirEntry* Listing::FindSameName(std::string_view hostName) const {
  if (const DirEntry* e = FindHostName(hostName)) {
    return e;
  }
  // An 8.3 name is plain ASCII, so its capitals are its folded form.
  const std::string upper = AsciiUpper(hostName);
  if (!IsShortName(upper)) {
    return nullptr;
  }
  auto it = byFoldedHostName_.find(upper);
  return it == byFoldedHostName_.end() ? nullptr : &entries_[it->second];
}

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
  auto names = ReadHostNames(dir);
  if (!names) {
    slots_.erase(dir.string());
    return Fail(names.error());
  }
  slot.identity = identity;
  slot.stale = false;
  slot.listing = std::make_shared<const Listing>(std::move(*names), slot.listing.get());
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
