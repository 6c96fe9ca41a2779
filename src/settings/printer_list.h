// The printer list: installs the codes of one of twenty printer choices in
// one key press.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "screen/toolkit.h"
#include "record/settings_record.h"

namespace corv {

// One printer of the list: its key, its text and the four code strings it
// installs (without their terminators).
struct PrinterEntry {
  uint8_t key;
  std::string_view text;  // a second row follows a carriage return
  std::string_view init, pica, nlq, compress;
};
std::span<const PrinterEntry> PrinterEntries();

// Installs one entry into the record: its codes, the End code that goes
// with its Initialize code, `printerId`, and the laser entry's page
// settings.
void InstallPrinter(SettingsRecord& s, const PrinterEntry& entry);

// The list screen; returns after one printer was installed or after Esc.
void PrinterList(Toolkit& tk);

}  // namespace corv
