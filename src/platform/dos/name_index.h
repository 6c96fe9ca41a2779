// An open hash table of entry numbers, keyed by a name that each entry
// gives (`keyOf`, a view of the name or the name made anew). A slot is
// four bytes: the entry's number, and in the bits the numbers leave free
// (twelve for a million entries) some bits of its name's hash, so a
// look-up reads an entry's name only where those agree. The names
// themselves are kept by the entries. Two thirds full at most.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <string_view>
#include <vector>

namespace corv {

class NameIndex {
 public:
  static constexpr uint32_t kNone = UINT32_MAX;

  // Empties the table and makes room for entries numbered below
  // `entries`.
  void Reset(size_t entries) {
    entries_ = std::max<size_t>(entries, 1);
    numberBits_ = std::bit_width(entries_);  // numbers are stored plus one
    slots_.assign(CapacityFor(entries_), 0);
    used_ = 0;
  }

  // The entry stored under `key`; kNone when none is.
  template <typename KeyOf>
  uint32_t Find(std::string_view key, const KeyOf& keyOf) const {
    if (slots_.empty()) {
      return kNone;
    }
    const uint64_t h = Hash(key);
    const uint32_t tag = Tag(h);
    for (size_t at = Home(h);; at = Next(at)) {
      const uint32_t slot = slots_[at];
      if (slot == 0) {
        return kNone;
      }
      if ((slot & ~NumberMask()) == tag && keyOf(Entry(slot)) == key) {
        return Entry(slot);
      }
    }
  }

  // Stores `entry` under its key unless an entry is stored under it
  // already; whether it was stored.
  template <typename KeyOf>
  bool Insert(uint32_t entry, const KeyOf& keyOf) {
    if (entry >= entries_ || (used_ + 1) * 3 > slots_.size() * 2) {
      Grow(std::max<size_t>(entries_, size_t{entry} + 1), keyOf);
    }
    const auto key = keyOf(entry);  // a view, or a string made for the look-up
    const uint64_t h = Hash(key);
    const uint32_t tag = Tag(h);
    for (size_t at = Home(h);; at = Next(at)) {
      const uint32_t slot = slots_[at];
      if (slot == 0) {
        slots_[at] = tag | (entry + 1);
        ++used_;
        return true;
      }
      if ((slot & ~NumberMask()) == tag && keyOf(Entry(slot)) == key) {
        return false;
      }
    }
  }

 private:
  static size_t CapacityFor(size_t entries) { return std::max<size_t>(16, entries + entries / 2 + 8); }
  // FNV-1a, mixed at the end: names are short, and this is quick on them.
  static uint64_t Hash(std::string_view key) {
    uint64_t h = 14695981039346656037ull;
    for (const char c : key) {
      h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    }
    h ^= h >> 32;
    h *= 0xD6E8FEB86659FD93ull;
    return h ^ (h >> 32);
  }
  uint32_t NumberMask() const {
    return numberBits_ >= 32 ? UINT32_MAX : (uint32_t{1} << numberBits_) - 1;
  }
  uint32_t Tag(uint64_t h) const { return static_cast<uint32_t>(h) & ~NumberMask(); }
  uint32_t Entry(uint32_t slot) const { return (slot & NumberMask()) - 1; }
  // The slot a hash starts at: its high bits scaled to the table.
  size_t Home(uint64_t h) const {
    return static_cast<size_t>((static_cast<unsigned __int128>(h) * slots_.size()) >> 64);
  }
  size_t Next(size_t at) const { return at + 1 == slots_.size() ? 0 : at + 1; }

  template <typename KeyOf>
  void Grow(size_t entries, const KeyOf& keyOf) {
    std::vector<uint32_t> old;
    old.swap(slots_);
    const uint32_t oldMask = NumberMask();
    entries_ = std::max(entries, entries_ + entries_ / 2);
    numberBits_ = std::bit_width(entries_);
    slots_.assign(CapacityFor(entries_), 0);
    used_ = 0;
    for (const uint32_t slot : old) {
      if (slot != 0) {
        Insert((slot & oldMask) - 1, keyOf);
      }
    }
  }

  std::vector<uint32_t> slots_;
  size_t entries_ = 0;  // the numbers stored are below this
  int numberBits_ = 0;
  size_t used_ = 0;
};

}  // namespace corv
