// A stretch of an open file read in place: the host maps the file's pages
// into memory, loaded at once, instead of copying them into a buffer. The
// mapping ends with the window; only the stretch is mapped, so a long scan
// holds one window's pages at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>

namespace corv {

class MappedWindow {
 public:
  // Maps `length` bytes of `fd` from `offset`, no further than `fileSize`
  // (the size the caller just found); nothing when the host refuses or
  // there is nothing to map.
  static std::optional<MappedWindow> Map(int fd, uint64_t offset, size_t length,
                                         uint64_t fileSize);

  MappedWindow(MappedWindow&& other) noexcept
      : base_(std::exchange(other.base_, nullptr)),
        mappedBytes_(std::exchange(other.mappedBytes_, 0)),
        bytes_(std::exchange(other.bytes_, {})),
        offset_(other.offset_) {}
  MappedWindow& operator=(MappedWindow&& other) noexcept;
  MappedWindow(const MappedWindow&) = delete;
  MappedWindow& operator=(const MappedWindow&) = delete;
  ~MappedWindow() { Unmap(); }

  // The file's bytes from Offset() on.
  std::span<const uint8_t> Bytes() const { return bytes_; }
  uint64_t Offset() const { return offset_; }

 private:
  MappedWindow(void* base, size_t mappedBytes, std::span<const uint8_t> bytes, uint64_t offset)
      : base_(base), mappedBytes_(mappedBytes), bytes_(bytes), offset_(offset) {}
  void Unmap();

  void* base_ = nullptr;  // the mapping as the host made it (from a page boundary)
  size_t mappedBytes_ = 0;
  std::span<const uint8_t> bytes_;
  uint64_t offset_ = 0;
};

}  // namespace corv
