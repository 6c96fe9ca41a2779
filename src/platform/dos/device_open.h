// The channel behind a device name: the printer channels, the serial ports
// and NUL.
#pragma once

#include <array>
#include <memory>

#include "platform/dos/channel.h"
#include "platform/dos/devices.h"

namespace corv {

// An unconnected printer channel is a printer that is not ready.
DosResult<std::unique_ptr<Channel>> OpenDevice(Device device,
                                               const std::array<PrinterChannel, 3>& printers,
                                               OpenMode mode);

DosResult<std::unique_ptr<Channel>> OpenPrinterChannel(const PrinterChannel& channel, OpenMode mode);

}  // namespace corv
