// An open hash table of entry numbers, keyed by a name that each entry
// gives (`keyOf`, a view of the name or the name made anew). A slot holds
// the entry's number and 32 bits of its name's hash, so a look-up reads an
// entry's name only where the hashes agree; the names themselves are kept
// by the entries. Three quarters full at most: a look-up reads a slot or
// two, in one cache line as a rule.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

namespace corv {

class NameIndex {
 public:
  static constexpr uint32_t kNone = UINT32_MAX;

  // Empties the table and makes room for about `expected` entries.
  void Reset(size_t expected) {
    slots_.assign(CapacityFor(expected), 0);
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
      const uint64_t slot = slots_[at];
      if (slot == 0) {
        return kNone;
      }
      if (static_cast<uint32_t>(slot >> 32) == tag && keyOf(Entry(slot)) == key) {
        return Entry(slot);
      }
    }
  }

  // Stores `entry` under its key unless an entry is stored under it
  // already; whether it was stored.
  template <typename KeyOf>
  bool Insert(uint32_t entry, const KeyOf& keyOf) {
    if ((used_ + 1) * 4 > slots_.size() * 3) {
      Grow(keyOf);
    }
    const auto key = keyOf(entry);  // a view, or a string made for the look-up
    const uint64_t h = Hash(key);
    const uint32_t tag = Tag(h);
    for (size_t at = Home(h);; at = Next(at)) {
      const uint64_t slot = slots_[at];
      if (slot == 0) {
        slots_[at] = (uint64_t{tag} << 32) | (uint64_t{entry} + 1);
        ++used_;
        return true;
      }
      if (static_cast<uint32_t>(slot >> 32) == tag && keyOf(Entry(slot)) == key) {
        return false;
      }
    }
  }

 private:
  static size_t CapacityFor(size_t expected) { return std::max<size_t>(16, expected + expected / 2 + 8); }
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
  static uint32_t Tag(uint64_t h) { return static_cast<uint32_t>(h); }
  static uint32_t Entry(uint64_t slot) { return static_cast<uint32_t>(slot) - 1; }
  // The slot a hash starts at: its high bits scaled to the table.
  size_t Home(uint64_t h) const {
    return static_cast<size_t>((static_cast<unsigned __int128>(h) * slots_.size()) >> 64);
  }
  size_t Next(size_t at) const { return at + 1 == slots_.size() ? 0 : at + 1; }

  template <typename KeyOf>
  void Grow(const KeyOf& keyOf) {
    std::vector<uint64_t> old;
    old.swap(slots_);
    slots_.assign(CapacityFor(old.size()), 0);
    used_ = 0;
    for (const uint64_t slot : old) {
      if (slot != 0) {
        Insert(Entry(slot), keyOf);
      }
    }
  }

  std::vector<uint64_t> slots_;
  size_t used_ = 0;
};

}  // namespace corv
