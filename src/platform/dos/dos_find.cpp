// Find first and find next: the directory search of DOS over a listing.
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>

#include "platform/dos/dos.h"
#include "platform/dos/dos_impl.h"
#include "platform/dos/dos_name.h"
#include "platform/dos/dos_path.h"
#include "platform/dos/host_entry.h"

namespace corv {
namespace {

constexpr size_t kDotEntries = 2;  // "." and ".." come before the entries

// An entry with the hidden, system or directory bit is found only when the
// search asks for that bit; read-only and archive never keep one out.
bool SearchFinds(uint8_t searchAttributes, uint8_t attributes) {
  constexpr uint8_t kSpecial = kAttrHidden | kAttrSystem | kAttrDirectory;
  return (attributes & kSpecial & ~searchAttributes) == 0;
}

FindRecord MakeRecord(std::string_view dosName, const EntryFacts& facts) {
  FindRecord record;
  record.name.fill(' ');
  const size_t n = std::min(dosName.size(), record.name.size() - 1);
  std::copy_n(dosName.begin(), n, record.name.begin());
  record.name[n] = 0;
  record.attributes = facts.attributes;
  record.stamp = facts.stamp;
  record.size = facts.size;
  return record;
}

// The pattern's directory part (with its separator) and its name part.
std::pair<std::string_view, std::string_view> SplitPattern(std::string_view pattern) {
  pattern = UpToNul(pattern);
  size_t cut = pattern.find_last_of("\\/");
  if (cut == std::string_view::npos && pattern.size() >= 2 && pattern[1] == ':') {
    cut = 1;
  }
  if (cut == std::string_view::npos) {
    return {std::string_view{}, pattern};
  }
  return {pattern.substr(0, cut + 1), pattern.substr(cut + 1)};
}

// The facts of a listed entry. For names and kinds, the directory's own
// word on the entry's type is enough unless it says "unknown" or "link"
// (links are followed, so only the target can tell).
bool FactsOfEntry(const FindState& f, const DirEntry& e, EntryFacts& facts) {
  if (f.detail != FindDetail::Full &&
      (e.Type() == EntryType::Directory || e.Type() == EntryType::Regular || e.Type() == EntryType::Other)) {
    facts = KindFacts(e.Type() == EntryType::Directory ? HostKind::Directory
                      : e.Type() == EntryType::Regular ? HostKind::Regular
                                                     : HostKind::Other,
                      e.HostName());
    return true;
  }
  return InspectEntry(f.dirFd.Get(), e.HostNameC(), facts);
}

}  // namespace

DosResult<FindRecord> Dos::FindFirst(std::string_view pattern, uint8_t searchAttributes,
                                     FindDetail detail) {
  Impl& s = *impl_;
  s.find = FindState{};
  const auto [dirPart, namePart] = SplitPattern(pattern);
  auto where = s.resolver.ResolveDirectory(dirPart.empty() ? std::string_view{"."} : dirPart);
  CORV_RETURN_IF_FAILED(where);
  FindState& f = s.find;
  f.hostDir = s.drives.HostPath(where->drive, where->components);
  auto listing = s.cache.Get(f.hostDir);
  if (!listing) {
    return Fail(DosError::PathNotFound);
  }
  f.listing = std::move(*listing);
  // A listing held in part has every name up to the end of its window, and
  // past it every directory while AllDirectoriesHeld.
  const Listing& l = *f.listing;
  f.entries = detail == FindDetail::DirectoryNames ? l.Entries() : l.Entries().first(l.WindowSize());
  f.further = !l.Complete() && (detail != FindDetail::DirectoryNames || !l.AllDirectoriesHeld());
  f.dirFd.Reset(::open(f.hostDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!f.dirFd) {
    return Fail(DosError::PathNotFound);
  }
  const std::string name(TrimTypedName(namePart));
  f.searchAttributes = searchAttributes;
  f.detail = detail;
  f.pattern = FcbForm(AsciiUpper(name));
  // "." and ".." are in every directory but a drive's root.
  f.next = where->components.empty() ? kDotEntries : 0;
  if (!HasWildcards(name) && name != "." && name != "..") {
    // A plain name finds the one entry it names, by any of its names.
    f.single = name.empty() ? nullptr : f.listing->Find(name);
    if (f.single == nullptr) {
      s.find = FindState{};
      return Fail(DosError::NoMoreFiles);
    }
    f.next = 0;
  }
  f.active = true;
  return FindNext();
}

DosResult<FindRecord> Dos::FindNext() {
  FindState& f = impl_->find;
  if (!f.active) {
    return Fail(DosError::NoMoreFiles);
  }
  for (;;) {
    EntryFacts facts;
    std::string_view dosName;
    if (f.single != nullptr) {
      if (f.next > 0) {
        break;
      }
      ++f.next;
      if (!FactsOfEntry(f, *f.single, facts)) {
        break;
      }
      dosName = f.single->DosName();
    } else if (f.next < kDotEntries) {
      dosName = f.next == 0 ? "." : "..";
      ++f.next;
      if (!FcbMatches(f.pattern, FcbForm(dosName)) ||
          (f.detail == FindDetail::Full && !InspectEntry(f.dirFd.Get(), dosName.data(), facts))) {
        continue;
      }
      facts.attributes = kAttrDirectory;
    } else {
      const size_t i = f.next - kDotEntries;
      if (i >= f.entries.size()) {
        if (!f.further || f.entries.empty()) {
          break;
        }
        // On through the whole listing, after the last name held.
        const std::span<const DirEntry> whole = f.listing->Whole().Entries();
        const std::string_view last = f.entries.back().HostName();
        const auto after = std::upper_bound(
            whole.begin(), whole.end(), last,
            [](std::string_view name, const DirEntry& e) { return name < e.HostName(); });
        f.entries = whole.subspan(static_cast<size_t>(after - whole.begin()));
        f.further = false;
        f.next = kDotEntries;
        continue;
      }
      ++f.next;
      const DirEntry& e = f.entries[i];
      if ((f.detail == FindDetail::DirectoryNames &&
           (e.Type() == EntryType::Regular || e.Type() == EntryType::Other)) ||
          !FcbMatches(f.pattern, FcbForm(e.DosName())) || !FactsOfEntry(f, e, facts)) {
        continue;
      }
      dosName = e.DosName();
    }
    if (SearchFinds(f.searchAttributes, facts.attributes)) {
      return MakeRecord(dosName, facts);
    }
  }
  f = FindState{};
  return Fail(DosError::NoMoreFiles);
}

}  // namespace corv
