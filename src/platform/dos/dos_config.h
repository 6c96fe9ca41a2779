// What the DOS layer takes from the process's environment: the drives, the
// printer channels, the working, configuration and trash directories, the
// paper and the text encoding. DosConfig::FromEnvironment reads it
// (dos_config.cpp); tests build one by hand.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/listing_limits.h"
#include "platform/printing/pdf_job_options.h"
#include "platform/text/utf8_text.h"

namespace corv {

struct DriveMapping {
  char letter;                 // 'A' to 'Z'
  std::filesystem::path root;  // host directory
};

// Where printer channel n (LPT1 to LPT3) goes: the CUPS default
// destination, a named CUPS queue, a host path (a device node, or a file
// appended to), or nothing.
// The PDF kinds take the job's pages rendered as one PDF document: sent to
// CUPS as application/pdf, or written to a file that replaces the earlier
// one when the job ends. A descriptor (its number is the target) is an
// output the program was handed, such as its standard output; no setting
// names one.
struct PrinterChannel {
  enum class Kind : uint8_t { None, CupsDefault, CupsQueue, Path, PdfDefault, PdfQueue, PdfFile, Descriptor };
  Kind kind = Kind::None;
  std::string target;  // the queue name or the path
  PdfJobOptions options{};  // for PdfDefault and PdfQueue
};

// The paper the rendered pages are laid out on.
enum class Paper : uint8_t { A4, Letter };

// The borders of a sheet that a printer cannot print on, in points (1/72
// inch), as it reports them for a paper.
struct SheetMargins {
  double leftPt = 0, rightPt = 0, topPt = 0, bottomPt = 0;
  friend bool operator==(const SheetMargins&, const SheetMargins&) = default;
};

// Everything the layer takes from the process's environment, gathered in
// one place so tests can build it by hand.
struct DosConfig {
  std::vector<DriveMapping> drives;
  std::array<PrinterChannel, 3> printers;
  // Which ports CORVLPT1..3 set: those win over the printer choices file.
  std::array<bool, 3> printerSetByEnvironment{};
  std::filesystem::path workingDirectory;  // gives the start drive and directory
  std::filesystem::path configDirectory;   // where the settings file lives
  // The user's desktop trash (its files/ directory is the trash can, its
  // info/ the record of where each entry came from); empty: no trash can.
  std::filesystem::path trashDirectory;
  Paper paper = Paper::A4;                 // for printer channels that take PDF
  // The locale whose paper stands for `paper` when it is set: asked only
  // when a page is first laid out (loading a locale costs every start).
  std::optional<std::string> paperLocale;
  EncodingChoice textEncoding = EncodingChoice::Auto;  // how file text is read
  ListingLimits listingLimits;  // how much of a large directory is held

  // CORVDRIVES ("C:=/home/ann;D:=/mnt/usb"; default C: = $HOME, D: = /),
  // CORVLPT1..3 ("cups", "cups:QUEUE", "pdf:", "pdf:QUEUE", "pdffile:PATH"
  // or a path; default LPT1 = cups), CORVDATA, else
  // $XDG_CONFIG_HOME/corvantis (~/.config/corvantis) for every build, the
  // trash in $XDG_DATA_HOME/Trash (~/.local/share/Trash), CORVENCODING
  // ("utf-8", "cp437" or "auto", the default), and the paper: CORVPAPER
  // ("a4" or "letter"), else the locale's paper (LC_PAPER), else A4.
  // A configuration or trash directory that lies under no mapped drive is
  // mapped as a drive of its own: the lowest free letter from C: up. The run starts
  // in `startDirectory`, or in the process's working directory when it is
  // empty. Without `trash` the run has no trash can (trashDirectory empty)
  // and the trash's directory is not looked at.
  static DosConfig FromEnvironment(const std::filesystem::path& startDirectory = {}, bool trash = true);
  // Whether a mapped drive holds the host directory `dir` (absolute).
  bool DriveHolds(const std::filesystem::path& dir) const;
  // Parses one CORVLPTn value ("" or "none": not connected).
  static PrinterChannel ParsePrinterChannel(std::string_view value);
  // "a4" or "letter" in any case; nullopt for anything else.
  static std::optional<Paper> ParsePaper(std::string_view value);
  // The paper of a locale name ("en_US.UTF-8"): the installed locale's own
  // paper, or for a locale that is not installed its territory (Letter in
  // the Americas that use it, A4 elsewhere); nullopt for an empty name.
  static std::optional<Paper> PaperOfLocale(std::string_view localeName);
  // Parses a CORVENCODING value, any case; anything else is "auto".
  static EncodingChoice ParseEncodingChoice(std::string_view value);
  // Parses a CORVDRIVES value; items not of the form "X:=/path" are left out,
  // a letter given twice keeps its last path.
  static std::vector<DriveMapping> ParseDriveMap(std::string_view value);
};

}  // namespace corv
