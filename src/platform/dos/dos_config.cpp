// The layer's configuration from the process's environment: the only code
// of the program that reads it.
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <system_error>

#include "platform/dos/dos.h"
#include "platform/dos/dos_config_sources.h"
#include "platform/dos/drive_map.h"

namespace corv {
namespace fs = std::filesystem;
namespace {

std::optional<std::string> EnvValue(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::nullopt : std::optional<std::string>(value);
}

std::string HomeDirectory() {
  if (auto home = EnvValue("HOME"); home && !home->empty()) {
    return *home;
  }
  if (const passwd* pw = ::getpwuid(::getuid()); pw != nullptr && pw->pw_dir != nullptr) {
    return pw->pw_dir;
  }
  return "/";
}

fs::path ExecutableDirectory() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path{} : exe.parent_path();
}

// A path as the drive map compares it: absolute, with links resolved where
// it exists.
fs::path Canonical(const fs::path& p) {
  std::error_code ec;
  fs::path c = fs::weakly_canonical(fs::absolute(p, ec), ec);
  return ec ? fs::absolute(p, ec).lexically_normal() : c;
}

fs::path ConfigDirectory(const ConfigSources& s) {
  if (s.corvData && !s.corvData->empty()) {
    return fs::path(*s.corvData);
  }
  if (!s.executableDirectory.empty() && ::access(s.executableDirectory.c_str(), W_OK) == 0) {
    return s.executableDirectory;
  }
  const fs::path base = s.xdgConfigHome && !s.xdgConfigHome->empty() ? fs::path(*s.xdgConfigHome)
                                                                       : fs::path(s.home) / ".config";
  return base / "corvantis";
}

}  // namespace

std::vector<DriveMapping> DosConfig::ParseDriveMap(std::string_view value) {
  std::vector<DriveMapping> drives;
  while (!value.empty()) {
    const size_t end = value.find(';');
    std::string_view item = value.substr(0, end);
    value = end == std::string_view::npos ? std::string_view{} : value.substr(end + 1);
    // "C:=/home/ann"; items that are not of that form are left out.
    if (item.size() < 4 || item[1] != ':' || item[2] != '=' || item[3] != '/') {
      continue;
    }
    char letter = item[0];
    if (letter >= 'a' && letter <= 'z') {
      letter = static_cast<char>(letter - 'a' + 'A');
    }
    if (letter < 'A' || letter > 'Z') {
      continue;
    }
    std::erase_if(drives, [letter](const DriveMapping& d) { return d.letter == letter; });
    drives.push_back(DriveMapping{letter, fs::path(item.substr(3))});
  }
  return drives;
}

PrinterChannel DosConfig::ParsePrinterChannel(std::string_view value) {
  if (value.empty() || value == "none") {
    return {};
  }
  if (value == "cups" || value == "cups:") {
    return PrinterChannel{PrinterChannel::Kind::CupsDefault, {}};
  }
  if (value.starts_with("cups:")) {
    return PrinterChannel{PrinterChannel::Kind::CupsQueue, std::string(value.substr(5))};
  }
  return PrinterChannel{PrinterChannel::Kind::Path, std::string(value)};
}

EncodingChoice DosConfig::ParseEncodingChoice(std::string_view value) {
  std::string lower(value);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (lower == "utf-8" || lower == "utf8") {
    return EncodingChoice::Utf8;
  }
  if (lower == "cp437") {
    return EncodingChoice::Cp437;
  }
  return EncodingChoice::Auto;
}

void MapDriveFor(std::vector<DriveMapping>& drives, const fs::path& dir) {
  if (DriveMap(drives).Locate(dir)) {
    return;
  }
  for (char letter = 'C'; letter <= 'Z'; ++letter) {
    const bool used = std::any_of(drives.begin(), drives.end(),
                                  [letter](const DriveMapping& d) { return d.letter == letter; });
    if (!used) {
      drives.push_back(DriveMapping{letter, dir});
      return;
    }
  }
}

DosConfig ConfigFrom(const ConfigSources& s) {
  DosConfig config;
  if (s.corvDrives) {
    config.drives = DosConfig::ParseDriveMap(*s.corvDrives);
  }
  if (config.drives.empty()) {
    config.drives = {DriveMapping{'C', fs::path(s.home)}, DriveMapping{'Z', fs::path("/")}};
  }
  for (auto& d : config.drives) {
    d.root = Canonical(d.root);
  }
  for (size_t i = 0; i < config.printers.size(); ++i) {
    if (s.corvLpt[i]) {
      config.printers[i] = DosConfig::ParsePrinterChannel(*s.corvLpt[i]);
    } else if (i == 0) {
      config.printers[i] = PrinterChannel{PrinterChannel::Kind::CupsDefault, {}};
    }
  }
  if (s.corvEncoding) {
    config.textEncoding = DosConfig::ParseEncodingChoice(*s.corvEncoding);
  }
  config.workingDirectory = Canonical(s.workingDirectory.empty() ? fs::path("/") : s.workingDirectory);
  config.configDirectory = ConfigDirectory(s);
  std::error_code ec;
  fs::create_directories(config.configDirectory, ec);
  config.configDirectory = Canonical(config.configDirectory);
  MapDriveFor(config.drives, config.configDirectory);
  return config;
}

DosConfig DosConfig::FromEnvironment(const fs::path& startDirectory) {
  ConfigSources s;
  s.corvDrives = EnvValue("CORVDRIVES");
  s.home = HomeDirectory();
  s.corvLpt = {EnvValue("CORVLPT1"), EnvValue("CORVLPT2"), EnvValue("CORVLPT3")};
  s.corvData = EnvValue("CORVDATA");
  s.xdgConfigHome = EnvValue("XDG_CONFIG_HOME");
  s.corvEncoding = EnvValue("CORVENCODING");
  s.executableDirectory = ExecutableDirectory();
  std::error_code ec;
  s.workingDirectory = startDirectory.empty() ? fs::current_path(ec) : startDirectory;
  return ConfigFrom(s);
}

}  // namespace corv
