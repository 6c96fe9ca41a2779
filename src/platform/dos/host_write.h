// Writing all of a buffer to a host descriptor, through interrupted and
// short writes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace corv {

// How far a write of a whole buffer went: the bytes that went out and the
// host error (errno) of the write that stopped short, 0 when every byte
// went out or the descriptor took no more without saying why.
struct HostWrite {
  size_t written = 0;
  int error = 0;
};

// Writes `bytes` to `fd` until all of them went out or a write fails;
// a write cut by a signal is made again.
HostWrite WriteAll(int fd, std::span<const uint8_t> bytes);

// Whether a host error says the destination has no room left (the disk,
// the user's quota, the largest file): a short write, not a fault.
bool RoomRanOut(int error);

}  // namespace corv
