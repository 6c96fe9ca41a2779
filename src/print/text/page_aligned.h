// Byte buffers that start on a page boundary. The kernel copies file data
// to and from page-aligned memory several times faster than to an address
// just past the allocator's header, which is what large new[] blocks get;
// the print engine's input blocks and output buffers are therefore
// allocated here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>

namespace corv {

struct FreePageBytes {
  void operator()(uint8_t* p) const { std::free(p); }
};
using PageBytes = std::unique_ptr<uint8_t[], FreePageBytes>;

inline constexpr size_t kPageBytes = 4096;

// At least `n` bytes, uninitialised, starting on a page boundary.
inline PageBytes AllocatePageBytes(size_t n) {
  const size_t rounded = (n + kPageBytes - 1) / kPageBytes * kPageBytes;
  auto* p = static_cast<uint8_t*>(std::aligned_alloc(kPageBytes, rounded == 0 ? kPageBytes : rounded));
  if (p == nullptr) {
    throw std::bad_alloc();
  }
  return PageBytes(p);
}

}  // namespace corv
