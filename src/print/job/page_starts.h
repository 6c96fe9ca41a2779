// Where the page view's pages start, in memory bounded whatever the text's
// size. Every page's start is kept until there are `mostKept` of them; then
// only every second one, then every fourth, and so on (the spacing doubles
// each time the table fills). Beside them, the starts of the pages the
// formatting run passed last are kept exactly (at most `mostNear` of them,
// and all of them while a search holds them), so the pages on the screen
// are known at once; a page between the kept ones is found by formatting
// again from a kept state before it (PageText does that).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace corv {

class PageStarts {
 public:
  struct Limits {
    size_t mostKept = size_t{1} << 15;
    size_t mostNear = size_t{1} << 12;
  };
  // Where a run stands among the pages: how many page starts it has
  // passed, and the last of them (0 before the first).
  struct Mark {
    size_t pages = 0;
    uint64_t lastStart = 0;
  };

  explicit PageStarts(Limits limits) : limits_(limits) {}

  // A run starts at `mark` (the text's start, or a kept state).
  void RunFrom(Mark mark);
  Mark RunMark() const { return run_; }
  // The run passes the start of its next page, at `start`.
  void Passed(uint64_t start);
  // While held, no near start is dropped (a search for one).
  void Hold(bool on);

  // Page starts known (the pages after the first), and the last of them.
  size_t Known() const { return known_; }
  uint64_t LastStart() const { return lastStart_; }

  // Where page `index` (1 to Known) starts, when that is held.
  std::optional<uint64_t> StartOf(size_t index) const;
  // How many pages start at or before `offset`, when that is held; `runAt`
  // is how far the run has formatted (every start up to it has been passed).
  std::optional<size_t> CountUpTo(uint64_t offset, uint64_t runAt) const;
  // The last kept page start at or before `offset` (0: the text's start).
  uint64_t KeptBefore(uint64_t offset) const;
  // The start of the last kept page at or before page `index`.
  uint64_t KeptBeforePage(size_t index) const;

 private:
  Limits limits_;
  size_t spacing_ = 1;             // kept_[k] is the start of page (k + 1) * spacing_
  std::vector<uint64_t> kept_;
  size_t known_ = 0;
  uint64_t lastStart_ = 0;
  Mark run_;
  // The run's last pages: near_[k] starts page nearBase_ + 1 + k, and no
  // page starts between nearFrom_ (itself page nearBase_'s start, or 0)
  // and near_'s first.
  std::vector<uint64_t> near_;
  size_t nearBase_ = 0;
  uint64_t nearFrom_ = 0;
  bool held_ = false;
};

}  // namespace corv
