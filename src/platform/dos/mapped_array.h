// A growing array of plain records in memory mapped for it alone: it grows
// by remapping (the kernel moves the pages, nothing is copied, so it is
// never held twice), and its pages go back to the host the moment it is
// freed, whatever the allocator would keep. For the tables of a directory
// with a million entries.
#pragma once

#include <sys/mman.h>

#include <cstddef>
#include <new>
#include <span>
#include <type_traits>
#include <utility>

namespace corv {

template <typename T>
class MappedArray {
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

 public:
  MappedArray() = default;
  MappedArray(const MappedArray&) = delete;
  MappedArray& operator=(const MappedArray&) = delete;
  MappedArray(MappedArray&& other) noexcept { Swap(other); }
  MappedArray& operator=(MappedArray&& other) noexcept {
    MappedArray(std::move(other)).Swap(*this);
    return *this;
  }
  ~MappedArray() {
    if (data_ != nullptr) {
      ::munmap(data_, capacity_ * sizeof(T));
    }
  }

  void push_back(const T& value) {
    if (size_ == capacity_) {
      Grow();
    }
    data_[size_++] = value;
  }
  std::span<T> Span() { return {data_, size_}; }
  std::span<const T> Span() const { return {data_, size_}; }
  size_t size() const { return size_; }

 private:
  static constexpr size_t kFirstBytes = size_t{64} << 10;

  void Grow() {
    const size_t capacity = capacity_ == 0 ? kFirstBytes / sizeof(T) : capacity_ * 2;
    void* grown = data_ == nullptr
                      ? ::mmap(nullptr, capacity * sizeof(T), PROT_READ | PROT_WRITE,
                               MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)
                      : ::mremap(data_, capacity_ * sizeof(T), capacity * sizeof(T), MREMAP_MAYMOVE);
    if (grown == MAP_FAILED) {
      throw std::bad_alloc();
    }
    data_ = static_cast<T*>(grown);
    capacity_ = capacity;
  }
  void Swap(MappedArray& other) noexcept {
    std::swap(data_, other.data_);
    std::swap(size_, other.size_);
    std::swap(capacity_, other.capacity_);
  }

  T* data_ = nullptr;
  size_t size_ = 0;
  size_t capacity_ = 0;
};

}  // namespace corv
