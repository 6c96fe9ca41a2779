// What the printers and jobs screens share beyond the list screen of the
// toolkit: what an empty list of the CUPS answers says.
#pragma once

#include <optional>
#include <string_view>

#include "platform/printing/printer_reports.h"
#include "screen/list_screen.h"

namespace corv {

// What an empty list says: why nobody answered, or that there is nothing.
struct EmptyListTexts {
  std::string_view noScheduler, noLibrary, nothing;
};
std::string_view EmptyListAnswer(const std::optional<PrinterTrouble>& trouble,
                                 const EmptyListTexts& texts);

}  // namespace corv
