// The configuration file: where it is, and reading and writing the
// settings record as its whole content.
#pragma once

#include <string>
#include <string_view>

#include "platform/dos/dos.h"
#include "record/settings_record.h"

namespace corv {

// "corv6.cfg" on a colour screen, "corv6m.cfg" on a monochrome one, so the
// two set-ups keep separate settings in the same directory.
std::string_view ConfigFileName(bool colourScreen);
// The full DOS name of the file in the configuration directory `dosDir`.
std::string BuildConfigPath(std::string_view dosDir, bool colourScreen);

// Reads the record from the file: a short file replaces only its first
// bytes, a longer one gives its first 368; `runCount` then rises by one
// (wrapping at 65535). False when the file cannot be opened; the record
// then keeps what it held.
bool LoadSettings(Dos& dos, std::string_view configPath, SettingsRecord& record);

// Writes the record as the file's whole content. The file is replaced in
// one step (written beside it, then renamed over it), so a failure or a
// crash half-way never leaves a truncated file: the old one stays. A link
// is written through to its target, and the file keeps its mode and owner.
// False, with the file as it was, when the new content could not be
// stored, or when the file is write-protected or could not be read (the
// run then started on the defaults, which must not replace it).
bool SaveSettings(Dos& dos, std::string_view configPath, const SettingsRecord& record);

// The printer choices (platform/dos/printer_choices.h) live in a small
// text file beside the settings file, so the 368-byte record keeps its
// form.
std::string PrinterChoicesPathOf(std::string_view configPath);
// Reads the choices into the DOS layer and connects the ports they name
// (those CORVLPTn does not set). A missing file leaves no choices; lines
// that cannot be read are noted in the choices, never an error. The whole
// file is read, up to 1 MiB; a larger one is not read at all, which the
// choices note.
void LoadPrinterChoices(Dos& dos, std::string_view path);
// Writes the choices when they changed during the run, replacing the file
// in one step as the settings file is, with every line it could not read
// and every comment kept in place; false when that failed or the file was
// too large to be read (it is kept as it was then).
bool SavePrinterChoices(Dos& dos, std::string_view path);

}  // namespace corv
