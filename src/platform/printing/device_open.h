// The channel behind a device name: the printer channels, the serial ports
// and NUL.
#pragma once

#include <array>
#include <memory>

#include "platform/printing/channel.h"
#include "platform/dos/devices.h"

namespace corv {

struct PrinterChoices;
struct OneOffOptions;

// Where a job to CUPS takes its options from besides its channel: the
// choices kept for each printer and the run's one-off options.
struct JobOptionSources {
  const PrinterChoices* choices = nullptr;
  const OneOffOptions* oneOff = nullptr;
};

// An unconnected printer channel is a printer that is not ready. A printer
// channel's failures and accepted jobs are told in `reports`.
DosResult<std::unique_ptr<Channel>> OpenDevice(Device device,
                                               const std::array<PrinterChannel, 3>& printers,
                                               OpenMode mode, PrinterReports* reports = nullptr,
                                               const JobOptionSources& sources = {});

// Whether a job on `device` would go to a channel that takes PDF (the
// job's pages drawn), found without starting a job: the PDF channels do; a
// CUPS queue does when the choice kept for it says so, the queue looked up
// as a job's open looks it up (only when some kept choice says PDF);
// every other device takes the printer's bytes.
bool PrinterTakesPdf(Device device, const std::array<PrinterChannel, 3>& printers,
                     const JobOptionSources& sources = {});

DosResult<std::unique_ptr<Channel>> OpenPrinterChannel(const PrinterChannel& channel, OpenMode mode,
                                                       PrinterReports* reports = nullptr,
                                                       const JobOptionSources& sources = {});

}  // namespace corv
