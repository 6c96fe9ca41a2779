// The windows' save area.
#include "screen/window_stack.h"

namespace corv {

// Both edges belong to the rectangle, hence the + 1: the whole 80 x 25 screen takes 80 * 25 * 2 =
// 4000 bytes. A rectangle turned inside out counts as 0, so a negative width never reaches the
// unsigned product.
size_t WindowStack::CellBytes(Rect r) {
  const int width = r.right - r.left + 1;
  const int height = r.bottom - r.top + 1;
  return width > 0 && height > 0 ? static_cast<size_t>(width) * static_cast<size_t>(height) * 2 : 0;
}

bool WindowStack::Fits(Rect r) const {
  // The new record's head, its cells and the zero head that ends the chain.
  return used_ + 2 * kHeadBytes + CellBytes(r) <= kAreaBytes;
}

bool WindowStack::Push(Rect r, const TextScreen& screen) {
  if (!Fits(r)) {
    return false;
  }
  Record record{r, {}};
  record.cells.reserve(CellBytes(r) / 2);
  for (int row = r.top; row <= r.bottom; ++row) {
    for (int col = r.left; col <= r.right; ++col) {
      record.cells.push_back(screen.At(row, col));
    }
  }
  used_ += kHeadBytes + CellBytes(r);
  records_.push_back(std::move(record));
  return true;
}

std::optional<WindowStack::Record> WindowStack::Pop() {
  if (records_.empty()) {
    return std::nullopt;
  }
  Record record = std::move(records_.back());
  records_.pop_back();
  // Takes off exactly what Push added for this rectangle, so the count is back at 0 once the last
  // record is gone.
  used_ -= kHeadBytes + CellBytes(record.rect);
  return record;
}

}  // namespace corv
