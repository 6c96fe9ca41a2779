// How a character printer's page lies on a sheet of paper when the pages
// are rendered: the pitch from the print modes (compressed about 17
// characters per inch, pica 10, elite 12 when the lines need it), the
// sheet turned for landscape, `pageLength` lines filling its height.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/dos/dos.h"
#include "platform/pdf/pdf_pages.h"
#include "record/settings_record.h"

namespace corv {

struct PageLayout {
  PageGeometry geometry;
  uint32_t lines = 0;    // printed lines per sheet: pageLength
  uint32_t columns = 0;  // columns the grid is laid out for (the width of a line)
  double charactersPerInch = 0;
};

// `printer`: the borders the printer reports it cannot print on, which the
// text keeps clear of beside the layout's own (6 mm at each side, a
// quarter inch at the top and the bottom).
PageLayout LayoutPages(const SettingsRecord& settings, Paper paper,
                       const std::optional<SheetMargins>& printer = std::nullopt);

// Landscape as the start codes send it: switched on, and the printer
// entry takes the landscape code.
bool LandscapeInForce(const SettingsRecord& settings);

}  // namespace corv
