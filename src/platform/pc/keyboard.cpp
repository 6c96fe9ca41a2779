// The virtual PC's keyboard buffer.
#include "platform/pc/keyboard.h"

namespace corv {

std::optional<Key> Keyboard::Peek() const {
  if (queue_.empty()) {
    return std::nullopt;
  }
  return queue_.front();
}

std::optional<Key> Keyboard::Take() {
  if (queue_.empty()) {
    return std::nullopt;
  }
  Key k = queue_.front();
  queue_.pop_front();
  return k;
}

}  // namespace corv
