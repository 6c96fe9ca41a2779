// The first names of a stream in byte order, at most a given number of
// them, in memory that does not grow with the stream: names are gathered
// up to twice that number, then only the first half is kept and any name
// after the last of those is turned away at once.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/name_arena.h"

namespace corv {

template <typename Kind>
class NameSelection {
 public:
  struct Picked {
    const char* name;  // NUL-terminated, in the selection's arena
    uint8_t size;      // a host name has at most 255 bytes
    Kind kind;
    std::string_view Name() const { return {name, size}; }
  };

  explicit NameSelection(size_t keep) : keep_(std::max<size_t>(keep, 1)) {}

  void Add(std::string_view name, Kind kind) {
    if (dropped_ && !(name < bound_)) {
      return;
    }
    const auto size = static_cast<uint8_t>(std::min<size_t>(name.size(), UINT8_MAX));
    picked_.push_back(Picked{arena_.Add(name.substr(0, size)), size, kind});
    if (picked_.size() >= 2 * keep_) {
      Prune();
    }
  }

  // Whether any name was left out.
  bool Dropped() const { return dropped_ || picked_.size() > keep_; }
  // Whether every name added is still at hand (fewer than twice as many as
  // are kept).
  bool AllAtHand() const { return !dropped_; }

  // The names kept, in byte order; the selection is done with then.
  std::vector<Picked>& Sorted() {
    if (picked_.size() > keep_) {
      Prune();
    }
    std::sort(picked_.begin(), picked_.end(), Before);
    return picked_;
  }
  // Every name added, in byte order, while AllAtHand.
  std::vector<Picked>& SortedAll() {
    std::sort(picked_.begin(), picked_.end(), Before);
    return picked_;
  }
  // The arena that the names kept are in.
  NameArena& Names() { return arena_; }

 private:
  static bool Before(const Picked& a, const Picked& b) { return a.Name() < b.Name(); }

  // Keeps the first `keep_` names, in an arena of their own.
  void Prune() {
    std::nth_element(picked_.begin(), picked_.begin() + static_cast<ptrdiff_t>(keep_ - 1),
                     picked_.end(), Before);
    picked_.resize(keep_);
    NameArena kept;
    for (Picked& p : picked_) {
      p.name = kept.Add(p.Name());
    }
    arena_ = std::move(kept);
    bound_.assign(picked_[keep_ - 1].Name());
    dropped_ = true;
  }

  size_t keep_;
  std::vector<Picked> picked_;
  NameArena arena_;
  std::string bound_;  // once names are dropped: the last name kept
  bool dropped_ = false;
};

}  // namespace corv
