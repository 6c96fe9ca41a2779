// A growable byte buffer for the print engine's output: raw appends
// without zero-filling, reused from chunk to chunk, on page-aligned memory
// so that writing it out is a fast copy.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "print/text/page_aligned.h"

namespace corv {

class ByteBuffer {
 public:
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  uint8_t* data() { return bytes_.get(); }
  const uint8_t* data() const { return bytes_.get(); }
  uint8_t& operator[](size_t i) { return bytes_[i]; }
  uint8_t operator[](size_t i) const { return bytes_[i]; }
  uint8_t back() const { return bytes_[size_ - 1]; }

  // Grows by n bytes and returns where they start (their content is
  // undefined until written).
  uint8_t* Extend(size_t n) {
    if (capacity_ - size_ < n) {
      Grow(n);
    }
    uint8_t* p = bytes_.get() + size_;
    size_ += n;
    return p;
  }
  void Push(uint8_t b) { *Extend(1) = b; }
  // Room for n more bytes past the end, which Added then takes in (a
  // writer may scribble past what it adds, within the room).
  uint8_t* Room(size_t n) {
    if (capacity_ - size_ < n) {
      Grow(n);
    }
    return bytes_.get() + size_;
  }
  void Added(size_t n) { size_ += n; }
  void Append(const uint8_t* p, size_t n) {
    if (n != 0) {
      std::memcpy(Extend(n), p, n);
    }
  }
  void Fill(uint8_t b, size_t n) {
    if (n != 0) {
      std::memset(Extend(n), b, n);
    }
  }
  void Truncate(size_t n) { size_ = std::min(size_, n); }
  void Clear() { size_ = 0; }
  // Removes the first n bytes; the rest moves to the front.
  void DropFront(size_t n) {
    n = std::min(n, size_);
    if (n != 0 && n != size_) {
      std::memmove(bytes_.get(), bytes_.get() + n, size_ - n);
    }
    size_ -= n;
  }

 private:
  void Grow(size_t n) {
    size_t want = std::max({capacity_ * 2, size_ + n, size_t{4096}});
    PageBytes bigger = AllocatePageBytes(want);
    if (size_ != 0) {
      std::memcpy(bigger.get(), bytes_.get(), size_);
    }
    bytes_ = std::move(bigger);
    capacity_ = want;
  }

  PageBytes bytes_;
  size_t size_ = 0;
  size_t capacity_ = 0;
};

}  // namespace corv
