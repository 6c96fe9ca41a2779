// The drawing libraries behind PDF pages (cairo, and fontconfig to find
// the font), loaded the first time a job is rendered. A run that never
// prints PDF does not load them, nor the many libraries they bring along.
#pragma once

#include <cairo/cairo-ft.h>
#include <cairo/cairo-pdf.h>
#include <cairo/cairo.h>
#include <fontconfig/fontconfig.h>

#include <memory>

namespace corv {

#define CORV_CAIRO_FUNCTIONS(X)                                                                 \
  X(cairo_create) X(cairo_debug_reset_static_data) X(cairo_destroy) X(cairo_font_face_destroy) X(cairo_matrix_init_identity)    \
  X(cairo_matrix_init_scale)                                                                   \
  X(cairo_font_face_status) X(cairo_font_options_create) X(cairo_font_options_destroy)         \
  X(cairo_font_options_set_hint_metrics) X(cairo_font_options_set_hint_style)                  \
  X(cairo_set_font_options)                                                                    \
  X(cairo_ft_font_face_create_for_pattern) X(cairo_glyph_free)                                 \
  X(cairo_pdf_surface_create_for_stream) X(cairo_pdf_surface_set_metadata)                     \
  X(cairo_scaled_font_create) X(cairo_scaled_font_destroy) X(cairo_scaled_font_extents)        \
  X(cairo_scaled_font_glyph_extents) X(cairo_scaled_font_status)                               \
  X(cairo_scaled_font_text_to_glyphs) X(cairo_set_font_face) X(cairo_set_font_matrix)          \
  X(cairo_set_source_rgb) X(cairo_rectangle) X(cairo_fill) X(cairo_show_glyphs) X(cairo_show_page) X(cairo_status)              \
  X(cairo_surface_destroy) X(cairo_surface_finish) X(cairo_surface_status)

#define CORV_FONTCONFIG_FUNCTIONS(X)                                                  \
  X(FcConfigSubstitute) X(FcDefaultSubstitute) X(FcFini) X(FcFontMatch) X(FcNameParse)          \
  X(FcPatternDestroy) X(FcPatternGetString) X(FcCharSetCreate) X(FcCharSetAddChar)              \
  X(FcCharSetDestroy) X(FcCharSetHasChar) X(FcPatternAddCharSet) X(FcPatternGetCharSet)

struct CairoLibrary {
#define CORV_CAIRO_POINTER(name) decltype(&::name) name = nullptr;
  CORV_CAIRO_FUNCTIONS(CORV_CAIRO_POINTER)
  CORV_FONTCONFIG_FUNCTIONS(CORV_CAIRO_POINTER)
#undef CORV_CAIRO_POINTER

  // Loads both libraries; nothing when one is not installed or lacks a
  // function. They stay loaded for the rest of the process.
  static std::shared_ptr<const CairoLibrary> Load();
  // Lets go of the caches both keep for the whole process (fonts, patterns),
  // once nothing drawn with them is left; nothing when they were never
  // loaded.
  static void ReleaseCaches();
};

}  // namespace corv
