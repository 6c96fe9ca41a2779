// The BIOS keyboard of the virtual PC: the type-ahead buffer and the shift
// state word. Hosts push keys in; the program reads them through `Pc`.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>

#include "platform/pc/key.h"

namespace corv {

class Keyboard {
 public:
  // Shift-state bits of the BIOS flag byte (0040:0017).
  static constexpr uint16_t kNumLock = 0x20;
  static constexpr uint16_t kCapsLock = 0x40;

  void Push(Key key) { queue_.push_back(key); }
  bool Empty() const { return queue_.empty(); }
  std::optional<Key> Peek() const;
  std::optional<Key> Take();
  void Clear() { queue_.clear(); }

  uint16_t ShiftFlags() const { return shiftFlags_; }
  void SetShiftFlags(uint16_t flags) { shiftFlags_ = flags; }

 private:
  std::deque<Key> queue_;
  uint16_t shiftFlags_ = 0;
};

}  // namespace corv
