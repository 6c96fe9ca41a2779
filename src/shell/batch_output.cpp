// The destination of a print from the command line.
#include "shell/batch_output.h"

#include <utility>

#include "platform/dos/output_target.h"
#include "print/job/printer_device.h"
#include "print/pdf/raw_or_pdf.h"

namespace corv {
namespace {

constexpr uint8_t kLpt1 = 0, kLpt2 = 1, kNamedDevice = 2;

bool SameLetters(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return UpperCase(static_cast<uint8_t>(x)) == UpperCase(static_cast<uint8_t>(y));
         });
}

bool IsChannelForm(std::string_view to) {
  return to == "none" || to == "cups" || to.starts_with("cups:") || to == "pdf:" || to.starts_with("pdf:") ||
         to.starts_with("pdffile:");
}

// Why a device or channel did not open, after "printer not ready": a
// printer channel's own report in the words the screen gives it, else
// what the open's error says of the device.
std::string NotReadyReason(DosError error, const std::optional<PrinterChannel>& channel,
                           const PrinterTrouble& trouble) {
  using Kind = PrinterChannel::Kind;
  if (channel && (channel->kind == Kind::PdfFile || channel->kind == Kind::Path)) {
    if (const auto target = CheckOutputTarget(channel->target); !target) {
      return HostErrorText(target.error());
    }
  }
  if (trouble.kind != PrinterTrouble::Kind::None) {
    return trouble.Words();
  }
  if (error == DosError::AccessDenied) {
    return "Permission denied";
  }
  if (!channel) {
    return error == DosError::FileNotFound ? "no such queue" : "not connected or not answering";
  }
  switch (channel->kind) {
    case Kind::None: return "not connected";
    case Kind::CupsQueue:
    case Kind::PdfQueue:
    case Kind::CupsDefault:
    case Kind::PdfDefault: return "the print service does not answer";
    case Kind::PdfFile: return "cannot be written";
    case Kind::Path:
    case Kind::Descriptor: return "cannot be written";
  }
  return "not ready";
}

}  // namespace

std::expected<BatchDestination, std::string> ChooseDestination(const BatchRequest& request,
                                                               const std::filesystem::path& workingDirectory,
                                                               int outputFd) {
  BatchDestination d;
  if (!request.to) {
    return d;  // the device the settings select
  }
  const std::string& to = *request.to;
  d.shown = to;
  const auto host = [&](std::string_view path) {
    const std::filesystem::path p(path);
    return (p.is_absolute() ? p : workingDirectory / p).lexically_normal();
  };
  if (SameLetters(to, "lpt3")) {
    return std::unexpected("--to takes lpt1 or lpt2, not " + to + " (./" + to + " for a file of that name)");
  }
  if (SameLetters(to, "lpt1") || SameLetters(to, "lpt2")) {
    d.deviceSelect = SameLetters(to, "lpt1") ? kLpt1 : kLpt2;
    return d;
  }
  d.deviceSelect = kLpt1;
  if (to == "-") {
    d.lpt1 = PrinterChannel{PrinterChannel::Kind::Descriptor, std::to_string(outputFd)};
    return d;
  }
  if (IsChannelForm(to)) {
    PrinterChannel channel = DosConfig::ParsePrinterChannel(to);
    if (channel.kind == PrinterChannel::Kind::PdfFile) {
      if (channel.target.empty()) {
        return std::unexpected("--to pdffile: needs a path");
      }
      channel.target = host(channel.target).string();
    }
    if (request.redirect) {
      return std::unexpected("--redirect writes a file, not " + to);
    }
    d.lpt1 = std::move(channel);
    return d;
  }
  // A device or FIFO named as a redirect's file is written to as the
  // device it is, never replaced.
  const auto target = CheckOutputTarget(host(to));
  if (request.redirect && !(target && target->kind == OutputTarget::Kind::Device)) {
    d.replaced = true;
    d.deviceSelect.reset();
    d.file = host(to);
    d.renderPdf = RendersPdf(to);
    return d;
  }
  // A path: a .pdf one gets the pages, replaced whole; any other is
  // appended to (a device node written as a device).
  d.lpt1 = RendersPdf(to) ? PrinterChannel{PrinterChannel::Kind::PdfFile, host(to).string()}
                          : PrinterChannel{PrinterChannel::Kind::Path, host(to).string()};
  return d;
}

std::expected<BatchOutput, std::string> BatchOutput::Open(Toolkit& tk, Dos& dos, PrintJobState& job,
                                                          const BatchDestination& destination,
                                                          const std::array<PrinterChannel, 3>& printers) {
  if (destination.replaced) {
    // The name as the shell gave it, never another entry of the same
    // letters, an 8.3 alias or a CP437 reading of its bytes.
    if (const auto target = CheckOutputTarget(destination.file); !target) {
      return std::unexpected(HostErrorText(target.error()));
    }
    auto replacement = dos.BeginHostReplacement(destination.file);
    if (!replacement) {
      return std::unexpected(replacement.error() == DosError::AccessDenied ? "Permission denied"
                                                                           : "No such file or directory");
    }
    return BatchOutput(dos, std::nullopt, std::move(*replacement));
  }
  SettingsRecord& s = tk.settings();
  if (destination.deviceSelect) {
    s.deviceSelect() = *destination.deviceSelect;
  }
  auto device = OpenOutputDevice(tk, dos, job);
  if (!device) {
    // The open's own error says why, where the job's open says only that
    // the printer is not ready.
    const auto again = dos.Open(CurrentDeviceName(s), OpenMode::Write);
    if (again) {
      (void)dos.Close(*again);
    }
    // Lpt1 and Lpt2 are printer channels 1 and 2; a typed name is none.
    std::optional<PrinterChannel> channel;
    if (s.deviceSelect() < 2 || s.deviceSelect() > kNamedDevice) {
      channel = printers[s.deviceSelect() == kLpt2 ? 1 : 0];
    }
    return std::unexpected("printer not ready: " +
                           NotReadyReason(again ? DosError::NotReady : again.error(), channel,
                                          dos.LastPrinterTrouble()));
  }
  return BatchOutput(dos, std::move(*device), std::nullopt);
}

BatchOutput::~BatchOutput() { GiveUp(); }

Handle BatchOutput::handle() const { return replacement_ ? replacement_->handle : device_->handle(); }

DosResult<void> BatchOutput::Finish(bool keepEarlier) {
  if (replacement_) {
    const Dos::Replacement r = *std::exchange(replacement_, std::nullopt);
    if (keepEarlier) {
      dos_->AbandonReplacement(r);
      return {};
    }
    return dos_->CommitReplacement(r);
  }
  if (device_) {
    auto closed = device_->Close();
    device_.reset();
    return closed;
  }
  return {};
}

void BatchOutput::GiveUp() {
  if (replacement_) {
    dos_->AbandonReplacement(*std::exchange(replacement_, std::nullopt));
  }
  if (device_) {
    device_->Abandon();
    device_.reset();
  }
}

}  // namespace corv
