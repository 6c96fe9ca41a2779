// What the printer channels tell about their last job: why a printer was
// not ready, and which CUPS job a finished one became. The DOS calls
// themselves only return an error number; these say it in words.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace corv {

// Why the last open, write or close of a printer channel failed.
struct PrinterTrouble {
  enum class Kind : uint8_t {
    None,
    NotConnected,      // the port goes nowhere
    NoCupsLibrary,     // libcups is not installed
    NoScheduler,       // the CUPS scheduler does not answer
    NoSuchPrinter,     // no such destination (or no default one)
    Stopped,           // the printer is stopped; `detail` says why
    NotAccepting,      // not accepting jobs; `detail` says why
    JobRefused,        // the scheduler refused the job; `detail` is its message
    JobAborted,        // the job was aborted or stopped; `detail` as above
    CancelledOutside,  // the job was cancelled from outside (cancel, another program)
    NoFont,            // PDF pages: no monospace font to draw with
    NoDrawingLibrary,  // PDF pages: the drawing library is not installed
    UnsupportedOption, // a one-off option the printer does not offer; `detail` says which
  };
  Kind kind = Kind::None;
  std::string detail;

  // The trouble in a few words ("the printer is stopped: paper jam"), or
  // nothing for None.
  std::string Words() const;
};

// A job the scheduler accepted: its id and the destination's name; or,
// `cancelled`, one the user stopped, which was cancelled.
struct SentJob {
  int id = 0;
  std::string printer;
  bool cancelled = false;
};

// Where a CUPS channel leaves its reports; the DOS layer owns one.
struct PrinterReports {
  PrinterTrouble trouble;
  std::optional<SentJob> sent;
  // What the last open left out of a job: kept choices the printer no
  // longer offers ("office does not offer two-sided, long edge: left out").
  std::vector<std::string> notes;
};

}  // namespace corv
