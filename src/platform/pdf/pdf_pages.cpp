// Character pages as a PDF document through cairo.
#include "platform/pdf/pdf_pages.h"

#include <algorithm>
#include <array>
#include <string>
#include <strings.h>
#include <unordered_map>
#include <vector>

#include "platform/pdf/cairo_library.h"
#include "platform/text/cp437.h"

namespace corv {
namespace {

// The library's objects are released through the library that made them,
// by its function `release`.
template <typename T, auto CairoLibrary::*release>
struct LibraryFree {
  const CairoLibrary* lib;
  void operator()(T* p) const { (lib->*release)(p); }
};
using PatternFree = LibraryFree<FcPattern, &CairoLibrary::FcPatternDestroy>;
using CharSetFree = LibraryFree<FcCharSet, &CairoLibrary::FcCharSetDestroy>;
using OptionsFree = LibraryFree<cairo_font_options_t, &CairoLibrary::cairo_font_options_destroy>;
using FaceFree = LibraryFree<cairo_font_face_t, &CairoLibrary::cairo_font_face_destroy>;
using ScaledFontFree = LibraryFree<cairo_scaled_font_t, &CairoLibrary::cairo_scaled_font_destroy>;
using SurfaceFree = LibraryFree<cairo_surface_t, &CairoLibrary::cairo_surface_destroy>;
using ContextFree = LibraryFree<cairo_t, &CairoLibrary::cairo_destroy>;
using PatternPtr = std::unique_ptr<FcPattern, PatternFree>;
using FacePtr = std::unique_ptr<cairo_font_face_t, FaceFree>;
using ScaledFontPtr = std::unique_ptr<cairo_scaled_font_t, ScaledFontFree>;
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceFree>;
using ContextPtr = std::unique_ptr<cairo_t, ContextFree>;

constexpr unsigned long kNoGlyph = 0;
// An underline's place below the base line and its thickness, in parts of
// the font's size.
constexpr double kUnderlineDrop = 0.08;
constexpr double kUnderlineThickness = 0.05;
constexpr size_t kCharacters = 256;

bool Blank(uint8_t c) { return c == 0x20 || c == 0x00 || c == 0xFF; }

// The font's glyph for a character; kNoGlyph when it has none.
unsigned long GlyphOf(const CairoLibrary& lib, cairo_scaled_font_t* font, char32_t c) {
  std::string utf8;
  AppendUtf8(utf8, c);
  cairo_glyph_t* glyphs = nullptr;
  int count = 0;
  unsigned long glyph = kNoGlyph;
  if (lib.cairo_scaled_font_text_to_glyphs(font, 0, 0, utf8.data(), static_cast<int>(utf8.size()),
                                           &glyphs, &count, nullptr, nullptr, nullptr) ==
          CAIRO_STATUS_SUCCESS &&
      count == 1) {
    glyph = glyphs[0].index;
  }
  lib.cairo_glyph_free(glyphs);
  return glyph;
}

}  // namespace

struct PdfPages::Drawing {
  // Declared first, so the library outlives the objects it made.
  std::shared_ptr<const CairoLibrary> lib;
  PageGeometry geometry;
  Writer writer;
  std::unique_ptr<cairo_font_options_t, OptionsFree> optionsOwner{nullptr, OptionsFree{nullptr}};
  cairo_font_options_t* options = nullptr;
  PatternPtr pattern{nullptr, PatternFree{nullptr}};
  FacePtr face{nullptr, FaceFree{nullptr}};
  cairo_matrix_t fontMatrix{};
  double baseline = 0;  // from the top of a line to the glyphs' base line
  std::array<unsigned long, kCharacters> glyphOf{};
  ScaledFontPtr probe{nullptr, ScaledFontFree{nullptr}};  // the font at 1 point, to look glyphs up
  std::unordered_map<char32_t, CellGlyph> glyphOfChar;  // of the other characters drawn
  // The fonts that draw what the page's font lacks, by their files; each
  // is scaled for the characters it draws (the matrix of a glyph's cell).
  struct Fallback {
    std::string file;
    PatternPtr pattern;
    FacePtr face;
    ScaledFontPtr probe;
  };
  std::string family;
  // The family's bold face, for cells struck over themselves; no face when
  // it is not installed (they are drawn as the others).
  PatternPtr boldPattern{nullptr, PatternFree{nullptr}};
  FacePtr boldFace{nullptr, FaceFree{nullptr}};
  ScaledFontPtr boldProbe{nullptr, ScaledFontFree{nullptr}};
  std::array<unsigned long, kCharacters> boldGlyphOf{};
  std::unordered_map<char32_t, unsigned long> boldGlyphOfChar;
  std::vector<cairo_glyph_t> boldLine;
  std::vector<Fallback> fallbacks;
  // Each character drawn from a fallback: its matrix and its font, by
  // CellGlyph::font - 1.
  std::vector<cairo_matrix_t> fallbackMatrix;
  std::vector<size_t> fallbackFaceOf;
  std::vector<std::pair<cairo_glyph_t, size_t>> fallbackLine;  // the fallback glyphs of a line
  SurfacePtr surface{nullptr, SurfaceFree{nullptr}};
  ContextPtr context{nullptr, ContextFree{nullptr}};
  std::vector<cairo_glyph_t> line;
  bool writeFailed = false;
  bool failed = false;
  bool finished = false;
};

namespace {

cairo_status_t WriteOut(void* closure, const unsigned char* data, unsigned int length) {
  auto* d = static_cast<PdfPages::Drawing*>(closure);
  if (d->writeFailed || !d->writer(std::span<const uint8_t>(data, length))) {
    d->writeFailed = true;
    return CAIRO_STATUS_WRITE_ERROR;
  }
  return CAIRO_STATUS_SUCCESS;
}

// The font fontconfig gives for the family (its bold face when `bold`),
// when it is that family.
PatternPtr MatchFamily(const CairoLibrary& lib, const std::string& family, bool bold = false) {
  const std::string name = bold ? family + ":weight=bold" : family;
  PatternPtr wanted(lib.FcNameParse(reinterpret_cast<const FcChar8*>(name.c_str())),
                    PatternFree{&lib});
  if (!wanted) {
    return PatternPtr(nullptr, PatternFree{&lib});
  }
  lib.FcConfigSubstitute(nullptr, wanted.get(), FcMatchPattern);
  lib.FcDefaultSubstitute(wanted.get());
  FcResult result = FcResultNoMatch;
  PatternPtr match(lib.FcFontMatch(nullptr, wanted.get(), &result), PatternFree{&lib});
  FcChar8* found = nullptr;
  if (!match || lib.FcPatternGetString(match.get(), FC_FAMILY, 0, &found) != FcResultMatch ||
      found == nullptr || ::strcasecmp(reinterpret_cast<const char*>(found), family.c_str()) != 0) {
    return PatternPtr(nullptr, PatternFree{&lib});
  }
  return match;
}

// The bold face of the page's family, scaled as the regular one (the
// family's faces share their advance), when fontconfig has it.
void OpenBoldFace(PdfPages::Drawing& d) {
  const CairoLibrary& lib = *d.lib;
  d.boldPattern = MatchFamily(lib, d.family, true);
  if (!d.boldPattern) {
    return;
  }
  FacePtr face(lib.cairo_ft_font_face_create_for_pattern(d.boldPattern.get()), FaceFree{&lib});
  if (!face || lib.cairo_font_face_status(face.get()) != CAIRO_STATUS_SUCCESS) {
    return;
  }
  cairo_matrix_t unit;
  cairo_matrix_t identity;
  lib.cairo_matrix_init_identity(&unit);
  lib.cairo_matrix_init_identity(&identity);
  ScaledFontPtr probe(lib.cairo_scaled_font_create(face.get(), &unit, &identity, d.options),
                      ScaledFontFree{&lib});
  if (!probe || lib.cairo_scaled_font_status(probe.get()) != CAIRO_STATUS_SUCCESS) {
    return;
  }
  for (size_t c = 0; c < kCharacters; ++c) {
    d.boldGlyphOf[c] = GlyphOf(lib, probe.get(), Cp437ToUnicode(static_cast<uint8_t>(c)));
  }
  d.boldFace = std::move(face);
  d.boldProbe = std::move(probe);
}

}  // namespace

PrinterTrouble PdfPagesTrouble() {
  return PrinterTrouble{CairoLibrary::Load() ? PrinterTrouble::Kind::NoFont
                                             : PrinterTrouble::Kind::NoDrawingLibrary,
                        {}};
}

PdfPages::PdfPages(std::unique_ptr<Drawing> drawing) : drawing_(std::move(drawing)) {}

PdfPages::~PdfPages() {
  // A document that was not finished is left unfinished: its writer gets
  // nothing more.
  if (drawing_->surface) {
    drawing_->writeFailed = true;
  }
}

DosResult<std::unique_ptr<PdfPages>> PdfPages::Open(const PageGeometry& geometry, Writer writer,
                                                    const std::string& fontFamily) {
  auto d = std::make_unique<Drawing>();
  d->lib = CairoLibrary::Load();
  if (!d->lib) {
    return Fail(DosError::NotReady);
  }
  const CairoLibrary& lib = *d->lib;
  d->geometry = geometry;
  d->writer = std::move(writer);
  d->pattern = MatchFamily(lib, fontFamily);
  if (!d->pattern) {
    return Fail(DosError::NotReady);
  }
  // The glyphs' own advances, not rounded to whole units: one advance is
  // one cell at every size.
  d->options = lib.cairo_font_options_create();
  d->optionsOwner = {d->options, OptionsFree{&lib}};
  lib.cairo_font_options_set_hint_metrics(d->options, CAIRO_HINT_METRICS_OFF);
  lib.cairo_font_options_set_hint_style(d->options, CAIRO_HINT_STYLE_NONE);
  d->face = FacePtr(lib.cairo_ft_font_face_create_for_pattern(d->pattern.get()), FaceFree{&lib});
  if (!d->face || lib.cairo_font_face_status(d->face.get()) != CAIRO_STATUS_SUCCESS) {
    return Fail(DosError::NotReady);
  }
  // The font at 1 point tells how wide its advance is; across, the font is
  // scaled so that one advance is one cell.
  cairo_matrix_t unit;
  cairo_matrix_t identity;
  lib.cairo_matrix_init_identity(&unit);
  lib.cairo_matrix_init_identity(&identity);
  ScaledFontPtr probe(lib.cairo_scaled_font_create(d->face.get(), &unit, &identity, d->options),
                      ScaledFontFree{&lib});
  if (!probe || lib.cairo_scaled_font_status(probe.get()) != CAIRO_STATUS_SUCCESS) {
    return Fail(DosError::NotReady);
  }
  for (size_t c = 0; c < kCharacters; ++c) {
    d->glyphOf[c] = GlyphOf(lib, probe.get(), Cp437ToUnicode(static_cast<uint8_t>(c)));
  }
  cairo_glyph_t em{d->glyphOf['M'], 0, 0};
  cairo_text_extents_t advance{};
  lib.cairo_scaled_font_glyph_extents(probe.get(), &em, 1, &advance);
  cairo_font_extents_t font{};
  lib.cairo_scaled_font_extents(probe.get(), &font);
  if (advance.x_advance <= 0 || font.ascent + font.descent <= 0) {
    return Fail(DosError::NotReady);
  }
  const double across = geometry.cellWidthPt / advance.x_advance;
  const double up = geometry.glyphHeightPt;
  lib.cairo_matrix_init_scale(&d->fontMatrix, across, up);
  // The glyphs' box (ascent over descent) stands in the middle of the line.
  const double box = (font.ascent + font.descent) * up;
  d->baseline = (geometry.lineHeightPt - box) / 2 + font.ascent * up;
  d->probe = std::move(probe);
  d->family = fontFamily;
  OpenBoldFace(*d);
  return std::make_unique<PdfPages>(std::move(d));
}

bool PdfPages::StartDocument() {
  Drawing& d = *drawing_;
  if (d.failed || d.finished) {
    return false;
  }
  if (d.context) {
    return true;
  }
  const CairoLibrary& lib = *d.lib;
  d.surface = SurfacePtr(lib.cairo_pdf_surface_create_for_stream(WriteOut, &d, d.geometry.widthPt,
                                                                 d.geometry.heightPt),
                         SurfaceFree{&lib});
  if (lib.cairo_surface_status(d.surface.get()) != CAIRO_STATUS_SUCCESS) {
    d.failed = true;
    return false;
  }
  lib.cairo_pdf_surface_set_metadata(d.surface.get(), CAIRO_PDF_METADATA_CREATOR, "Corvantis");
  d.context = ContextPtr(lib.cairo_create(d.surface.get()), ContextFree{&lib});
  lib.cairo_set_source_rgb(d.context.get(), 0, 0, 0);
  lib.cairo_set_font_face(d.context.get(), d.face.get());
  lib.cairo_set_font_matrix(d.context.get(), &d.fontMatrix);
  lib.cairo_set_font_options(d.context.get(), d.options);
  if (lib.cairo_status(d.context.get()) != CAIRO_STATUS_SUCCESS) {
    d.failed = true;
    return false;
  }
  return true;
}

// The installed font that fontconfig puts first for the page's family
// among those that have `c`: its index in the fallbacks, plus one; 0 when
// no installed font has it.
size_t PdfPages::FallbackFontFor(char32_t c) {
  Drawing& d = *drawing_;
  const CairoLibrary& lib = *d.lib;
  PatternPtr wanted(lib.FcNameParse(reinterpret_cast<const FcChar8*>(d.family.c_str())), PatternFree{&lib});
  std::unique_ptr<FcCharSet, CharSetFree> chars(lib.FcCharSetCreate(), CharSetFree{&lib});
  if (!wanted || !chars || !lib.FcCharSetAddChar(chars.get(), static_cast<FcChar32>(c)) ||
      !lib.FcPatternAddCharSet(wanted.get(), FC_CHARSET, chars.get())) {
    return 0;
  }
  lib.FcConfigSubstitute(nullptr, wanted.get(), FcMatchPattern);
  lib.FcDefaultSubstitute(wanted.get());
  FcResult result = FcResultNoMatch;
  PatternPtr match(lib.FcFontMatch(nullptr, wanted.get(), &result), PatternFree{&lib});
  FcCharSet* has = nullptr;
  FcChar8* file = nullptr;
  if (!match || lib.FcPatternGetCharSet(match.get(), FC_CHARSET, 0, &has) != FcResultMatch ||
      !lib.FcCharSetHasChar(has, static_cast<FcChar32>(c)) ||
      lib.FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch || file == nullptr) {
    return 0;
  }
  const std::string path(reinterpret_cast<const char*>(file));
  for (size_t i = 0; i < d.fallbacks.size(); ++i) {
    if (d.fallbacks[i].file == path) {
      return i + 1;
    }
  }
  FacePtr face(lib.cairo_ft_font_face_create_for_pattern(match.get()), FaceFree{&lib});
  if (!face || lib.cairo_font_face_status(face.get()) != CAIRO_STATUS_SUCCESS) {
    return 0;
  }
  cairo_matrix_t unit;
  cairo_matrix_t identity;
  lib.cairo_matrix_init_identity(&unit);
  lib.cairo_matrix_init_identity(&identity);
  ScaledFontPtr probe(lib.cairo_scaled_font_create(face.get(), &unit, &identity, d.options), ScaledFontFree{&lib});
  if (!probe || lib.cairo_scaled_font_status(probe.get()) != CAIRO_STATUS_SUCCESS) {
    return 0;
  }
  d.fallbacks.push_back(Drawing::Fallback{path, std::move(match), std::move(face), std::move(probe)});
  return d.fallbacks.size();
}

PdfPages::CellGlyph PdfPages::Glyph(uint8_t cell, char32_t c) {
  Drawing& d = *drawing_;
  if (c == 0) {
    return CellGlyph{0, d.glyphOf[Blank(cell) ? ' ' : cell], 0};
  }
  auto [at, added] = d.glyphOfChar.try_emplace(c, CellGlyph{0, kNoGlyph, 0});
  if (added) {
    const CairoLibrary& lib = *d.lib;
    at->second.glyph = GlyphOf(lib, d.probe.get(), c);
    if (at->second.glyph == kNoGlyph) {
      // Another installed font's glyph, as wide as the cell at most (a
      // wider one is narrowed to it), standing in the cell's middle.
      if (const size_t font = FallbackFontFor(c); font != 0) {
        cairo_scaled_font_t* probe = d.fallbacks[font - 1].probe.get();
        cairo_glyph_t g{GlyphOf(lib, probe, c), 0, 0};
        cairo_text_extents_t extents{};
        lib.cairo_scaled_font_glyph_extents(probe, &g, 1, &extents);
        if (g.index != kNoGlyph && extents.x_advance > 0) {
          const double up = d.geometry.glyphHeightPt;
          const double across = std::min(up, d.geometry.cellWidthPt / extents.x_advance);
          cairo_matrix_t m;
          lib.cairo_matrix_init_scale(&m, across, up);
          d.fallbackMatrix.push_back(m);
          // The matrix goes with the glyph: its font's number is the matrix's.
          at->second = CellGlyph{d.fallbackMatrix.size(), g.index,
                                 (d.geometry.cellWidthPt - extents.x_advance * across) / 2};
          d.fallbackFaceOf.push_back(font - 1);
        }
      }
    }
  }
  // A character no installed font has keeps the cell's own glyph, the
  // replacement.
  return at->second.glyph != kNoGlyph ? at->second : CellGlyph{0, d.glyphOf[cell], 0};
}

void PdfPages::DrawLine(uint32_t row, std::span<const uint8_t> cells, std::span<const char32_t> chars,
                        std::span<const uint8_t> strikes) {
  Drawing& d = *drawing_;
  const PageGeometry& g = d.geometry;
  d.line.clear();
  d.fallbackLine.clear();
  d.boldLine.clear();
  const double y = g.topPt + row * g.lineHeightPt + d.baseline;
  // Short gaps are drawn as blank glyphs, which keeps a line one run of
  // text in the document; leading and trailing blanks are left out.
  size_t end = cells.size();
  while (end > 0 && Blank(cells[end - 1])) {
    --end;
  }
  size_t col = 0;
  while (col < end && Blank(cells[col])) {
    ++col;
  }
  const size_t from = col;
  for (; col < end; ++col) {
    const double x = g.leftPt + static_cast<double>(col) * g.cellWidthPt;
    if (x + g.cellWidthPt > g.widthPt + 0.01) {
      break;  // past the sheet's edge
    }
    const char32_t c = col < chars.size() ? chars[col] : 0;
    if (col < strikes.size() && (strikes[col] & kStruckBold) != 0) {
      if (const unsigned long bold = BoldGlyph(cells[col], c); bold != kNoGlyph) {
        d.line.push_back(cairo_glyph_t{d.glyphOf[' '], x, y});  // the line's run stays whole
        d.boldLine.push_back(cairo_glyph_t{bold, x, y});
        continue;
      }
    }
    const CellGlyph glyph = Glyph(cells[col], c);
    if (glyph.font == 0) {
      d.line.push_back(cairo_glyph_t{glyph.glyph, x, y});
    } else {
      d.line.push_back(cairo_glyph_t{d.glyphOf[' '], x, y});  // the line's run stays whole
      d.fallbackLine.emplace_back(cairo_glyph_t{glyph.glyph, x + glyph.dx, y}, glyph.font);
    }
  }
  if (d.line.empty() || !StartDocument()) {
    return;
  }
  const CairoLibrary& lib = *d.lib;
  lib.cairo_show_glyphs(d.context.get(), d.line.data(), static_cast<int>(d.line.size()));
  Underline(strikes, from, col, y);
  if (!d.boldLine.empty()) {
    lib.cairo_set_font_face(d.context.get(), d.boldFace.get());
    lib.cairo_show_glyphs(d.context.get(), d.boldLine.data(), static_cast<int>(d.boldLine.size()));
  }
  for (auto& [glyph, font] : d.fallbackLine) {
    lib.cairo_set_font_face(d.context.get(), d.fallbacks[d.fallbackFaceOf[font - 1]].face.get());
    lib.cairo_set_font_matrix(d.context.get(), &d.fallbackMatrix[font - 1]);
    lib.cairo_show_glyphs(d.context.get(), &glyph, 1);
  }
  if (!d.boldLine.empty() || !d.fallbackLine.empty()) {
    lib.cairo_set_font_face(d.context.get(), d.face.get());
    lib.cairo_set_font_matrix(d.context.get(), &d.fontMatrix);
  }
}

unsigned long PdfPages::BoldGlyph(uint8_t cell, char32_t c) {
  Drawing& d = *drawing_;
  if (!d.boldFace) {
    return kNoGlyph;
  }
  if (c == 0) {
    return d.boldGlyphOf[cell];
  }
  auto [at, added] = d.boldGlyphOfChar.try_emplace(c, kNoGlyph);
  if (added) {
    at->second = GlyphOf(*d.lib, d.boldProbe.get(), c);
  }
  return at->second;
}

// A rule under each run of underlined cells of the line, as thick as the
// stroke of an underscore, just under the base line.
void PdfPages::Underline(std::span<const uint8_t> strikes, size_t from, size_t end, double y) {
  Drawing& d = *drawing_;
  const PageGeometry& g = d.geometry;
  const CairoLibrary& lib = *d.lib;
  bool any = false;
  end = std::min(end, strikes.size());
  for (size_t col = from; col < end;) {
    if ((strikes[col] & kStruckUnderlined) == 0) {
      ++col;
      continue;
    }
    const size_t first = col;
    while (col < end && (strikes[col] & kStruckUnderlined) != 0) {
      ++col;
    }
    lib.cairo_rectangle(d.context.get(), g.leftPt + static_cast<double>(first) * g.cellWidthPt,
                        y + g.glyphHeightPt * kUnderlineDrop,
                        static_cast<double>(col - first) * g.cellWidthPt,
                        g.glyphHeightPt * kUnderlineThickness);
    any = true;
  }
  if (any) {
    lib.cairo_fill(d.context.get());
  }
}

void PdfPages::EndPage() {
  if (StartDocument()) {
    drawing_->lib->cairo_show_page(drawing_->context.get());
  }
}

DosResult<void> PdfPages::Finish() {
  Drawing& d = *drawing_;
  d.finished = true;
  if (!d.surface) {
    return d.failed ? DosResult<void>(Fail(DosError::WriteFault)) : DosResult<void>{};
  }
  const CairoLibrary& lib = *d.lib;
  const bool drawn = lib.cairo_status(d.context.get()) == CAIRO_STATUS_SUCCESS;
  d.context.reset();
  lib.cairo_surface_finish(d.surface.get());
  const bool finished = lib.cairo_surface_status(d.surface.get()) == CAIRO_STATUS_SUCCESS;
  d.surface.reset();
  d.failed = d.failed || !drawn || !finished || d.writeFailed;
  if (d.failed) {
    return Fail(DosError::WriteFault);
  }
  return {};
}

void ReleasePageDrawingCaches() { CairoLibrary::ReleaseCaches(); }

}  // namespace corv
