// Writing all of a buffer to a host descriptor.
#include "platform/dos/host_write.h"

#include <unistd.h>

#include <cerrno>

namespace corv {

// Repeats the write from the first byte not yet out, so short writes add up, and stops at a host
// error or at a write of 0 bytes, which would otherwise loop forever.
HostWrite WriteAll(int fd, std::span<const uint8_t> bytes) {
  HostWrite w;
  while (w.written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + w.written, bytes.size() - w.written);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n < 0) {
      w.error = errno;
      break;
    }
    if (n == 0) {
      break;
    }
    w.written += static_cast<size_t>(n);
  }
  return w;
}

bool RoomRanOut(int error) { return error == ENOSPC || error == EDQUOT || error == EFBIG; }

}  // namespace corv
