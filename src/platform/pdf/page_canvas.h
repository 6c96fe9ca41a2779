// Pages of a fixed-pitch grid of CP437 cells, as a page printer prints a
// character printer's output: what the print engine's page renderer draws
// on (a PDF document in the program, a record of the cells in tests).
#pragma once

#include <cstdint>
#include <span>

namespace corv {

// How a cell was struck: a character printed over itself is bold, one
// printed over an underscore (or an underscore over it) is underlined.
enum CellStrike : uint8_t {
  kStruckOnce = 0,
  kStruckBold = 1,
  kStruckUnderlined = 2,
};

class PageCanvas {
 public:
  virtual ~PageCanvas() = default;
  // One printed line of the current page: `cells` from column 0 on `row`
  // (0 is the top line). Blanks draw nothing; cells past the sheet's edge
  // are cut off. `chars` (empty, or one for each cell) gives a character
  // to draw in place of a cell's CP437 byte where it is not 0: what a
  // UTF-8 file held where CP437 has only the replacement. `strikes`
  // (empty, or one for each cell) tells how each cell was struck
  // (`CellStrike` bits).
  virtual void DrawLine(uint32_t row, std::span<const uint8_t> cells, std::span<const char32_t> chars,
                        std::span<const uint8_t> strikes) = 0;
  // The current page is done (drawn on or not); drawing goes on on the
  // next one.
  virtual void EndPage() = 0;
};

}  // namespace corv
