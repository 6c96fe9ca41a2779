// The prompts that start a print job of the file under the cursor: the
// confirm box around its name and the page range.
#pragma once

#include <optional>

#include "print/engine/job_request.h"
#include "print/job/print_context.h"

namespace corv {

// The box around the entry under the cursor. Enter (or the left button)
// keeps the name shown; any other key starts a new name of up to 65
// characters (any path), which replaces the current name unless it is
// left empty. False when cancelled (Esc, the right button).
bool ConfirmNameBox(PrintContext& ctx);

// "Start at page:" and "Last page    :": the range the user typed, or
// nothing when Esc cancels the job.
std::optional<PageRange> PageRangePrompt(PrintContext& ctx);

}  // namespace corv
