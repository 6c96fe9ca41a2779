// Reading and writing the configuration file.
#include "shell/config_file.h"

#include <span>

#include "platform/printing/printer_choices.h"

namespace corv {

std::string_view ConfigFileName(bool colourScreen) {
  return colourScreen ? "corv6.cfg" : "corv6m.cfg";
}

std::string BuildConfigPath(std::string_view dosDir, bool colourScreen) {
  std::string path(dosDir);
  if (path.empty() || path.back() != '\\') {
    path += '\\';
  }
  path += ConfigFileName(colourScreen);
  return path;
}

bool LoadSettings(Dos& dos, std::string_view configPath, SettingsRecord& record) {
  const auto handle = dos.Open(configPath, OpenMode::Read);
  if (!handle) {
    return false;
  }
  // Read whole into the record: no length or content check. A short file
  // replaces only its first bytes; a longer one gives its first 368.
  auto& bytes = record.Bytes();
  size_t got = 0;
  while (got < bytes.size()) {
    const auto n = dos.Read(*handle, std::span<uint8_t>(bytes).subspan(got));
    if (!n || *n == 0) {
      break;
    }
    got += *n;
  }
  record.runCount() = static_cast<uint16_t>(record.runCount() + 1);
  (void)dos.Close(*handle);
  return true;
}

namespace {

// Replaces the file's whole content in one step.
bool ReplaceContent(Dos& dos, std::string_view path, std::span<const uint8_t> bytes) {
  const auto pending = dos.BeginReplacement(path);
  if (!pending) {
    return false;
  }
  const auto written = dos.Write(pending->handle, bytes);
  // A short write (a full disk) must not replace a good file with a
  // truncated one: the old file stays and the failure is reported.
  if (!written || *written != bytes.size()) {
    dos.AbandonReplacement(*pending);
    return false;
  }
  return dos.CommitReplacement(*pending).has_value();
}

// Far more than any choices file holds. A larger file is not read at all
// (a note says so) and never written back.
constexpr size_t kChoicesLimit = 1024 * 1024;

}  // namespace

bool SaveSettings(Dos& dos, std::string_view configPath, const SettingsRecord& record) {
  return ReplaceContent(dos, configPath, record.Bytes());
}

std::string PrinterChoicesPathOf(std::string_view configPath) {
  const size_t slash = configPath.rfind('\\');
  return std::string(configPath.substr(0, slash == std::string_view::npos ? 0 : slash + 1)) +
         std::string(kPrinterChoicesFile);
}

void LoadPrinterChoices(Dos& dos, std::string_view path) {
  const auto handle = dos.Open(path, OpenMode::Read);
  if (!handle) {
    return;
  }
  std::string text(kChoicesLimit + 1, '\0');
  size_t got = 0;
  while (got < text.size()) {
    const auto n = dos.Read(*handle, std::span<uint8_t>(reinterpret_cast<uint8_t*>(text.data()) + got,
                                                        text.size() - got));
    if (!n || *n == 0) {
      break;
    }
    got += *n;
  }
  (void)dos.Close(*handle);
  if (got > kChoicesLimit) {
    PrinterChoices none;
    none.readWhole = false;
    none.unreadLines.push_back("1 on: the file is larger than " + std::to_string(kChoicesLimit >> 20) +
                               " MiB, so none of it was read");
    dos.PrinterSetup() = std::move(none);
    return;
  }
  text.resize(got);
  dos.PrinterSetup() = PrinterChoices::Parse(text);
  dos.UsePrinterChoices();
}

bool SavePrinterChoices(Dos& dos, std::string_view path) {
  PrinterChoices& choices = dos.PrinterSetup();
  if (!choices.changed) {
    return true;
  }
  if (!choices.readWhole) {
    return false;
  }
  const std::string text = choices.Text();
  if (!ReplaceContent(dos, path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()))) {
    return false;
  }
  choices.changed = false;
  return true;
}

}  // namespace corv
