// A directory's names with their DOS names, and the look-ups by name.
#include "platform/dos/listing.h"

#include <dirent.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/dos/dos_name.h"
#include "platform/dos/short_names.h"
#include "platform/text/cp437.h"

namespace corv {
namespace {

bool IsAscii(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The earlier aliases of `before` for the names of a new listing, asked in
// byte order: the alias a name showed (not its own name in capitals),
// else one it had kept from before that.
class EarlierAliasesOf {
 public:
  explicit EarlierAliasesOf(const Listing& before) : before_(before) {
    for (const auto& [alias, index] : before.RetiredAliases()) {
      retiredByHost_.emplace(std::string(before.Entries()[index].HostName()), alias);
    }
  }
  std::string_view operator()(std::string_view hostName) {
    const std::span<const DirEntry> entries = before_.Entries();
    // The names are asked in byte order, so the search goes on from the
    // last one found, in steps that double until they pass the name (most
    // names are a step or two on), then by halves within the last step.
    const auto below = [&](size_t k) { return entries[k].HostName() < hostName; };
    size_t low = next_;
    size_t step = 1;
    while (low + step < entries.size() && below(low + step)) {
      low += step;
      step *= 2;
    }
    const auto first = entries.begin() + static_cast<ptrdiff_t>(low);
    const auto last = entries.begin() + static_cast<ptrdiff_t>(std::min(entries.size(), low + step + 1));
    next_ = static_cast<size_t>(
        std::lower_bound(first, last, hostName,
                         [](const DirEntry& e, std::string_view name) { return e.HostName() < name; }) -
        entries.begin());
    if (next_ < entries.size() && entries[next_].HostName() == hostName) {
      const DirEntry& e = entries[next_];
      if (e.DosName() != AsciiUpper(e.HostName())) {
        return e.DosName();
      }
    }
    if (!retiredByHost_.empty()) {
      if (auto it = retiredByHost_.find(std::string(hostName)); it != retiredByHost_.end()) {
        return it->second;
      }
    }
    return {};
  }

 private:
  const Listing& before_;
  size_t next_ = 0;
  std::unordered_map<std::string, std::string> retiredByHost_;
};

}  // namespace

Listing::Listing(std::vector<HostName> typed, const EarlierAlias& earlier) {
  for (const HostName& n : typed) {
    Add(n.name, n.type);
  }
  AssignDosNames(earlier);
}

void Listing::NameEntries(const Listing* before, const Listing* further, const FarClashes* far) {
  if (before == nullptr) {
    AssignDosNames(nullptr, far);
    return;
  }
  // Each walk asks its names in byte order from the start.
  const auto earlierAliases = [before, further]() -> EarlierAlias {
    auto first = std::make_shared<EarlierAliasesOf>(*before);
    auto second = further != nullptr ? std::make_shared<EarlierAliasesOf>(*further) : nullptr;
    return [first, second](std::string_view hostName) {
      const std::string_view alias = (*first)(hostName);
      return alias.empty() && second ? (*second)(hostName) : alias;
    };
  };
  AssignDosNames(earlierAliases(), far);
  KeepRetiredAliases(earlierAliases());
}

void Listing::Add(std::string_view hostName, EntryType type) {
  DirEntry e;
  e.host_ = names_.Add(hostName);
  e.hostSize_ = static_cast<uint8_t>(std::min<size_t>(hostName.size(), UINT8_MAX));
  e.type_ = type;
  entries_.push_back(e);
  held_ = window_ = entries_.size();
}

void Listing::AssignDosNames(const EarlierAlias& earlier, const FarClashes* far) {
  const std::span<DirEntry> all = entries_.Span();  // the far 8.3 names after the entries
  const std::span<DirEntry> entries = all.first(held_);
  const auto n = static_cast<uint32_t>(entries.size());
  const auto dosName = [all](uint32_t i) { return all[i].DosName(); };
  // A host name that is an 8.3 name in capitals shows as itself when no
  // other name of the directory reads the same in capitals; the
  // candidates' capitals are their DOS names until then.
  std::vector<uint8_t> clash;
  if (far != nullptr && !far->empty()) {
    clash = *far;
  }
  {
    NameIndex capitals;
    capitals.Reset(n / 4);
    for (uint32_t i = 0; i < n; ++i) {
      DirEntry& e = entries[i];
      e.dosSize_ = static_cast<uint8_t>(ShortNameCapitals(e.HostName(), e.dos_));
      if (e.dosSize_ != 0 && !capitals.Insert(i, dosName)) {
        clash.resize(n, 0);
        clash[capitals.Find(e.DosName(), dosName)] = 1;
        clash[i] = 1;
      }
    }
  }
  byDosName_.Reset(all.size());
  for (uint32_t i = 0; i < n; ++i) {
    DirEntry& e = entries[i];
    if (e.dosSize_ != 0 && (clash.empty() || clash[i] == 0)) {
      byDosName_.Insert(i, dosName);
    } else {
      e.dosSize_ = 0;  // needs an alias
    }
  }
  // The far names that read like aliases show as themselves.
  for (auto i = n; i < all.size(); ++i) {
    byDosName_.Insert(i, dosName);
  }
  // Aliases from before a change stay with their names.
  if (earlier) {
    for (uint32_t i = 0; i < n; ++i) {
      DirEntry& e = entries[i];
      if (e.dosSize_ != 0) {
        continue;
      }
      const std::string_view alias = earlier(e.HostName());
      if (alias.empty() || alias.size() > kMaxDosName) {
        continue;
      }
      std::memcpy(e.dos_, alias.data(), alias.size());
      e.dosSize_ = static_cast<uint8_t>(alias.size());
      if (!byDosName_.Insert(i, dosName)) {
        e.dosSize_ = 0;  // another name shows as it now
      }
    }
  }
  // The next number to try for each stem and extension, so a directory of
  // many similar names is numbered in one pass.
  std::unordered_map<uint64_t, unsigned> nextNumber;
  for (uint32_t i = 0; i < n; ++i) {
    DirEntry& e = entries[i];
    if (e.dosSize_ != 0) {
      continue;
    }
    const AliasParts parts = AliasPartsOf(e.HostName());
    unsigned& number = nextNumber[parts.Key()];
    do {
      e.dosSize_ = static_cast<uint8_t>(AliasWithNumber(parts, ++number, e.dos_));
    } while (!byDosName_.Insert(i, dosName));
  }
}

// An alias handed out goes on naming its entry when the entry shows as
// itself now ("UPPER~2.TXT" for "upper.txt" once "UPPER.TXT" is gone), as
// long as no other entry shows as it: a tagged page keeps reaching it.
void Listing::KeepRetiredAliases(const EarlierAlias& earlier) {
  const std::span<const DirEntry> entries = Entries();
  for (uint32_t i = 0; i < entries.size(); ++i) {
    const DirEntry& e = entries[i];
    const std::string_view alias = earlier(e.HostName());
    if (!alias.empty() && e.DosName() != alias && FindDosName(alias) == NameIndex::kNone) {
      retired_.emplace(std::string(alias), i);
    }
  }
}

uint32_t Listing::FindDosName(std::string_view upper) const {
  const std::span<const DirEntry> all = entries_.Span();
  const uint32_t i = byDosName_.Find(upper, [all](uint32_t k) { return all[k].DosName(); });
  return i == NameIndex::kNone || i < held_ ? i : static_cast<uint32_t>(held_);
}

const DirEntry* Listing::FindFolded(std::string_view foldedCp437) const {
  // An entry's folded name is made anew for each slot a look-up passes
  // (one or two); a name CP437 cannot spell is in no slot.
  const std::span<const DirEntry> entries = Entries();
  const auto folded = [entries](uint32_t k) -> std::string {
    auto cp437 = Utf8ToCp437(entries[k].HostName());
    return cp437 ? DosUpper(*cp437) : std::string();
  };
  if (!foldedBuilt_) {
    byFolded_.Reset(entries.size());
    for (uint32_t i = 0; i < entries.size(); ++i) {
      if (Utf8ToCp437(entries[i].HostName())) {
        byFolded_.Insert(i, folded);  // keeps the first in byte order
      }
    }
    foldedBuilt_ = true;
  }
  const uint32_t i = byFolded_.Find(foldedCp437, folded);
  return i == NameIndex::kNone ? nullptr : &entries[i];
}

const DirEntry* Listing::Find(std::string_view typed) const {
  const std::string upper = AsciiUpper(typed);
  if (const uint32_t i = FindDosName(upper); i < held_) {
    return &Entries()[i];
  }
  // Past the names held, an entry may show as it, or else be the one
  // typed by any other of its names: an alias there may read so (every
  // alias has a tilde), and any other name typed there reads so in
  // capitals. Only then is the whole listing needed.
  if (!Complete() && (upper.find('~') != std::string::npos || !IsAscii(typed) || FarNameReadsAs(upper))) {
    if (const Listing& whole = Whole(); &whole != this) {
      return whole.Find(typed);
    }
  }
  const std::string utf8 = Cp437ToUtf8(typed);
  if (const DirEntry* e = FindHostName(utf8)) {
    return e;
  }
  if (const DirEntry* e = FindFolded(DosUpper(typed))) {
    return e;
  }
  if (auto it = retired_.find(upper); it != retired_.end()) {
    return &Entries()[it->second];
  }
  return nullptr;
}

const DirEntry* Listing::FindHostName(std::string_view hostName) const {
  const std::span<const DirEntry> entries = Entries();
  const auto it = std::lower_bound(
      entries.begin(), entries.end(), hostName,
      [](const DirEntry& e, std::string_view name) { return e.HostName() < name; });
  if (it != entries.end() && it->HostName() == hostName) {
    return &*it;
  }
  // The window has every name up to its last; past it, the host says
  // whether the name is there.
  if (Complete() || (window_ > 0 && hostName < entries[window_ - 1].HostName()) ||
      !HostHasName(hostName)) {
    return nullptr;
  }
  const Listing& whole = Whole();
  return &whole == this ? nullptr : whole.FindHostName(hostName);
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
  // The first in byte order: in the window, no name past it comes first.
  const DirEntry* e = FindFolded(upper);
  if (Complete() || (e != nullptr && e < Entries().data() + window_) || !FarNameReadsAs(upper)) {
    return e;
  }
  const Listing& whole = Whole();
  return &whole == this ? e : whole.FindSameName(hostName);
}

}  // namespace corv
