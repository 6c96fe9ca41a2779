// What a print from the command line asks for: `corvantis --print`,
// `--preview` or `--inspect`, the files, and the settings it changes for
// this run only (the settings file is never written).
#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/printing/printer_offers.h"
#include "platform/text/utf8_text.h"

namespace corv {

enum class BatchMode : uint8_t { Print, Preview, Inspect };

struct BatchRequest {
  BatchMode mode = BatchMode::Print;
  // As given; "-" is standard input.
  std::vector<std::string> files;
  // --settings: another settings file to read (empty: the user's own).
  std::filesystem::path settingsFile;
  // --to DEST as given: "lpt1", "lpt2", a channel form ("cups:QUEUE",
  // "pdffile:PATH"...), a path, or "-" for standard output.
  std::optional<std::string> to;
  bool redirect = false;
  std::optional<uint8_t> pmode;
  std::optional<bool> header;
  std::optional<bool> lineNumbers;
  // --smart, --no-smart: smart mode (paragraphs joined) for this run.
  std::optional<bool> smart;
  std::optional<uint8_t> copies;
  // --pages A-B: the first and last page (B absent: to the end).
  std::optional<uint32_t> firstPage;
  std::optional<uint32_t> lastPage;
  std::optional<uint16_t> left;
  std::optional<uint16_t> right;
  std::optional<uint16_t> pageLength;
  bool compressed = false;
  bool landscape = false;
  std::optional<EncodingChoice> encoding;
  // -o NAME=VALUE: job options of this run, over the printer's kept ones.
  OneOffOptions jobOptions;
};

// The words that make a command line a print from the command line.
bool IsBatchModeWord(std::string_view arg);

// Reads the arguments after the program's name (one of them --print,
// --preview or --inspect). A usage error's text when an option is unknown,
// given twice, conflicts with another or does not apply to the mode, a
// number or a range is bad, or no file is given.
std::expected<BatchRequest, std::string> ReadBatchOptions(std::span<const std::string_view> args);

}  // namespace corv
