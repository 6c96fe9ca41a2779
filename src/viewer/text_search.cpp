// Forward and backward search over a text source.
#include "viewer/text_search.h"

#include <algorithm>
#include <vector>

#include "viewer/match_scan.h"

namespace corv {

// Each block is read with the pattern's length less one byte more, so a
// match across two blocks lies whole in the first one read that holds its
// start.
SearchResult FindForward(TextSource& text, const SearchPattern& pattern, uint64_t from,
                         const ScanProgress& progress) {
  if (pattern.Empty() || !pattern.Findable()) {
    return {};
  }
  const size_t overlap = pattern.Length() - 1;
  std::vector<uint8_t> block(kScanBlockBytes + overlap);
  const uint64_t total = std::max(text.Size(), from) - from;
  for (uint64_t offset = from;; offset += kScanBlockBytes) {
    const size_t got = text.ReadAt(offset, block);
    const size_t at = FindInBlock(pattern, std::span<const uint8_t>(block.data(), got), 0);
    if (at != kNoMatch) {
      return {ScanEnd::Found, offset + at};
    }
    if (got < block.size()) {
      return {};
    }
    if (progress && !progress(offset + kScanBlockBytes - from, total)) {
      return {ScanEnd::Stopped, 0};
    }
  }
}

SearchResult FindBackward(TextSource& text, const SearchPattern& pattern, uint64_t before,
                          const ScanProgress& progress) {
  if (pattern.Empty() || !pattern.Findable()) {
    return {};
  }
  const size_t overlap = pattern.Length() - 1;
  std::vector<uint8_t> block(kScanBlockBytes + overlap);
  for (uint64_t end = before; end >= pattern.Length();) {
    const uint64_t start = end > block.size() ? end - block.size() : 0;
    const size_t length = static_cast<size_t>(end - start);
    const size_t got = text.ReadAt(start, std::span<uint8_t>(block.data(), length));
    const size_t at = FindLastInBlock(pattern, std::span<const uint8_t>(block.data(), got));
    if (at != kNoMatch) {
      return {ScanEnd::Found, start + at};
    }
    if (start == 0) {
      break;
    }
    end = start + overlap;
    if (progress && !progress(before - start, before)) {
      return {ScanEnd::Stopped, 0};
    }
  }
  return {};
}

}  // namespace corv
