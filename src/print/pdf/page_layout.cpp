// Laying out the character grid on the sheet.
#include "print/pdf/page_layout.h"

#include <algorithm>
#include <utility>

#include "print/engine/format_settings.h"

namespace corv {
namespace {

constexpr double kPointsPerInch = 72;
constexpr double kA4Width = 595.276, kA4Height = 841.89;
constexpr double kLetterWidth = 612, kLetterHeight = 792;
// The paper a printer cannot print on: the least at each side (6 mm, the
// border most printers leave), and at the top and bottom.
constexpr double kSideMarginPt = 6 / 25.4 * 72;
constexpr double kTopMarginPt = 18;

constexpr double kPicaCpi = 10;
constexpr double kEliteCpi = 12;
constexpr double kCompressedCpi = 120.0 / 7.0;  // 17.14
constexpr uint32_t kPicaColumns = 80;
constexpr uint32_t kCompressedColumns = 132;
constexpr uint32_t kDefaultPageLength = 66;

// The glyphs' size upward: the pica font's, smaller when the lines are
// closer than that, so that lines do not run into each other. The
// DejaVu Sans Mono advance is 0.602 of its size.
constexpr double kPicaGlyphHeight = kPointsPerInch / kPicaCpi / 0.602;
constexpr double kGlyphToLine = 0.95;

}  // namespace

bool LandscapeInForce(const SettingsRecord& settings) {
  return settings.landscapeOn() != 0 && settings.landscapeAvailable() == 1;
}

PageLayout LayoutPages(const SettingsRecord& settings, Paper paper,
                       const std::optional<SheetMargins>& printer) {
  PageLayout layout;
  PageGeometry& g = layout.geometry;
  g.widthPt = paper == Paper::Letter ? kLetterWidth : kA4Width;
  g.heightPt = paper == Paper::Letter ? kLetterHeight : kA4Height;
  // The grid stands in the middle of the sheet, so each border is the
  // wider of the two the printer reports across and down (turned with
  // the sheet in landscape).
  double side = kSideMarginPt;
  double top = kTopMarginPt;
  if (printer) {
    side = std::max(side, std::max(printer->leftPt, printer->rightPt));
    top = std::max(top, std::max(printer->topPt, printer->bottomPt));
  }
  if (LandscapeInForce(settings)) {
    std::swap(g.widthPt, g.heightPt);
    if (printer) {
      side = std::max(kSideMarginPt, std::max(printer->topPt, printer->bottomPt));
      top = std::max(kTopMarginPt, std::max(printer->leftPt, printer->rightPt));
    }
  }
  const bool compressed = settings.compressOn() != 0;
  const FormatSettings format = FormatSettings::From(settings);
  // A line is as wide as its right margin (the line number's columns
  // included); without one, as wide as the mode's usual line.
  const uint32_t numberColumns = format.lineNumbersOn ? kLineNumberColumns : 0;
  layout.columns = format.effRightMargin != 0 ? format.effRightMargin + numberColumns
                                              : (compressed ? kCompressedColumns : kPicaColumns);
  layout.columns = std::max(layout.columns, compressed ? kCompressedColumns : kPicaColumns);

  const double printable = g.widthPt - 2 * side;
  double cpi = compressed ? kCompressedCpi : kPicaCpi;
  auto width = [&](double pitch) { return layout.columns * kPointsPerInch / pitch; };
  // Lines wider than pica's take elite where it fits; narrower cells
  // than that, or than pica for an 80-column line, are scaled to the
  // paper's printable width.
  if (!compressed && layout.columns > kPicaColumns && width(kPicaCpi) > printable &&
      width(kEliteCpi) <= printable) {
    cpi = kEliteCpi;
  }
  g.cellWidthPt = kPointsPerInch / cpi;
  if (width(cpi) > printable) {
    // Wider lines than the paper takes at any pitch: narrower cells.
    g.cellWidthPt = printable / layout.columns;
    cpi = kPointsPerInch / g.cellWidthPt;
  }
  layout.charactersPerInch = cpi;
  g.leftPt = (g.widthPt - layout.columns * g.cellWidthPt) / 2;

  layout.lines = settings.pageLength() != 0 ? settings.pageLength() : kDefaultPageLength;
  g.topPt = top;
  g.lineHeightPt = (g.heightPt - 2 * top) / layout.lines;
  g.glyphHeightPt = std::min(kPicaGlyphHeight, g.lineHeightPt * kGlyphToLine);
  return layout;
}

}  // namespace corv
