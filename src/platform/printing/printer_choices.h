// The user's printer choices, kept across runs in a small text file beside
// the settings file: which CUPS printer each of the ports LPT1 and LPT2
// prints to and how (raw bytes or PDF pages), and per printer the way it is
// sent and its PDF job options. One choice a line:
//
//   lpt1 office pdf
//   lpt2 matrix raw
//   printer office pdf sides=two-sided-long-edge number-up=2 media=a4
//
// A line that cannot be read is left out and noted; it never stops a start.
// Writing the choices back keeps the file as it was read: every comment,
// blank line and line that could not be read stays in its place, a choice
// that did not change keeps its line as written, a changed one is written
// where its line was, and new ones follow at the end.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/dos.h"
#include "platform/printing/pdf_job_options.h"

namespace corv {

// The file's name in the configuration directory.
inline constexpr std::string_view kPrinterChoicesFile = "printers.cfg";

struct PortConnection {
  std::string queue;
  SendAs sendAs = SendAs::Raw;
  friend bool operator==(const PortConnection&, const PortConnection&) = default;
};

struct PrinterChoice {
  std::string queue;
  std::optional<SendAs> sendAs;  // the user's choice; none: the printer's default
  PdfJobOptions options;
  friend bool operator==(const PrinterChoice&, const PrinterChoice&) = default;
};

struct PrinterChoices {
  static constexpr int kPorts = 2;  // LPT1 and LPT2

  std::array<std::optional<PortConnection>, kPorts> ports;
  std::vector<PrinterChoice> printers;
  // The lines that could not be read, numbered from 1 ("3: lpt9 office raw").
  std::vector<std::string> unreadLines;
  // Set when a choice changed during the run, so the exit writes the file.
  bool changed = false;

  // The file's lines as read, each with the choice it gave, if any.
  struct SourceLine {
    std::string text;   // without its line feed
    std::string key;    // "lpt1", "lpt2", "printer NAME"; empty: kept as it is
    std::string given;  // the choice the line gave, in the form Text writes it
  };
  std::vector<SourceLine> source;
  // False when the file was too large to be read: it is never written
  // back then, since what was not read would be lost.
  bool readWhole = true;

  const PrinterChoice* Find(std::string_view queue) const;
  PrinterChoice* Find(std::string_view queue);
  // The printer's choice, made (with the defaults) when there is none.
  PrinterChoice& Of(std::string_view queue);
  // What the port prints to: a CUPS queue, raw or PDF with the printer's
  // options; nothing when it is not connected here.
  std::optional<PrinterChannel> ChannelOfPort(int port) const;

  static PrinterChoices Parse(std::string_view text);
  std::string Text() const;
};

}  // namespace corv
