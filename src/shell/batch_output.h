// Where a print from the command line writes (--to), and how the output
// ends: finished when the job went well, given up otherwise, so nothing is
// left half written (a print job cancelled, a replaced file as it was,
// what was appended to a file cut off again).
#pragma once

#include <array>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "platform/dos/dos.h"
#include "platform/dos/dos_file.h"
#include "print/engine/job_state.h"
#include "screen/toolkit.h"
#include "shell/batch_request.h"

namespace corv {

struct BatchDestination {
  std::string shown;  // in messages: "lpt1", "cups:Laser", the path, "-"
  // A device or printer channel, opened as Print opens the output device
  // (a named file appended to); or a file replaced whole by the job's
  // output (a redirect, a .pdf one rendered), as Redirect makes it.
  bool replaced = false;
  std::optional<PrinterChannel> lpt1;   // the channel LPT1 is for this run
  std::optional<uint8_t> deviceSelect;  // the device chosen for this run
  std::filesystem::path file;           // the file replaced
  bool renderPdf = false;
};

// Reads --to (and --redirect) before the DOS layer is made: which channel
// LPT1 gets, or which file is replaced. `outputFd` is what "-" writes.
// The text of a usage error for a destination that cannot be one.
std::expected<BatchDestination, std::string> ChooseDestination(const BatchRequest& request,
                                                               const std::filesystem::path& workingDirectory,
                                                               int outputFd);

class BatchOutput {
 public:
  // Opens the destination, with the settings the run prints with and the
  // printer channels of the run. The reason ("printer not ready: ...")
  // when it cannot be opened.
  static std::expected<BatchOutput, std::string> Open(Toolkit& tk, Dos& dos, PrintJobState& job,
                                                      const BatchDestination& destination,
                                                      const std::array<PrinterChannel, 3>& printers);
  BatchOutput(BatchOutput&& other) noexcept
      : dos_(other.dos_),
        device_(std::exchange(other.device_, std::nullopt)),
        replacement_(std::exchange(other.replacement_, std::nullopt)) {}
  BatchOutput& operator=(BatchOutput&&) = delete;
  ~BatchOutput();  // an output neither finished nor given up is given up

  Handle handle() const;
  // The job went well: a replaced file takes the output (unless `keepEarlier`:
  // a PDF without a whole document), a device is closed (a CUPS job handed over).
  DosResult<void> Finish(bool keepEarlier);
  void GiveUp();

 private:
  BatchOutput(Dos& dos, std::optional<DosFile> device, std::optional<Dos::Replacement> replacement)
      : dos_(&dos), device_(std::move(device)), replacement_(std::move(replacement)) {}

  Dos* dos_;
  std::optional<DosFile> device_;
  std::optional<Dos::Replacement> replacement_;
};

}  // namespace corv
