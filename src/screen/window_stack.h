// The save area of the windows: saved rectangles of screen cells, last in,
// first out, within the room of the program's 8,800-byte save area.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "platform/pc/cell.h"
#include "platform/pc/text_screen.h"

namespace corv {

class WindowStack {
 public:
  // The room counts as the save area always did: each record takes a 6-byte
  // head and its cells, and a new one needs room for the zero head after it
  // too, so two full screens (4,006 bytes each) fit and a third does not.
  static constexpr size_t kAreaBytes = 8800;
  static constexpr size_t kHeadBytes = 6;

  struct Record {
    Rect rect;
    std::vector<Cell> cells;  // row by row from the top-left corner
  };

  static size_t CellBytes(Rect r);
  bool Fits(Rect r) const;
  // Saves the cells of `r`; false (and nothing saved) when there is no room.
  bool Push(Rect r, const TextScreen& screen);
  // The most recent record, taken off the stack; nothing when empty.
  std::optional<Record> Pop();

  size_t Depth() const { return records_.size(); }
  size_t BytesUsed() const { return used_; }

 private:
  std::vector<Record> records_;
  size_t used_ = 0;
};

}  // namespace corv
