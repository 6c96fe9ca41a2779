// What an empty list of the CUPS answers says.
#include "settings/bar_list.h"

namespace corv {

std::string_view EmptyListAnswer(const std::optional<PrinterTrouble>& trouble,
                                 const EmptyListTexts& texts) {
  if (!trouble) {
    return texts.nothing;
  }
  return trouble->kind == PrinterTrouble::Kind::NoCupsLibrary ? texts.noLibrary : texts.noScheduler;
}

}  // namespace corv
