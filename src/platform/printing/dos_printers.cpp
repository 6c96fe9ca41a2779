// The DOS layer's printers: the CUPS service, the user's choices and the
// ports they connect, and what the printer channels last reported.
#include "platform/dos/dos.h"
#include "platform/dos/dos_impl.h"
#include "platform/printing/device_open.h"

namespace corv {

// Connects the Dos object's printer calls to the state held in impl_: the port table in its
// config, the kept choices, the one-off options and the reports. Choices reach a port only through
// UsePrinterChoices or ConnectPort, which copy a channel into the table that the other calls read.
// The printer service is made on first use and keeps a pointer to the wait check in impl_.
PrinterService& Dos::Printers() {
  if (!impl_->printerService) {
    impl_->printerService = std::make_unique<PrinterService>(&impl_->waitCheck);
  }
  return *impl_->printerService;
}

PrinterChoices& Dos::PrinterSetup() { return impl_->Choices(); }

void Dos::UsePrinterChoices() {
  for (int port = 0; port < PrinterChoices::kPorts; ++port) {
    if (!PortSetByEnvironment(port)) {
      // A port for which nothing is chosen keeps the channel it already has.
      if (auto channel = impl_->Choices().ChannelOfPort(port)) {
        impl_->config.printers[port] = std::move(*channel);
      }
    }
  }
}

void Dos::ConnectPort(int port) {
  if (port < 0 || port >= PrinterChoices::kPorts) {
    return;
  }
  // Unlike UsePrinterChoices, this replaces a port set by the environment too, and a port without
  // a choice falls back to a default PrinterChannel.
  impl_->config.printers[port] = impl_->Choices().ChannelOfPort(port).value_or(PrinterChannel{});
}

const PrinterChannel& Dos::PortChannel(int port) const { return impl_->config.printers.at(port); }

bool Dos::DeviceTakesPdf(std::string_view path) {
  const std::optional<Device> device = DeviceNamed(LastComponent(path));
  // The choices pointer may be null here; PrinterTakesPdf then counts a CUPS queue as raw.
  const JobOptionSources sources{impl_->printerChoices.get(), &impl_->oneOffOptions};
  return device && PrinterTakesPdf(*device, impl_->config.printers, sources);
}

bool Dos::PortSetByEnvironment(int port) const {
  return impl_->config.printerSetByEnvironment.at(port);
}

Paper Dos::PaperSize(Handle h) {
  const Channel* channel = impl_->ChannelOf(h);
  const std::optional<Paper> chosen = channel != nullptr ? channel->PaperChoice() : std::nullopt;
  return chosen.value_or(PaperSize());
}

std::optional<SheetMargins> Dos::PrinterMargins(Handle h, Paper paper) {
  Channel* channel = impl_->ChannelOf(h);
  return channel != nullptr ? channel->Margins(paper) : std::nullopt;
}

void Dos::NameJob(Handle h, std::string_view title) {
  if (Channel* channel = impl_->ChannelOf(h)) {
    channel->NameJob(title);
  }
}

void Dos::UseOneOffOptions(const OneOffOptions& options) { impl_->oneOffOptions = options; }

const PrinterTrouble& Dos::LastPrinterTrouble() const { return impl_->printerReports.trouble; }

const std::vector<std::string>& Dos::PrinterNotes() const { return impl_->printerReports.notes; }

std::optional<SentJob> Dos::TakeSentJob() {
  std::optional<SentJob> sent = std::move(impl_->printerReports.sent);
  // Moving from an optional leaves it engaged, so without the reset the next call would return an
  // emptied job again.
  impl_->printerReports.sent.reset();
  return sent;
}

}  // namespace corv
