// The job options a printer that gets PDF pages is sent with: two-sided
// printing, pages per sheet and the paper, as the scheduler names them.
// Raw jobs take none: their printer codes rule the printer.
#pragma once

#include <cstdint>
#include <string_view>

namespace corv {

// How Corvantis sends a job to a printer: the printer's own bytes, or the
// pages drawn as one PDF document.
enum class SendAs : uint8_t { Raw, Pdf };

enum class Sides : uint8_t { OneSided, LongEdge, ShortEdge };
enum class MediaChoice : uint8_t { PrinterDefault, A4, Letter };

struct PdfJobOptions {
  Sides sides = Sides::OneSided;
  uint8_t numberUp = 1;  // 1, 2 or 4
  MediaChoice media = MediaChoice::PrinterDefault;

  friend bool operator==(const PdfJobOptions&, const PdfJobOptions&) = default;
};

// The options' keywords: "one-sided", "two-sided-long-edge",
// "two-sided-short-edge"; "iso_a4_210x297mm", "na_letter_8.5x11in" (the
// printer's default has none).
constexpr std::string_view SidesKeyword(Sides s) {
  switch (s) {
    case Sides::LongEdge: return "two-sided-long-edge";
    case Sides::ShortEdge: return "two-sided-short-edge";
    case Sides::OneSided: break;
  }
  return "one-sided";
}
constexpr std::string_view MediaKeyword(MediaChoice m) {
  switch (m) {
    case MediaChoice::A4: return "iso_a4_210x297mm";
    case MediaChoice::Letter: return "na_letter_8.5x11in";
    case MediaChoice::PrinterDefault: break;
  }
  return {};
}

}  // namespace corv
