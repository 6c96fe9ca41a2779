// The steps of one file (and of each copy) that shape its printer bytes:
// the header block, the start of its text and its end with the carriage
// return and the closing form feed. The print job takes them in its order
// among its screens and prompts; the page view takes the same ones, so the
// pages it shows are the job's.
#pragma once

#include <string>
#include <string_view>

#include "platform/dos/dos.h"
#include "print/engine/job_state.h"
#include "print/engine/line_formatter.h"
#include "print/engine/printer_writer.h"
#include "print/job/header_block.h"
#include "record/settings_record.h"

namespace corv {

// The header block's facts for an open file: its name (by its own host
// name, "caf\x82 menu.txt" and not its alias CAFMEN~1.TXT, after the
// directory as it was given; kept in `nameStore`), the clock now and the
// file's own date and time.
HeaderFacts FileHeaderFacts(Dos& dos, Handle file, std::string_view name, std::string& nameStore);

// pageLineCount 1, or the header block into the output buffer when the
// header is on and pageLineCount 6 after it.
void PutFileHeader(PrintJobState& job, const SettingsRecord& settings, PrintOutput& output,
                   const HeaderFacts& facts);

// The text begins: firstLineOfFile set, the output buffer (the header)
// sent, wrappedLine cleared.
void BeginFileText(PrintJobState& job, PrintOutput& output);

// The end of the file's text: the line held back, then, unless the job is
// a redirect, a carriage return; and the closing form feed unless the last
// character was a form feed, nothing printable has come since the last
// page break, the file ended at a sheet prompt's Esc, the page counts no
// line, or the redirect is a plain one.
void EndFileText(PrintJobState& job, const SettingsRecord& settings, LineFormatter& formatter,
                 PrintOutput& output);

}  // namespace corv
