// The page view's page starts: the kept ones at a spacing that grows, and
// the run's last ones exactly.
#include "print/job/page_starts.h"

#include <algorithm>

namespace corv {

// The kept table and the known count survive this, so going back to an earlier mark refills only
// the near starts.
void PageStarts::RunFrom(Mark mark) {
  run_ = mark;
  near_.clear();
  nearBase_ = mark.pages;
  nearFrom_ = mark.lastStart;
}

void PageStarts::Passed(uint64_t start) {
  ++run_.pages;
  run_.lastStart = start;
  // A run repeated over known pages must not add their starts to the table twice.
  if (run_.pages > known_) {
    known_ = run_.pages;
    lastStart_ = start;
    if (known_ % spacing_ == 0) {
      kept_.push_back(start);
      if (kept_.size() >= limits_.mostKept) {
        // Every second one stays: the pages at twice the spacing.
        size_t to = 0;
        // With mostKept 4 at spacing 1, pages 1 to 4 shrink to 2 and 4, which fits kept_[k] at
        // spacing 2.
        for (size_t from = 1; from < kept_.size(); from += 2) {
          kept_[to++] = kept_[from];
        }
        kept_.resize(to);
        spacing_ *= 2;
      }
    }
  }
  near_.push_back(start);
  if (!held_ && near_.size() > limits_.mostNear) {
    // Trimming to half spares an erase on each page: with mostNear 4, the fifth start drops three.
    // nearFrom_ must be read before the erase.
    const size_t drop = near_.size() - limits_.mostNear / 2;
    nearFrom_ = near_[drop - 1];
    nearBase_ += drop;
    near_.erase(near_.begin(), near_.begin() + static_cast<ptrdiff_t>(drop));
  }
}

void PageStarts::Hold(bool on) {
  held_ = on;
}

std::optional<uint64_t> PageStarts::StartOf(size_t index) const {
  if (index == 0) {
    return 0;
  }
  if (index == known_) {
    return lastStart_;
  }
  if (index % spacing_ == 0 && index / spacing_ <= kept_.size()) {
    return kept_[index / spacing_ - 1];
  }
  if (index > nearBase_ && index - nearBase_ <= near_.size()) {
    return near_[index - nearBase_ - 1];
  }
  return std::nullopt;
}

std::optional<size_t> PageStarts::CountUpTo(uint64_t offset, uint64_t runAt) const {
  if (known_ == 0 || offset >= lastStart_) {
    return known_;  // nothing known starts after it
  }
  if (spacing_ == 1) {
    return static_cast<size_t>(std::upper_bound(kept_.begin(), kept_.end(), offset) -
                               kept_.begin());
  }
  // Before nearFrom_ the starts are dropped, and past runAt some may not have been passed yet.
  // With nearBase_ 10 and near starts 500 and 600, offset 550 gives 11.
  if (offset >= nearFrom_ && offset <= runAt) {
    return nearBase_ + static_cast<size_t>(std::upper_bound(near_.begin(), near_.end(), offset) -
                                           near_.begin());
  }
  return std::nullopt;
}

uint64_t PageStarts::KeptBefore(uint64_t offset) const {
  auto after = std::upper_bound(kept_.begin(), kept_.end(), offset);
  return after == kept_.begin() ? 0 : *(after - 1);
}

// The division rounds down: at spacing 4, page 10 gives the start of page 8.
uint64_t PageStarts::KeptBeforePage(size_t index) const {
  const size_t k = std::min(index / spacing_, kept_.size());
  return k == 0 ? 0 : kept_[k - 1];
}

}  // namespace corv
