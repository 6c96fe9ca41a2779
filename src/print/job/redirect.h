// Redirect: a print job into a new file, named by the user, with or without
// the printer codes (plainRedirect).
#pragma once

#include "print/job/print_job.h"

namespace corv {

// R in the file list or the print menu, for the file under the cursor
// (the caller has checked it is a file). Asks for the file name, asks
// before overwriting, creates the file and runs the job into it. True
// when a file was created (the directory should be read again).
bool RedirectToFile(PrintContext& ctx);

}  // namespace corv
