// Lines found by their line feeds, a large block at a time.
#include "viewer/line_seek.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

namespace corv {
namespace {

// Finds line starts and counts line feeds by reading raw bytes from a TextSource into a local
// block and testing them for 0x0A. LineStartOf and LineStartAbove look backward through
// FeedBefore; the other functions read forward in loops of their own and take a read shorter than
// the block as the end of the text. A line start is the byte after a line feed, or 0 for the first
// line.
constexpr uint8_t kLineFeed = 0x0A;
// Most lines are short: a backward look reads a small block first.
constexpr size_t kFirstLookBytes = 4096;

// The `count`th line feed before `before` (1: the nearest); nothing when
// there are fewer.
std::optional<uint64_t> FeedBefore(TextSource& text, uint64_t before, uint64_t count) {
  std::vector<uint8_t> block(std::min<uint64_t>(kFirstLookBytes, before));
  for (uint64_t end = before; end > 0;) {
    const size_t want = static_cast<size_t>(std::min<uint64_t>(block.size(), end));
    const uint64_t start = end - want;
    const size_t got = text.ReadAt(start, std::span<uint8_t>(block.data(), want));
    for (size_t i = got; i-- > 0;) {
      // The count drops only at a line feed, because the byte is compared first; going down from
      // the block's end meets the nearest feed first.
      if (block[i] == kLineFeed && --count == 0) {
        return start + i;
      }
    }
    end = start;
    if (block.size() < kScanBlockBytes) {
      block.resize(std::min<uint64_t>(kScanBlockBytes, std::max<uint64_t>(end, 1)));
    }
  }
  return std::nullopt;
}

}  // namespace

uint64_t LineStartOf(TextSource& text, uint64_t pos) {
  // The look back excludes `pos` itself, so a position on a line feed belongs to the line that
  // feed ends.
  const std::optional<uint64_t> feed = FeedBefore(text, pos, 1);
  return feed ? *feed + 1 : 0;
}

uint64_t LineStartAbove(TextSource& text, uint64_t lineStart, uint64_t lines) {
  if (lines == 0) {
    return lineStart;
  }
  const std::optional<uint64_t> feed = FeedBefore(text, lineStart, lines + 1);
  return feed ? *feed + 1 : 0;
}

LineResult NthLineStart(TextSource& text, uint64_t n, const ScanProgress& progress) {
  if (n <= 1) {
    return {ScanEnd::Found, 0};
  }
  uint64_t feeds = n - 1;
  std::vector<uint8_t> block(kScanBlockBytes);
  const uint64_t total = text.Size();
  for (uint64_t offset = 0;; offset += block.size()) {
    const size_t got = text.ReadAt(offset, block);
    const uint8_t* p = block.data();
    const uint8_t* const end = p + got;
    while (p < end) {
      const void* feed = std::memchr(p, kLineFeed, static_cast<size_t>(end - p));
      if (feed == nullptr) {
        break;
      }
      p = static_cast<const uint8_t*>(feed) + 1;
      // `p` already stands one past the feed, so its distance from the block's front gives the
      // line's start.
      if (--feeds == 0) {
        return {ScanEnd::Found, offset + static_cast<uint64_t>(p - block.data())};
      }
    }
    if (got < block.size()) {
      return {};
    }
    if (progress && !progress(offset + got, total)) {
      return {ScanEnd::Stopped, 0};
    }
  }
}

LineResult LineStartFrom(TextSource& text, uint64_t offset) {
  if (offset == 0) {
    return {ScanEnd::Found, 0};
  }
  std::vector<uint8_t> block(kFirstLookBytes);
  // Starting one byte early lets `offset` itself count: in "a\nb" with offset 2, the feed at 1
  // gives 2.
  for (uint64_t at = offset - 1;;) {
    const size_t got = text.ReadAt(at, block);
    if (const void* feed = std::memchr(block.data(), kLineFeed, got)) {
      const uint64_t start = at + static_cast<uint64_t>(static_cast<const uint8_t*>(feed) -
                                                        block.data()) + 1;
      // A line feed that ends the text starts no line.
      uint8_t next = 0;
      if (text.ReadAt(start, std::span<uint8_t>(&next, 1)) == 0) {
        return {};
      }
      return {ScanEnd::Found, start};
    }
    if (got < block.size()) {
      return {};
    }
    at += got;
    if (block.size() < kScanBlockBytes) {
      block.resize(kScanBlockBytes);
    }
  }
}

uint64_t LineFeedsFrom(TextSource& text, uint64_t pos, uint64_t limit) {
  uint64_t count = 0;
  std::vector<uint8_t> block(kFirstLookBytes);
  for (uint64_t at = pos; count < limit;) {
    const size_t got = text.ReadAt(at, block);
    // Testing the limit at each byte stops the count exactly there, even in the middle of a block.
    for (size_t i = 0; i < got && count < limit; ++i) {
      count += block[i] == kLineFeed ? 1 : 0;
    }
    if (got < block.size()) {
      break;
    }
    at += got;
    if (block.size() < kScanBlockBytes) {
      block.resize(kScanBlockBytes);
    }
  }
  return count;
}

}  // namespace corv
