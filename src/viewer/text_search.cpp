// Forward and backward search over a text source.
#include "viewer/text_search.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace corv {
namespace {

// Each block is looked at with the byte before it, the context of a line
// start or a word's edge.
size_t ContextBefore(uint64_t offset) { return offset > 0 ? 1 : 0; }

// An expression's block ends after its last line feed, so no match runs
// over into the next block; `to` when the block holds none (a line longer
// than a block).
size_t AfterLastFeed(std::span<const uint8_t> block, size_t from, size_t to) {
  const auto* feed = static_cast<const uint8_t*>(::memrchr(block.data() + from, '\n', to - from));
  return feed != nullptr ? static_cast<size_t>(feed - block.data()) + 1 : to;
}

}  // namespace

// Each block is read with Reach() bytes more, so a match that starts in it
// lies whole in it; the next block starts where this one's places end.
SearchResult FindForward(TextSource& text, const FindPattern& pattern, uint64_t from,
                         const ScanProgress& progress) {
  if (pattern.Empty() || !pattern.Findable()) {
    return {};
  }
  std::vector<uint8_t> scratch;
  const uint64_t total = std::max(text.Size(), from) - from;
  for (uint64_t offset = from;;) {
    const size_t lead = ContextBefore(offset);
    const size_t asked = lead + kScanBlockBytes + pattern.Reach();
    const std::span<const uint8_t> block = text.Look(offset - lead, asked, scratch);
    if (block.size() <= lead) {
      return {};
    }
    const bool last = block.size() < asked;
    size_t to = last ? block.size() : lead + kScanBlockBytes;
    if (!last && !pattern.IsPlain()) {
      to = AfterLastFeed(block, lead, to);
    }
    if (const std::optional<PatternMatch> m = pattern.FindIn(block, lead, to)) {
      return {ScanEnd::Found, offset - lead + m->at, m->length};
    }
    if (last) {
      return {};
    }
    offset += to - lead;
    if (progress && !progress(offset - from, total)) {
      return {ScanEnd::Stopped, 0, 0};
    }
  }
}

// Blocks from `before` back (from where a plain text's last match could
// start); an expression's block starts at its first
// whole line, where its matches begin one after another as they do going
// forward.
SearchResult FindBackward(TextSource& text, const FindPattern& pattern, uint64_t before,
                          const ScanProgress& progress) {
  if (pattern.Empty() || !pattern.Findable()) {
    return {};
  }
  std::vector<uint8_t> scratch;
  // A plain text's match also ends by `before`.
  const uint64_t limit = pattern.IsPlain() ? before - std::min(before, pattern.Reach()) : before;
  for (uint64_t end = limit; end > 0;) {
    const uint64_t start = end > kScanBlockBytes ? end - kScanBlockBytes : 0;
    const size_t lead = ContextBefore(start);
    const auto places = static_cast<size_t>(end - start);
    const std::span<const uint8_t> block =
        text.Look(start - lead, lead + places + pattern.Reach(), scratch);
    const size_t to = std::min(block.size(), lead + places);
    size_t from = lead;
    if (start > 0 && !pattern.IsPlain() && to > lead) {
      const auto* feed =
          static_cast<const uint8_t*>(std::memchr(block.data() + lead, '\n', to - lead));
      // A block that is one line's part is looked at from its start.
      if (feed != nullptr && static_cast<size_t>(feed - block.data()) + 1 < to) {
        from = static_cast<size_t>(feed - block.data()) + 1;
      }
    }
    if (const std::optional<PatternMatch> m = pattern.FindLastIn(block, from, to)) {
      return {ScanEnd::Found, start - lead + m->at, m->length};
    }
    if (start == 0) {
      break;
    }
    end = start + (from - lead);
    if (progress && !progress(limit - end, limit)) {
      return {ScanEnd::Stopped, 0, 0};
    }
  }
  return {};
}

}  // namespace corv
