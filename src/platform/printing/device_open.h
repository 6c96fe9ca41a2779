// The channel behind a device name: the printer channels, the serial ports
// and NUL.
#pragma once

#include <array>
#include <memory>

#include "platform/printing/channel.h"
#include "platform/dos/devices.h"

namespace corv {

// An unconnected printer channel is a printer that is not ready. A printer
// channel's failures and accepted jobs are told in `reports`.
DosResult<std::unique_ptr<Channel>> OpenDevice(Device device,
                                               const std::array<PrinterChannel, 3>& printers,
                                               OpenMode mode, PrinterReports* reports = nullptr);

DosResult<std::unique_ptr<Channel>> OpenPrinterChannel(const PrinterChannel& channel, OpenMode mode,
                                                       PrinterReports* reports = nullptr);

}  // namespace corv
