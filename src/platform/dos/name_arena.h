// Names kept end to end in blocks that never move, each with a NUL after
// it: a directory's host names take their own bytes and one more, instead
// of a string object each.
#pragma once

#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

namespace corv {

class NameArena {
 public:
  // A copy of `name` that lives as long as the arena.
  const char* Add(std::string_view name) {
    if (name.size() + 1 > room_) {
      const size_t size = std::max(kBlockBytes, name.size() + 1);
      blocks_.push_back(std::make_unique_for_overwrite<char[]>(size));
      next_ = blocks_.back().get();
      room_ = size;
    }
    char* at = next_;
    std::memcpy(at, name.data(), name.size());
    at[name.size()] = '\0';
    next_ += name.size() + 1;
    room_ -= name.size() + 1;
    return at;
  }

 private:
  static constexpr size_t kBlockBytes = size_t{256} << 10;
  std::vector<std::unique_ptr<char[]>> blocks_;
  char* next_ = nullptr;
  size_t room_ = 0;
};

}  // namespace corv
