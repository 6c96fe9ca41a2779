// Opening devices.
#include "platform/printing/device_open.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>

#include "platform/printing/cups_channel.h"
#include "platform/printing/device_channel.h"
#include "platform/dos/dos_errno.h"
#include "platform/dos/host_entry.h"
#include "platform/printing/file_channel.h"
#include "platform/printing/pdf_file_channel.h"
#include "platform/printing/printer_choices.h"

namespace corv {
namespace {

// A printer channel that is a path: a device node is written as a device,
// anything else as a file that every job is appended to.
DosResult<std::unique_ptr<Channel>> OpenPrinterPath(const std::string& path, OpenMode mode) {
  struct stat st {};
  // A path that does not exist yet fails stat and falls through to be created as a file below.
  // Only something that exists and is not a regular file is treated as a device.
  if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    if (S_ISDIR(st.st_mode)) {
      return Fail(DosError::AccessDenied);
    }
    return NodeChannel::Open(path, mode);
  }
  // After a failed stat the mode is still zero from the initialiser, so S_ISREG is false and a new
  // file skips this test.
  if (mode != OpenMode::Read && S_ISREG(st.st_mode) && WriteBitsDenied(st)) {
    return Fail(DosError::AccessDenied);  // write-protected, for root too
  }
  const int access = mode == OpenMode::Read ? O_RDONLY : mode == OpenMode::Write ? O_WRONLY : O_RDWR;
  // O_APPEND puts every write at the file's end, whoever else has written meanwhile. O_NONBLOCK
  // keeps the open from hanging if the path has become a fifo since the stat, and O_NOCTTY keeps a
  // terminal from becoming the controlling one. O_CREAT applies in read mode as well.
  UniqueFd fd(::open(path.c_str(), access | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0666));
  if (!fd) {
    const int error = errno;
    return Fail(error == EACCES || error == EPERM || error == EROFS ? DosError::AccessDenied
                                                                      : DosError::NotReady);
  }
  // The path may have changed between stat and open, so the descriptor itself is checked again.
  // Once it is known to be a regular file, the flags are set to O_APPEND alone, which takes
  // O_NONBLOCK off and keeps appending.
  if (::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode)) {
    return Fail(DosError::NotReady);
  }
  ::fcntl(fd.Get(), F_SETFL, O_APPEND);
  return std::unique_ptr<Channel>(
      std::make_unique<FileChannel>(std::move(fd), mode, FileChannel::Use::PrinterFile));
}

}  // namespace

DosResult<std::unique_ptr<Channel>> OpenPrinterChannel(const PrinterChannel& channel, OpenMode mode,
                                                       PrinterReports* reports,
                                                       const JobOptionSources& sources) {
  using Format = CupsChannel::Format;
  // A queue named "cups:" is sent to as kept for it (raw when nothing is
  // kept), one named "pdf:" as PDF pages; either with the kept options.
  const auto cups = [&](std::optional<std::string> queue, std::optional<Format> format) {
    // An empty queue asks for the default destination, and an empty format leaves the choice to
    // what is kept for the printer. The choices and one-off options are passed as pointers and may
    // be null.
    return CupsChannel::Open(CupsChannel::Request{std::move(queue), format, channel.options,
                                                  sources.choices, sources.oneOff},
                             reports);
  };
  // Trouble and notes left by an earlier open are cleared first, so what stands there afterwards
  // belongs to this one. The last sent job is not touched, so it can still be collected.
  if (reports != nullptr) {
    reports->trouble = {};
    reports->notes.clear();
  }
  switch (channel.kind) {
    case PrinterChannel::Kind::None:
      if (reports != nullptr) {
        reports->trouble.kind = PrinterTrouble::Kind::NotConnected;
      }
      return Fail(DosError::NotReady);
    case PrinterChannel::Kind::CupsDefault:
      return cups(std::nullopt, std::nullopt);
    case PrinterChannel::Kind::CupsQueue:
      return cups(channel.target, std::nullopt);
    case PrinterChannel::Kind::Path:
      return OpenPrinterPath(channel.target, mode);
    case PrinterChannel::Kind::PdfDefault:
      return cups(std::nullopt, Format::Pdf);
    case PrinterChannel::Kind::PdfQueue:
      return cups(channel.target, Format::Pdf);
    case PrinterChannel::Kind::PdfFile:
      return PdfFileChannel::Open(channel.target);
    case PrinterChannel::Kind::Descriptor:
      return DescriptorChannel::Open(std::stoi(channel.target));
  }
  // Reached only when the kind holds a value outside the enumeration.
  return Fail(DosError::NotReady);
}

bool PrinterTakesPdf(Device device, const std::array<PrinterChannel, 3>& printers,
                     const JobOptionSources& sources) {
  // This guard also protects the index below: another device would give a subscript outside the
  // three printers.
  if (device != Device::Printer1 && device != Device::Printer2 && device != Device::Printer3) {
    return false;
  }
  // The printer devices are taken to be numbered in a row, so Printer2 minus Printer1 gives index
  // 1.
  const PrinterChannel& channel =
      printers[static_cast<size_t>(device) - static_cast<size_t>(Device::Printer1)];
  switch (channel.kind) {
    case PrinterChannel::Kind::PdfDefault:
    case PrinterChannel::Kind::PdfQueue:
    case PrinterChannel::Kind::PdfFile:
      return true;
    case PrinterChannel::Kind::CupsDefault:
    case PrinterChannel::Kind::CupsQueue: {
      // Raw unless the choice kept for the queue says PDF: with none that
      // says so, the scheduler need not be asked which queue it is.
      const bool somePdf =
          sources.choices != nullptr &&
          std::any_of(sources.choices->printers.begin(), sources.choices->printers.end(),
                      [](const PrinterChoice& c) { return c.sendAs == SendAs::Pdf; });
      if (!somePdf) {
        return false;
      }
      // The channel's open only finds the queue; no job is made.
      const auto opened = OpenPrinterChannel(channel, OpenMode::Write, nullptr, sources);
      // A queue that cannot be opened counts as not taking PDF. The open was given no reports, so
      // this question leaves the trouble and notes of the last real open as they were. The channel
      // is dropped on return with nothing written to it.
      return opened && (*opened)->TakesPdf();
    }
    default:
      return false;
  }
}

DosResult<std::unique_ptr<Channel>> OpenDevice(Device device,
                                               const std::array<PrinterChannel, 3>& printers,
                                               OpenMode mode, PrinterReports* reports,
                                               const JobOptionSources& sources) {
  // The mode matters for ports and printer paths; NUL takes reads and writes whatever was asked.
  switch (device) {
    case Device::Printer1:
    case Device::Printer2:
    case Device::Printer3:
      return OpenPrinterChannel(printers[static_cast<size_t>(device) - static_cast<size_t>(Device::Printer1)],
                                mode, reports, sources);
    case Device::Com1:
    case Device::Com2:
    case Device::Com3:
    case Device::Com4: {
      // Host serial ports count from zero, so Com1 opens /dev/ttyS0 and Com3 opens /dev/ttyS2.
      const int port = static_cast<int>(device) - static_cast<int>(Device::Com1);
      return NodeChannel::Open("/dev/ttyS" + std::to_string(port), mode);
    }
    case Device::Null:
      return std::unique_ptr<Channel>(std::make_unique<NullChannel>());
  }
  return Fail(DosError::NotReady);
}

}  // namespace corv
