// Redirect to a file.
#include "print/redirect.h"

namespace corv {

bool RedirectToFile(PrintContext& /*ctx*/) { return false; }

}  // namespace corv
