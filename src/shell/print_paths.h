// The main loop's print commands: Print (P then P in the print menu, or
// Ctrl-P in the file list with a page range) and Redirect (R in the file
// list or in the print menu).
#pragma once

#include <cstdint>

namespace corv {

class Program;

enum class PrintStart : uint8_t {
  Menu,       // Print chosen in the print menu
  PageRange,  // Ctrl-P: the file under the cursor, asking for a page range
  // P in the page view: the file it shows (the current name) alone, at
  // once, as P P and Enter at the confirm box print the file under the
  // cursor; tagged entries are left as they are
  Shown,
};

// Opens the selected output device (appending to a named file, creating
// it when missing), runs the print job on it and ends the job: the End
// code, the device closed, the bar back where it was with the list frame
// and status line drawn again, " Printer not ready. Press a key" when the
// device failed; "File not found!  Press a key" over a freshly read list
// (and a full pass after it) when a file of the job was missing.
void PrintFiles(Program& p, PrintStart start = PrintStart::Menu);

// R: for a file under the cursor the redirect command; for a directory or
// an entry that cannot be read the refusal. menuSelect is left at 2 (the
// print menu). Requests a rescan when a file was written.
enum class RedirectStart : uint8_t {
  UnderCursor,  // R on the list or in the print menu
  Shown,        // R in the page view: the file it shows (the current name)
};
void RedirectFiles(Program& p, RedirectStart start = RedirectStart::UnderCursor);

}  // namespace corv
