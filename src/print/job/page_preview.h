// The page preview: how many pages the current file would print in each of
// the four Pmodes. Nothing reaches the printer.
#pragma once

#include <array>
#include <cstdint>

#include "print/job/print_job.h"

namespace corv {

// How the four counts are made: one read of the file for all four when the
// counts allow it, or the print job run once per Pmode. Both show the same
// counts; the second is the reference the first is held against.
enum class PreviewWay : uint8_t { Shared, FourPasses };

// Whether the window waits for the user before it closes.
enum class PreviewWait : uint8_t { ForKey, No };

// The page counts of Pmodes 0 to 3 as the window shows them (a Pmode that
// was not counted, after Esc, keeps its one page).
using PreviewCounts = std::array<uint32_t, 4>;

// Counts the pages of the file named in the current-name buffer in Pmodes
// 0 to 3 and shows them in a window over rows 15 to 22 until a key or the
// right mouse button (or not at all with PreviewWait::No); Esc during the
// count stops it. The Pmode, the cursor and the window are as before
// afterwards.
PreviewCounts PagePreview(PrintContext& ctx, PreviewWay way = PreviewWay::Shared,
                          PreviewWait wait = PreviewWait::ForKey);

}  // namespace corv
