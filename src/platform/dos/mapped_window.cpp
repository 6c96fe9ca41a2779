// Mapping a stretch of a file for reading.
#include "platform/dos/mapped_window.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>

namespace corv {

// Maps whole pages around a requested range and exposes a span over that range alone. Map builds
// the object, move assignment takes over another's mapping, and Unmap releases it; a null base_
// means nothing is held.
std::optional<MappedWindow> MappedWindow::Map(int fd, uint64_t offset, size_t length,
                                              uint64_t fileSize) {
  if (fd < 0 || offset >= fileSize || length == 0) {
    return std::nullopt;
  }
  // The check above keeps this subtraction from wrapping.
  const size_t bytes = static_cast<size_t>(std::min<uint64_t>(length, fileSize - offset));
  // The host maps from a page boundary.
  const auto page = static_cast<uint64_t>(::sysconf(_SC_PAGESIZE));
  const uint64_t start = offset / page * page;
  // With 4096-byte pages, offset 5000 gives start 4096 and lead 904, so `first` lands on byte
  // 5000.
  const size_t lead = static_cast<size_t>(offset - start);
  void* base = ::mmap(nullptr, lead + bytes, PROT_READ, MAP_SHARED | MAP_POPULATE, fd,
                      static_cast<off_t>(start));
  if (base == MAP_FAILED) {
    return std::nullopt;
  }
  const auto* first = static_cast<const uint8_t*>(base) + lead;
  return MappedWindow(base, lead + bytes, std::span<const uint8_t>(first, bytes), offset);
}

MappedWindow& MappedWindow::operator=(MappedWindow&& other) noexcept {
  if (this != &other) {
    // The old mapping goes first, while base_ and mappedBytes_ still describe it.
    Unmap();
    base_ = std::exchange(other.base_, nullptr);
    mappedBytes_ = std::exchange(other.mappedBytes_, 0);
    bytes_ = std::exchange(other.bytes_, {});
    offset_ = other.offset_;
  }
  return *this;
}

void MappedWindow::Unmap() {
  if (base_ != nullptr) {
    ::munmap(base_, mappedBytes_);
    base_ = nullptr;
  }
}

}  // namespace corv
