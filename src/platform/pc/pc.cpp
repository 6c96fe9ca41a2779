// The virtual PC.
#include "platform/pc/pc.h"

namespace corv {

Key Pc::ReadKey() {
  while (keyboard.Empty()) {
    WaitForInput();
  }
  return *keyboard.Take();
}

}  // namespace corv
