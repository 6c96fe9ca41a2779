// Reading a host directory into a listing: whole, or for a directory of
// more names than a listing holds, its first names in byte order and the
// directories after them, with what their DOS names need of the rest.
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

#include "platform/dos/dos_name.h"
#include "platform/dos/listing.h"
#include "platform/dos/name_selection.h"

namespace corv {
namespace {

struct DirCloser {
  void operator()(DIR* d) const { ::closedir(d); }
};
using DirHandle = std::unique_ptr<DIR, DirCloser>;

EntryType TypeOf(unsigned char dType) {
  switch (dType) {
    case DT_DIR: return EntryType::Directory;
    case DT_REG: return EntryType::Regular;
    case DT_LNK: return EntryType::Link;
    case DT_UNKNOWN: return EntryType::Unknown;
    default: return EntryType::Other;
  }
}

// An entry that is a directory, or may be one once it is looked at.
bool MayBeDirectory(EntryType type) {
  return type != EntryType::Regular && type != EntryType::Other;
}

bool IsDotEntry(const char* n) {
  return n[0] == '.' && (n[1] == '\0' || (n[1] == '.' && n[2] == '\0'));
}

// Calls `each(name, type)` for every entry of an open directory but "."
// and "..".
template <typename Each>
void ForEachName(DIR* d, const Each& each) {
  while (const dirent* e = ::readdir(d)) {
    if (!IsDotEntry(e->d_name)) {
      each(std::string_view(e->d_name), TypeOf(e->d_type));
    }
  }
}

}  // namespace

std::unique_ptr<Listing> Listing::Read(const char* dir, std::shared_ptr<const Listing> before,
                                       int& error, const ListingLimits& limits) {
  // Every alias handed out before is in the whole listing before, where
  // there is one: the listing itself, the whole one read for it, or the
  // one it kept.
  const Listing* earlier = before.get();
  std::shared_ptr<const Listing> kept;
  if (earlier != nullptr) {
    if (earlier->whole_) {
      kept = earlier->whole_;
      earlier = kept.get();
    } else if (earlier->Complete()) {
      kept = std::move(before);
    } else {
      kept = earlier->kept_;
    }
  }
  return ReadWith(dir, earlier, std::move(kept), error, limits);
}

std::unique_ptr<Listing> Listing::ReadWith(const char* dir, const Listing* before,
                                           std::shared_ptr<const Listing> kept, int& error,
                                           const ListingLimits& limits) {
  DirHandle d(::opendir(dir));
  if (!d) {
    error = errno;
    return nullptr;
  }
  const Listing* further = kept.get() == before ? nullptr : kept.get();
  // The first names in byte order, and the first of the entries that may
  // be directories, which a listing held in part keeps past its window.
  NameSelection<EntryType> first(limits.held);
  NameSelection<EntryType> directories(limits.held);
  ForEachName(d.get(), [&](std::string_view name, EntryType type) {
    first.Add(name, type);
    if (MayBeDirectory(type)) {
      directories.Add(name, type);
    }
  });
  d.reset();

  auto listing = std::make_unique<Listing>(Empty{});
  // Up to twice as many names as are held, every name is still at hand.
  const bool allAtHand = first.AllAtHand();
  std::vector<NameSelection<EntryType>::Picked>& names = allAtHand ? first.SortedAll() : first.Sorted();
  if (allAtHand && names.size() <= limits.held) {
    listing->names_ = std::move(first.Names());
    for (const auto& p : names) {
      DirEntry e;
      e.host_ = p.name;
      e.hostSize_ = p.size;
      e.type_ = p.kind;
      listing->entries_.push_back(e);
    }
    listing->held_ = listing->window_ = names.size();
    listing->NameEntries(before, further, nullptr);
    return listing;
  }

  // Held in part. A re-read with only a listing held in part before keeps
  // the window within the one before where that leaves enough names, so
  // each name it holds had its alias there.
  size_t window = limits.held;
  if (before != nullptr && !before->Complete() && !kept && before->window_ > 0) {
    const std::string_view last = before->Entries()[before->window_ - 1].HostName();
    const auto within = static_cast<size_t>(
        std::upper_bound(names.begin(), names.begin() + static_cast<ptrdiff_t>(window), last,
                         [](std::string_view name, const auto& p) { return name < p.Name(); }) -
        names.begin());
    if (within >= limits.listed) {
      window = within;
    }
  }
  for (size_t i = 0; i < window; ++i) {
    listing->Add(names[i].Name(), names[i].kind);
  }
  // Past the window, the directories: a link or an entry of unknown type
  // is asked what it is.
  const std::string_view windowLast = names[window - 1].Name();
  const std::string prefix = std::string(dir) + '/';
  for (const auto& p : directories.Sorted()) {
    struct stat st {};
    if (windowLast < p.Name() &&
        (p.kind == EntryType::Directory ||
         (::stat((prefix + std::string(p.Name())).c_str(), &st) == 0 && S_ISDIR(st.st_mode)))) {
      listing->Add(p.Name(), p.kind);
    }
  }
  listing->window_ = window;
  listing->allDirectories_ = !directories.Dropped();
  listing->dir_ = dir;

  const auto farNames = [&](const NameVisit& each) {
    if (allAtHand) {
      for (const auto& p : std::span(names).subspan(window)) {
        each(p.Name(), p.kind);
      }
      return true;
    }
    DirHandle again(::opendir(dir));
    if (!again) {
      return false;
    }
    ForEachName(again.get(), each);
    return true;
  };
  FarClashes far;
  if (!listing->ScanFarNames(farNames, far)) {
    error = errno;
    return nullptr;
  }
  listing->NameEntries(before, further, &far);
  // A directory past the window that takes an alias would need every name
  // before it, so a directory with such a one is read whole.
  char capitals[kMaxDosName];
  for (const DirEntry& e : listing->Entries().subspan(window)) {
    const size_t size = ShortNameCapitals(e.HostName(), capitals);
    if (size == 0 || e.DosName() != std::string_view(capitals, size)) {
      return ReadWith(dir, before, std::move(kept), error, ListingLimits::Whole());
    }
  }
  listing->kept_ = std::move(kept);
  return listing;
}

bool Listing::ScanFarNames(const std::function<bool(const NameVisit&)>& farNames, FarClashes& far) {
  const std::span<DirEntry> held = entries_.Span().first(held_);
  far.assign(held_, 0);
  // The entries held that are 8.3 names, by their capitals (in dos_ until
  // the entries are named).
  const auto capitalsOf = [held](uint32_t i) { return held[i].DosName(); };
  NameIndex capitals;
  capitals.Reset(held_);
  for (uint32_t i = 0; i < held_; ++i) {
    DirEntry& e = held[i];
    e.dosSize_ = static_cast<uint8_t>(ShortNameCapitals(e.HostName(), e.dos_));
    if (e.dosSize_ != 0) {
      capitals.Insert(i, capitalsOf);  // a clash within is found as the entries are named
    }
  }
  const std::string_view windowLast = held[window_ - 1].HostName();
  const std::span<const DirEntry> past = held.subspan(window_);
  const auto isHeld = [&](std::string_view name, EntryType type) {
    if (!(windowLast < name)) {
      return true;  // the window has every name up to its last
    }
    if (!MayBeDirectory(type)) {
      return false;
    }
    const auto it = std::lower_bound(past.begin(), past.end(), name,
                                     [](const DirEntry& e, std::string_view n) { return e.HostName() < n; });
    return it != past.end() && it->HostName() == name;
  };
  // The far 8.3 names with a tilde, which an alias might read as; one that
  // reads the same as another far name shows as neither.
  std::vector<std::array<char, kMaxDosName>> tilde;
  const bool read = farNames([&](std::string_view name, EntryType type) {
    char upper[kMaxDosName] = {};
    const size_t size = ShortNameCapitals(name, upper);
    if (size == 0 || isHeld(name, type)) {
      return;
    }
    const uint32_t i = capitals.Find(std::string_view(upper, size), capitalsOf);
    if (i != NameIndex::kNone) {
      far[i] = 1;
    } else if (std::memchr(upper, '~', size) != nullptr) {
      tilde.emplace_back();
      std::memcpy(tilde.back().data(), upper, kMaxDosName);
    }
  });
  for (DirEntry& e : held) {
    e.dosSize_ = 0;
  }
  if (!read) {
    return false;
  }
  std::sort(tilde.begin(), tilde.end());
  for (size_t i = 0; i < tilde.size();) {
    size_t same = i + 1;
    while (same < tilde.size() && tilde[same] == tilde[i]) {
      ++same;
    }
    if (same == i + 1) {
      DirEntry e;
      std::memcpy(e.dos_, tilde[i].data(), kMaxDosName);
      e.dosSize_ = static_cast<uint8_t>(
          std::find(tilde[i].begin(), tilde[i].end(), '\0') - tilde[i].begin());
      entries_.push_back(e);
    }
    i = same;
  }
  return true;
}

bool Listing::FarNameReadsAs(std::string_view upperAscii) const {
  DirHandle d(::opendir(dir_.c_str()));
  if (!d) {
    return true;
  }
  const std::string_view windowLast = Entries()[window_ - 1].HostName();
  const auto raised = [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; };
  bool reads = false;
  ForEachName(d.get(), [&](std::string_view name, EntryType) {
    if (!reads && name.size() == upperAscii.size() && windowLast < name) {
      reads = std::equal(name.begin(), name.end(), upperAscii.begin(),
                         [&](char a, char b) { return raised(a) == b; });
    }
  });
  return reads;
}

bool Listing::HostHasName(std::string_view hostName) const {
  if (hostName.empty() || hostName.find('/') != std::string_view::npos || hostName == "." || hostName == "..") {
    return false;  // no entry's name
  }
  struct stat st {};
  return ::lstat((dir_ + '/' + std::string(hostName)).c_str(), &st) == 0 || errno != ENOENT;
}

const Listing& Listing::Whole() const {
  if (Complete()) {
    return *this;
  }
  if (!whole_) {
    int error = 0;
    whole_ = ReadWith(dir_.c_str(), this, kept_, error, ListingLimits::Whole());
    if (whole_) {
      kept_.reset();  // its aliases are in whole_ now
    }
  }
  return whole_ ? *whole_ : *this;
}

}  // namespace corv
