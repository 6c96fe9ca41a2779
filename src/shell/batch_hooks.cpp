// The hooks of a job without a user, and its progress line.
#include "shell/batch_hooks.h"

#include <algorithm>

namespace corv {
namespace {

// Redraws one progress line in place and turns a stop request into an abort answer for the print
// engine. StartFile resets the name, page and bar, and the two Show methods redraw only when their
// value changes. Draw records that a line is up, so ClearProgress, which the destructor also
// calls, erases only what was drawn.
constexpr uint32_t kBarCells = 74;   // the job's progress bar has this many
constexpr uint32_t kLineCells = 30;  // the line's bar
constexpr size_t kNameShown = 30;
constexpr std::string_view kClearLine = "\r\x1b[K";

}  // namespace

BatchHooks::BatchHooks(PrintJobState& job, std::function<bool()> stopRequested,
                       std::function<void(std::string_view)> err, bool showProgress)
    : job_(job),
      stopRequested_(std::move(stopRequested)),
      err_(std::move(err)),
      showProgress_(showProgress) {}

BatchHooks::~BatchHooks() { ClearProgress(); }

void BatchHooks::StartFile(std::string_view name) {
  name_ = std::string(name.substr(0, kNameShown));
  page_ = job_.startPage();
  cells_ = 0;
  Draw();
}

void BatchHooks::ClearProgress() {
  if (shown_) {
    err_(kClearLine);
    shown_ = false;
  }
}

AbortRequest BatchHooks::PollKeyboard() {
  // An empty stopRequested_ is allowed and means that no stop is ever asked for.
  if (stopRequested_ && stopRequested_()) {
    return job_.previewMode() ? AbortRequest::thisFile : AbortRequest::all;
  }
  return AbortRequest::none;
}

void BatchHooks::ShowPageNumber(uint32_t pageNumber) {
  if (pageNumber != page_) {
    page_ = pageNumber;
    Draw();
  }
}

void BatchHooks::ShowProgress() {
  // Capping first keeps the result at 30 or below, so the subtraction in Draw cannot wrap.
  // Multiplying before dividing keeps the fraction: 37 cells give 37 * 30 / 74 = 15.
  const uint32_t cells = std::min(job_.progressCells, kBarCells) * kLineCells / kBarCells;
  if (cells != cells_) {
    cells_ = cells;
    Draw();
  }
}

void BatchHooks::Draw() {
  if (!showProgress_ || job_.previewMode()) {
    return;
  }
  // Clearing first keeps the tail of a longer earlier line from showing.
  std::string line(kClearLine);
  line += name_;
  line += "  page ";
  line += std::to_string(page_);
  line += "  [";
  line.append(cells_, '#');
  line.append(kLineCells - cells_, '.');
  line += ']';
  err_(line);
  shown_ = true;
}

}  // namespace corv
