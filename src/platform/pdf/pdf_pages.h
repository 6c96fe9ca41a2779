// A PDF document of character pages, drawn with cairo in a monospace font
// that has every CP437 glyph (DejaVu Sans Mono, found through fontconfig);
// a cell struck bold is drawn from the family's bold face where it is
// installed, and an underlined one gets a rule under it.
// The document is written through a function as it is made, page by page;
// nothing is written for a document without pages.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "platform/dos/dos_error.h"
#include "platform/printing/printer_reports.h"
#include "platform/pdf/page_canvas.h"

namespace corv {

// Where the grid lies on the sheet, in PostScript points (1/72 inch).
struct PageGeometry {
  double widthPt = 0, heightPt = 0;            // the sheet as it lies (landscape: wide)
  double leftPt = 0, topPt = 0;                // the top-left corner of cell (0, 0)
  double cellWidthPt = 0, lineHeightPt = 0;    // the pitch across and down
  double glyphHeightPt = 0;                    // the font's size upward; across it fits the cell
};

inline constexpr const char* kPageFontFamily = "DejaVu Sans Mono";

// Why PDF pages could not be drawn: the drawing library is missing, or
// else the font is.
PrinterTrouble PdfPagesTrouble();

class PdfPages : public PageCanvas {
 public:
  // Takes the bytes of the document; false when they could not be written.
  using Writer = std::function<bool(std::span<const uint8_t>)>;

  // NotReady when cairo or fontconfig is not installed or the font family
  // is not found (fontconfig would give another font in its place).
  static DosResult<std::unique_ptr<PdfPages>> Open(const PageGeometry& geometry, Writer writer,
                                                   const std::string& fontFamily = kPageFontFamily);
  ~PdfPages() override;

  void DrawLine(uint32_t row, std::span<const uint8_t> cells, std::span<const char32_t> chars,
                std::span<const uint8_t> strikes) override;
  void EndPage() override;
  // Ends the document: the last page (when drawn on) and the fonts go out.
  // WriteFault when cairo failed or the writer refused bytes; then nothing
  // more is drawn or written.
  DosResult<void> Finish();

  struct Drawing;
  explicit PdfPages(std::unique_ptr<Drawing> drawing);

 private:
  bool StartDocument();
  // The glyph of a cell: its character when one is given (not 0) and the
  // font has it, else the cell's CP437 byte.
  // The glyph that draws a cell: of the page's font (font 0), or for a
  // character it lacks of the installed font fontconfig finds for it
  // (font 1 on), fitted into the cell.
  struct CellGlyph {
    size_t font = 0;
    unsigned long glyph = 0;
    double dx = 0;  // from the cell's left edge
  };
  CellGlyph Glyph(uint8_t cell, char32_t c);
  // The bold face's glyph for a cell; 0 when there is none to draw.
  unsigned long BoldGlyph(uint8_t cell, char32_t c);
  void Underline(std::span<const uint8_t> strikes, size_t from, size_t end, double y);
  size_t FallbackFontFor(char32_t c);
  std::unique_ptr<Drawing> drawing_;
};

// Lets go of the fonts and patterns that cairo and fontconfig keep for the
// whole process, once no document is being drawn: at the end of the program
// and of a test run, so a leak check sees only what the run itself kept.
// Nothing when no page was ever drawn.
void ReleasePageDrawingCaches();

}  // namespace corv
