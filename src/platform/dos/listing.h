// The DOS view of one host directory: its names in byte order, each with
// the 8.3 name or alias it shows as, and the look-ups by either name.
//
// A listing is held as long as the directory is shown, so it is compact:
// the host names are kept once, end to end, in blocks of their own
// (`NameArena`); an entry is 24 bytes (where its host name is, its DOS name
// in place, its type); the look-up by DOS name is an open table of entry
// numbers (`NameIndex`, four bytes a slot), by host name a binary search
// (the entries are in byte order), and the look-up of a host name with
// case ignored, which few callers need, is made the first time it is
// asked.
//
// A directory of more names than `ListingLimits::held` is held in part, so
// that its memory does not grow with it: the first names in byte order
// (the window, which is every name up to its last), the directories after
// them, and of the rest only what the DOS names of those need to come out
// as they would with every name held: which of their 8.3 names another
// name of the directory reads the same as in capitals, and the 8.3 names
// with a tilde that an alias might read as. What lies past the window, a
// look-up that can miss there, or a search that goes on past it, is
// answered by the whole listing, read the first time it is needed (see
// Whole).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/dos/listing_limits.h"
#include "platform/dos/mapped_array.h"
#include "platform/dos/name_arena.h"
#include "platform/dos/name_index.h"

namespace corv {

// What the directory itself says an entry is, without asking the entry:
// a listing can tell directories, regular files and the rest apart from it
// alone, and needs to look at the entry only when it says "unknown" or
// "link".
enum class EntryType : uint8_t { Unknown, Directory, Regular, Link, Other };

// The longest DOS name: eight characters, a dot and three.
inline constexpr size_t kMaxDosName = 12;

class DirEntry {
 public:
  std::string_view HostName() const { return {host_, hostSize_}; }
  // The host name with a NUL after it, for the host's calls.
  const char* HostNameC() const { return host_; }
  // In capitals: an 8.3 name or an alias.
  std::string_view DosName() const { return {dos_, dosSize_}; }
  EntryType Type() const { return type_; }

 private:
  friend class Listing;
  const char* host_ = "";
  char dos_[kMaxDosName] = {};
  uint8_t hostSize_ = 0;  // a host name has at most 255 bytes
  uint8_t dosSize_ = 0;
  EntryType type_ = EntryType::Unknown;
};

// A host name with its type as the directory reports it.
struct HostName {
  std::string name;
  EntryType type = EntryType::Unknown;
  friend bool operator<(const HostName& a, const HostName& b) { return a.name < b.name; }
};

class Listing {
 public:
  // The alias a name had before the directory changed (empty: none), asked
  // for the names that need one, in byte order.
  using EarlierAlias = std::function<std::string_view(std::string_view hostName)>;

  // The names as given (in byte order), with the aliases they had before.
  Listing(std::vector<HostName> hostNamesInByteOrder, const EarlierAlias& earlier);
  // Reads the host directory `dir` (without "." and ".."), its names put
  // in byte order; `before`: the directory's listing before it changed,
  // whose aliases the names still there keep (see AssignDosNames), and a
  // listing held in part keeps it while it is whole, for the names past
  // the window. The host's error number in `error` when it cannot be read.
  static std::unique_ptr<Listing> Read(const char* dir, std::shared_ptr<const Listing> before, int& error,
                                       const ListingLimits& limits = {});

  // An empty listing, which only Read fills.
  struct Empty {};
  explicit Listing(Empty) {}
  Listing(const Listing&) = delete;
  Listing& operator=(const Listing&) = delete;

  // The entries held, in byte order: every one, or for a directory held
  // in part the window and then the directories past it.
  std::span<const DirEntry> Entries() const { return entries_.Span().first(held_); }
  // Whether Entries() is every entry of the directory.
  bool Complete() const { return dir_.empty(); }
  // The entries that are every name of the directory up to the last of
  // them: the first WindowSize() of Entries().
  size_t WindowSize() const { return window_; }
  // Whether Entries() has every directory (and every entry that might be
  // one, a link or an entry of unknown type).
  bool AllDirectoriesHeld() const { return Complete() || allDirectories_; }
  // The listing of every entry: this one when it is complete, else the
  // whole directory read the first time it is asked, its DOS names those
  // of this listing for the entries this one holds (this one, should the
  // directory be gone).
  const Listing& Whole() const;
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
  // Of a listing held in part, by entry held: whether a name past them
  // reads the same in capitals.
  using FarClashes = std::vector<uint8_t>;

  void Add(std::string_view hostName, EntryType type);
  // Gives every entry held its DOS name: an 8.3 name or an alias, the
  // aliases of `before` kept (see AssignDosNames), and those of `further`
  // (a whole listing from before it) for the names `before` did not hold.
  void NameEntries(const Listing* before, const Listing* further, const FarClashes* far);
  void AssignDosNames(const EarlierAlias& earlier, const FarClashes* far = nullptr);
  // Read with the aliases of `before`, and of `kept` (a whole listing) for
  // the names that `before` does not hold.
  static std::unique_ptr<Listing> ReadWith(const char* dir, const Listing* before,
                                           std::shared_ptr<const Listing> kept, int& error,
                                           const ListingLimits& limits);
  // Goes through the names past the window of a listing held in part (the
  // directory read a second time, or the names at hand) for the entries
  // held that a name past them clashes with, and the 8.3 names past them
  // that read like aliases (put after the entries held); false when the
  // names cannot be read (listing_read.cpp).
  using NameVisit = std::function<void(std::string_view name, EntryType type)>;
  bool ScanFarNames(const std::function<bool(const NameVisit&)>& farNames, FarClashes& far);
  void KeepRetiredAliases(const EarlierAlias& earlier);
  // Of a listing held in part: whether a name past the window is
  // `upperAscii` once its ASCII letters are raised (a pass over the
  // directory), and whether the directory has an entry `hostName`; both
  // true when the directory cannot tell.
  bool FarNameReadsAs(std::string_view upperAscii) const;
  bool HostHasName(std::string_view hostName) const;
  // The entry that shows as `upper`; kNone for none, the entry count for
  // a name past the ones held.
  uint32_t FindDosName(std::string_view upper) const;
  const DirEntry* FindFolded(std::string_view foldedCp437) const;

  NameArena names_;
  // The entries held, then for a listing held in part the 8.3 names past
  // them that read like aliases (their DOS names only), so that no alias
  // is handed out that one of them shows as.
  MappedArray<DirEntry> entries_;
  size_t held_ = 0;
  size_t window_ = 0;
  bool allDirectories_ = true;
  std::string dir_;  // the directory, for a listing held in part
  mutable std::shared_ptr<const Listing> whole_;
  // The whole listing from before, whose aliases the names past the window
  // keep, until whole_ is read.
  mutable std::shared_ptr<const Listing> kept_;
  NameIndex byDosName_;
  // Built the first time a name is looked up with case ignored: the
  // entries by their host names in CP437 capitals (those that CP437 can
  // spell), the first in byte order.
  mutable NameIndex byFolded_;
  mutable bool foldedBuilt_ = false;
  std::unordered_map<std::string, uint32_t> retired_;
};

}  // namespace corv
