// The pager's marks: which file bytes the last paint showed, and the
// current pattern's matches among them painted in the MARK colour.
#include "viewer/text_view.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

#include "platform/text/utf8_text.h"
#include "screen/toolkit.h"
#include "viewer/match_scan.h"
#include "viewer/view_layout.h"

namespace corv {

namespace {
constexpr int64_t kKeyLineCell = static_cast<int64_t>(view::kKeyLineRow) * kScreenCols;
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
  // The bytes shown, in runs of nearby ones, each read with room for a
  // match that starts before it or runs on past it.
  std::vector<uint64_t> shown;
  for (const uint64_t source : cellSource_) {
    if (source != kNoSource) {
      shown.push_back(source);
    }
  }
  std::sort(shown.begin(), shown.end());
  shown.erase(std::unique(shown.begin(), shown.end()), shown.end());
  TextSource& text = window.source();
  const uint64_t reach = marked->Length() + kMaxSequenceBytes;
  std::vector<std::pair<uint64_t, uint64_t>> matches;  // [first, last)
  std::vector<uint8_t> bytes;
  for (size_t i = 0; i < shown.size();) {
    size_t j = i + 1;
    while (j < shown.size() && shown[j] - shown[j - 1] <= reach) {
      ++j;
    }
    const uint64_t from = shown[i] > marked->Length() ? shown[i] - marked->Length() : 0;
    bytes.resize(static_cast<size_t>(shown[j - 1] + reach - from));
    bytes.resize(text.ReadAt(from, bytes));
    for (size_t at = FindInBlock(*marked, bytes, 0); at != kNoMatch;
         at = FindInBlock(*marked, bytes, at + 1)) {
      matches.emplace_back(from + at, from + at + marked->Length());
    }
    i = j;
  }
  if (matches.empty()) {
    return;
  }
  TextScreen& screen = tk_.pc().screen;
  const Attr mark = tk_.settings().MARK();
  for (size_t c = 0; c < static_cast<size_t>(kKeyLineCell); ++c) {
    const uint64_t source = cellSource_[c];
    if (source == kNoSource) {
      continue;
    }
    // Every match is as long as the pattern: only the last one that starts
    // at or before the cell's byte can hold it.
    const auto after = std::upper_bound(matches.begin(), matches.end(), source,
                                        [](uint64_t s, const auto& m) { return s < m.first; });
    if (after != matches.begin() && source < std::prev(after)->second) {
      screen.SetAttr(static_cast<int>(c / kScreenCols), static_cast<int>(c % kScreenCols), mark);
    }
  }
}

}  // namespace corv
