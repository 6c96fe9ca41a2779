// The pager's marks: which file bytes the last paint showed, and the
// current pattern's matches among them painted in the MARK colour, the
// current match in HIGHLITE.
#include "viewer/text_view.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

#include "platform/text/utf8_text.h"
#include "screen/toolkit.h"
#include "viewer/view_layout.h"

namespace corv {

namespace {

// The bytes read around the shown ones: the rest of their lines, as far as
// this (the context of an expression's line start and of a match that
// starts off screen).
constexpr uint64_t kLineReach = 4096;

}  // namespace

bool TextView::Shows(uint64_t pos, uint64_t length) const {
  return std::any_of(cellSource_.begin(), cellSource_.end(), [&](uint64_t source) {
    return source != kNoSource && source >= pos && source < pos + length;
  });
}

void TextView::MarkMatches() {
  if (marked->Empty() || !marked->Findable()) {
    return;
  }
  std::vector<uint64_t> shown;
  for (const uint64_t source : cellSource_) {
    if (source != kNoSource) {
      shown.push_back(source);
    }
  }
  std::sort(shown.begin(), shown.end());
  shown.erase(std::unique(shown.begin(), shown.end()), shown.end());
  TextSource& text = window.source();
  std::vector<std::pair<uint64_t, uint64_t>> matches;  // [first, last), in order
  std::vector<uint8_t> bytes;
  // The shown bytes in runs of nearby ones, each read with its lines.
  for (size_t i = 0; i < shown.size();) {
    size_t j = i + 1;
    while (j < shown.size() && shown[j] - shown[j - 1] <= kLineReach) {
      ++j;
    }
    const uint64_t lo = shown[i] > kLineReach ? shown[i] - kLineReach : 0;
    bytes.resize(static_cast<size_t>(shown[j - 1] + kLineReach - lo));
    bytes.resize(text.ReadAt(lo, bytes));
    const auto first = static_cast<size_t>(shown[i] - lo);
    const auto last = static_cast<size_t>(shown[j - 1] - lo);
    i = j;
    if (first >= bytes.size()) {
      continue;
    }
    const auto feedBefore = std::find(std::make_reverse_iterator(bytes.begin() + first),
                                      bytes.rend(), uint8_t{'\n'});
    // A line longer than the reach is looked at from the reach on, its
    // byte before as context.
    const size_t from = feedBefore != bytes.rend() ? static_cast<size_t>(bytes.rend() - feedBefore)
                                                   : (lo > 0 ? 1 : 0);
    const auto feedAfter =
        std::find(bytes.begin() + static_cast<ptrdiff_t>(std::min(last, bytes.size())),
                  bytes.end(), uint8_t{'\n'});
    const auto to = static_cast<size_t>(feedAfter - bytes.begin());
    for (std::optional<PatternMatch> m = marked->FindIn(bytes, from, to); m;
         m = marked->FindIn(bytes, marked->After(*m), to)) {
      if (m->length > 0) {
        matches.emplace_back(lo + m->at, lo + m->at + m->length);
      }
    }
  }
  if (matches.empty()) {
    return;
  }
  TextScreen& screen = tk_.pc().screen;
  const Attr mark = tk_.settings().MARK();
  const Attr current = tk_.settings().HIGHLITE();
  const int cols = screen_.cols;
  for (size_t c = 0; c < static_cast<size_t>(screen_.KeyLineCell()); ++c) {
    const uint64_t source = cellSource_[c];
    if (source == kNoSource) {
      continue;
    }
    // Matches follow one another, or (a plain text's) are all as long: only
    // the last one that starts at or before the cell's byte can hold it.
    const auto after = std::upper_bound(matches.begin(), matches.end(), source,
                                        [](uint64_t s, const auto& m) { return s < m.first; });
    if (after == matches.begin() || source >= std::prev(after)->second) {
      continue;
    }
    const bool isCurrent = currentMatch && source >= currentMatch->at &&
                           source < currentMatch->at + currentMatch->length;
    screen.SetAttr(static_cast<int>(c) / cols, static_cast<int>(c) % cols,
                   isCurrent ? current : mark);
  }
}

}  // namespace corv
