// The print job's alerts, which its callers show too: a red window over
// the status area.
#pragma once

#include <string>
#include <string_view>

#include "screen/toolkit.h"

namespace corv {

// A red window over the status area (rows 1 to 3) with a line of text and
// another under it, written as they are (a name may hold any byte), the
// error tone and a wait for a key.
void JobAlert(Toolkit& tk, std::string_view line, std::string_view below = {});
// The " Printer not ready. Press a key" alert, with the reason in words
// after it on the same row when there is one:
// " Printer not ready. Press a key  (the printer is stopped: paper jam)".
void PrinterNotReadyMessage(Toolkit& tk, std::string_view reason = {});
// That row's text, the reason cut to the window.
std::string NotReadyLine(std::string_view reason);
// A file of the job that cannot be opened: its name, and under it
// "File not found!  Press a key".
void FileNotFoundMessage(Toolkit& tk, std::string_view name);

}  // namespace corv
