// Reading and writing the configuration file.
#include "shell/config_file.h"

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

bool SaveSettings(Dos& dos, std::string_view configPath, const SettingsRecord& record) {
  const auto pending = dos.BeginReplacement(configPath);
  if (!pending) {
    return false;
  }
  const auto& bytes = record.Bytes();
  const auto written = dos.Write(pending->handle, bytes);
  // A short write (a full disk) must not replace a good file with a
  // truncated one: the old file stays and the failure is reported.
  if (!written || *written != bytes.size()) {
    dos.AbandonReplacement(*pending);
    return false;
  }
  return dos.CommitReplacement(*pending).has_value();
}

}  // namespace corv
