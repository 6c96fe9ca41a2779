// What DosConfig::FromEnvironment reads, as plain values, so that the rules
// that turn them into a configuration can be tried without touching the
// process's environment.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/dos/dos.h"

namespace corv {

struct ConfigSources {
  std::optional<std::string> corvDrives;              // CORVDRIVES
  std::string home;                                   // HOME, or the password entry's home
  std::array<std::optional<std::string>, 3> corvLpt;  // CORVLPT1..3
  std::optional<std::string> corvData;                // CORVDATA
  std::optional<std::string> xdgConfigHome;           // XDG_CONFIG_HOME
  std::optional<std::string> xdgDataHome;             // XDG_DATA_HOME
  std::optional<std::string> corvPaper;               // CORVPAPER
  std::optional<Paper> localePaper;                   // of LC_ALL, LC_PAPER or LANG
  std::optional<std::string> paperLocale;             // or that locale's name, asked later
  std::optional<std::string> corvEncoding;            // CORVENCODING
  std::filesystem::path workingDirectory;
  bool trash = true;  // whether the run has a trash can (a print from the command line has none)
};

// The configuration those values give. Creates the configuration directory
// when it does not exist yet.
DosConfig ConfigFrom(const ConfigSources& sources);

// Maps `dir` as a drive of its own when no mapped drive holds it: the lowest
// free letter from C: up. The trash can and the configuration path need a
// drive.
void MapDriveFor(std::vector<DriveMapping>& drives, const std::filesystem::path& dir);

}  // namespace corv
