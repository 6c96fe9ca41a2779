// The layer's configuration from the process's environment: the only code
// of the program that reads it.
#include <langinfo.h>
#include <locale.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cctype>
#include <cstdlib>
#include <memory>
#include <system_error>

#include "platform/dos/dos.h"
#include "platform/dos/dos_config_sources.h"
#include "platform/dos/drive_map.h"

namespace corv {
namespace fs = std::filesystem;
namespace {

// Turns environment variables, the user's home directory and the locale's name into a DosConfig.
// FromEnvironment gathers the raw values into a ConfigSources, and ConfigFrom parses them, fills
// in defaults and makes the host directories canonical. The order there matters: the drive roots
// are settled before the configuration and trash directories are looked up among them, since a
// directory that no drive holds gets one appended. Nothing is reported to the caller: malformed
// drive items are dropped, and unknown paper or encoding names fall through to a default.
constexpr unsigned kLetterWidthMm = 216;
// The territories whose locales print on Letter paper.
constexpr std::string_view kLetterTerritories[] = {"US", "CA", "MX", "PR", "PH", "CL", "CO",
                                                   "VE", "CR", "GT", "SV", "NI", "PA", "DO"};

// Keeps unset (nullopt) apart from set but empty. The callers rely on it: an empty CORVLPT1
// disconnects LPT1, while an unset one leaves it at the CUPS default.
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

// A path as the drive map compares it: absolute, with links resolved where
// it exists (an existing path in one call to the host's realpath).
fs::path Canonical(const fs::path& p) {
  std::error_code ec;
  const fs::path absolute = fs::absolute(p, ec);
  if (!ec) {
    // Given a null buffer, realpath allocates the result with malloc, so it has to be released
    // with free.
    const std::unique_ptr<char, decltype(&std::free)> real(::realpath(absolute.c_str(), nullptr), &std::free);
    if (real) {
      return fs::path(real.get());
    }
  }
  // Reached when the path does not exist yet: the leading part that exists is resolved and the
  // rest is appended as it stands. If that fails too, the path is only tidied as text.
  fs::path c = fs::weakly_canonical(absolute, ec);
  return ec ? fs::absolute(p, ec).lexically_normal() : c;
}

// An XDG base directory: the variable when it holds an absolute path (a
// relative one is not valid and is ignored), else the default under HOME.
fs::path BaseDirectory(const std::optional<std::string>& variable, const std::string& home,
                       const char* fallback) {
  if (variable && !variable->empty() && variable->front() == '/') {
    return fs::path(*variable);
  }
  // The fallback must be relative, because joining an absolute path would discard `home`.
  return fs::path(home) / fallback;
}

// One settings home for every build, installed or run from its build tree.
fs::path ConfigDirectory(const ConfigSources& s) {
  // CORVDATA is the directory itself, with no subdirectory appended. It may be relative;
  // ConfigFrom makes it absolute afterwards.
  if (s.corvData && !s.corvData->empty()) {
    return fs::path(*s.corvData);
  }
  return BaseDirectory(s.xdgConfigHome, s.home, ".config") / "corvantis";
}

}  // namespace

std::vector<DriveMapping> DosConfig::ParseDriveMap(std::string_view value) {
  std::vector<DriveMapping> drives;
  while (!value.empty()) {
    const size_t end = value.find(';');
    std::string_view item = value.substr(0, end);
    // Without a further ';' the rest becomes empty and ends the loop. A ';' always separates, so a
    // path cannot contain one.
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
    // Erasing before appending makes the last item win and keeps letters unique: "c:=/a;C:=/b"
    // gives a single C: at /b.
    std::erase_if(drives, [letter](const DriveMapping& d) { return d.letter == letter; });
    drives.push_back(DriveMapping{letter, fs::path(item.substr(3))});
  }
  return drives;
}

// Matching is case-sensitive, and whatever no test recognises becomes a host path, so "CUPS" names
// a file. The bare forms are tested before the prefixes, so "cups:" means the default destination
// and not a queue with an empty name.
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
  if (value == "pdf" || value == "pdf:") {
    return PrinterChannel{PrinterChannel::Kind::PdfDefault, {}};
  }
  if (value.starts_with("pdf:")) {
    return PrinterChannel{PrinterChannel::Kind::PdfQueue, std::string(value.substr(4))};
  }
  if (value.starts_with("pdffile:")) {
    if (value.size() == 8) {
      return {};  // no path: not connected
    }
    return PrinterChannel{PrinterChannel::Kind::PdfFile, std::string(value.substr(8))};
  }
  return PrinterChannel{PrinterChannel::Kind::Path, std::string(value)};
}

std::optional<Paper> DosConfig::ParsePaper(std::string_view value) {
  std::string lower;
  for (char c : value) {
    // Only ASCII letters are folded, so the result does not depend on the process's locale.
    lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  }
  if (lower == "a4") {
    return Paper::A4;
  }
  if (lower == "letter") {
    return Paper::Letter;
  }
  return std::nullopt;
}

std::optional<Paper> DosConfig::PaperOfLocale(std::string_view localeName) {
  if (localeName.empty()) {
    return std::nullopt;
  }
  // newlocale needs a terminated string, which a string_view does not promise.
  const std::string name(localeName);
  if (locale_t locale = ::newlocale(LC_PAPER_MASK, name.c_str(), nullptr); locale != nullptr) {
    // The paper width in millimetres, handed back in the pointer itself.
    const auto width =
        static_cast<unsigned>(reinterpret_cast<uintptr_t>(::nl_langinfo_l(_NL_PAPER_WIDTH, locale)));
    ::freelocale(locale);
    // Only the width is compared; every other width, not just that of A4, counts as A4.
    return width == kLetterWidthMm ? Paper::Letter : Paper::A4;
  }
  // Not installed: the territory between "_" and "." or "@" tells.
  const size_t underscore = localeName.find('_');
  if (underscore == std::string_view::npos) {
    return Paper::A4;
  }
  std::string_view territory = localeName.substr(underscore + 1);
  // "es_MX.UTF-8" leaves "MX" here. With neither "." nor "@" the whole remainder is the territory.
  territory = territory.substr(0, territory.find_first_of(".@"));
  for (std::string_view letter : kLetterTerritories) {
    if (territory == letter) {
      return Paper::Letter;
    }
  }
  return Paper::A4;
}

EncodingChoice DosConfig::ParseEncodingChoice(std::string_view value) {
  std::string lower(value);
  // The lambda takes unsigned char because std::tolower is undefined for negative values, which
  // bytes above 127 can be as plain char.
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

bool DosConfig::DriveHolds(const fs::path& dir) const {
  return DriveMap(drives).Locate(dir).has_value();
}

void MapDriveFor(std::vector<DriveMapping>& drives, const fs::path& dir) {
  if (DriveMap(drives).Locate(dir)) {
    return;
  }
  // A: and B: are never handed out. When C: to Z: are all taken the list stays as it is, and `dir`
  // has no drive.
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
  // Also covers a CORVDRIVES that is set but has no valid item, so there is at least one drive
  // from here on.
  if (config.drives.empty()) {
    config.drives = {DriveMapping{'C', fs::path(s.home)}, DriveMapping{'D', fs::path("/")}};
  }
  for (auto& d : config.drives) {
    d.root = Canonical(d.root);
  }
  for (size_t i = 0; i < config.printers.size(); ++i) {
    if (s.corvLpt[i]) {
      config.printers[i] = DosConfig::ParsePrinterChannel(*s.corvLpt[i]);
      // Set even when the value is empty or "none", so that a port disconnected by the environment
      // also wins over the printer choices file.
      config.printerSetByEnvironment[i] = true;
    } else if (i == 0) {
      config.printers[i] = PrinterChannel{PrinterChannel::Kind::CupsDefault, {}};
    }
  }
  // An unrecognised CORVPAPER counts as unset and falls through to the locale. When only the
  // locale's name is known it is stored unasked, and `paper` keeps its A4 default.
  if (auto paper = s.corvPaper ? DosConfig::ParsePaper(*s.corvPaper) : std::nullopt) {
    config.paper = *paper;
  } else if (s.localePaper) {
    config.paper = *s.localePaper;
  } else {
    config.paperLocale = s.paperLocale;
  }
  if (s.corvEncoding) {
    config.textEncoding = DosConfig::ParseEncodingChoice(*s.corvEncoding);
  }
  config.workingDirectory = Canonical(s.workingDirectory.empty() ? fs::path("/") : s.workingDirectory);
  config.configDirectory = ConfigDirectory(s);
  std::error_code ec;
  // Created before the path is made canonical, so that realpath can resolve it. A failure is
  // ignored, and Canonical then copes with a missing directory.
  fs::create_directories(config.configDirectory, ec);
  config.configDirectory = Canonical(config.configDirectory);
  MapDriveFor(config.drives, config.configDirectory);
  // The desktop's trash; made when something is first put into it.
  if (s.trash) {
    config.trashDirectory = Canonical(BaseDirectory(s.xdgDataHome, s.home, ".local/share") / "Trash");
    // Runs after the configuration directory was mapped, so a drive added for that one is taken
    // into account, both as a possible home for the trash and as a used letter.
    MapDriveFor(config.drives, config.trashDirectory);
  }
  return config;
}

DosConfig DosConfig::FromEnvironment(const fs::path& startDirectory, bool trash) {
  ConfigSources s;
  s.trash = trash;
  s.corvDrives = EnvValue("CORVDRIVES");
  s.home = HomeDirectory();
  s.corvLpt = {EnvValue("CORVLPT1"), EnvValue("CORVLPT2"), EnvValue("CORVLPT3")};
  s.corvData = EnvValue("CORVDATA");
  s.xdgConfigHome = EnvValue("XDG_CONFIG_HOME");
  s.xdgDataHome = EnvValue("XDG_DATA_HOME");
  s.corvPaper = EnvValue("CORVPAPER");
  // The locale's paper as the C library ranks the variables.
  for (const char* name : {"LC_ALL", "LC_PAPER", "LANG"}) {
    // An empty variable counts as unset, and the next one in the list is tried.
    if (auto value = EnvValue(name); value && !value->empty()) {
      s.paperLocale = *value;
      break;
    }
  }
  s.corvEncoding = EnvValue("CORVENCODING");
  std::error_code ec;
  // If the current directory cannot be determined, the path stays empty and ConfigFrom puts "/" in
  // its place.
  s.workingDirectory = startDirectory.empty() ? fs::current_path(ec) : startDirectory;
  return ConfigFrom(s);
}

}  // namespace corv
