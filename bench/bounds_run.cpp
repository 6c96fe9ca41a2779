// The resource bounds, one scripted run of the whole program on the
// headless host per call, for bench/resource-bounds.sh, which runs each in
// a process of its own and reads its peak memory:
//
//   bounds_run print DIR GIB     a sparse file of GIB GiB printed to NUL
//   bounds_run view DIR GIB      a sparse file of GIB GiB viewed to its end
//   bounds_run list DIR COUNT    a directory of COUNT files listed to its end
//   bounds_run names DIR         files with names of 255 bytes, listed and printed
//   bounds_run deep DIR          a directory path past 65 characters, shown and entered
//
// DIR is drive C: (made afresh); the settings file lives in DIR/cfg. Each
// prints one line: "ok ..." with its figures, or "FAIL ...".
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "platform/pc/headless_host.h"
#include "platform/pc/screen_text.h"
#include "shell/program.h"
#include "record/settings_record.h"

namespace {

namespace fs = std::filesystem;
using namespace corv;

struct Run {
  explicit Run(const fs::path& dir) : root(dir / "c"), cfg(dir / "cfg") {
    fs::remove_all(dir);
    fs::create_directories(root);
    fs::create_directories(cfg);
    settings.titlePause() = 0;
  }
  void WriteSettings() {
    std::ofstream(cfg / "corv6.cfg", std::ios::binary)
        .write(reinterpret_cast<const char*>(settings.Bytes().data()),
               static_cast<std::streamsize>(settings.Bytes().size()));
  }
  void PrintToDevice(std::string_view name) {
    settings.deviceSelect() = 2;
    auto field = settings.deviceName();
    std::fill(field.begin(), field.end(), uint8_t{0});
    std::copy(name.begin(), name.end(), field.begin());
    settings.deviceNameLen() = static_cast<uint8_t>(name.size());
  }
  // Runs the program over the script; returns the seconds it took.
  double Go(const fs::path& start) {
    WriteSettings();
    DosConfig dos;
    dos.drives = {DriveMapping{'C', root}, DriveMapping{'D', cfg}};
    dos.workingDirectory = start;
    dos.configDirectory = cfg;
    const auto t0 = std::chrono::steady_clock::now();
    Program program(host, dos);
    program.Run();
    ended = program.ShutdownDone();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }

  fs::path root, cfg;
  SettingsRecord settings;
  HeadlessHost host;
  bool ended = false;
};

double PeakMiB() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_maxrss) / 1024.0;
}

std::string Row(const TextScreen& s, int row) { return ScreenText(s, row, 0, kScreenCols); }

int PrintSparse(const fs::path& dir, double gib) {
  Run r(dir);
  const auto size = static_cast<uintmax_t>(gib * 1024 * 1024 * 1024);
  { std::ofstream(r.root / "BIG.TXT"); }
  fs::resize_file(r.root / "BIG.TXT", size);
  r.PrintToDevice("NUL");
  TextScreen after;
  // Print the file under the bar, confirm, then quit.
  r.host.Press("p").Press("p").Press("Enter").Capture(after).Press("Esc").Press("y");
  const double seconds = r.Go(r.root);
  std::printf("%s print %.3g GiB to NUL: %.2f s, peak %.1f MiB\n", r.ended ? "ok" : "FAIL", gib,
              seconds, PeakMiB());
  return r.ended ? 0 : 1;
}

int ViewSparse(const fs::path& dir, double gib) {
  Run r(dir);
  const auto size = static_cast<uintmax_t>(gib * 1024 * 1024 * 1024);
  { std::ofstream(r.root / "BIG.TXT"); }
  fs::resize_file(r.root / "BIG.TXT", size);
  TextScreen atEnd;
  // View the file under the bar, End, then leave and quit.
  r.host.Press("V").Press("v").Press("End").Capture(atEnd).Press("Esc").Press("Esc").Press("y");
  const double seconds = r.Go(r.root);
  bool viewing = false;
  for (int row = 0; row < kScreenRows; ++row) {
    viewing = viewing || Row(atEnd, row).find("BIG.TXT") != std::string::npos;
  }
  const bool ok = r.ended && viewing;
  std::printf("%s view %.3g GiB to its end: %.2f s, peak %.1f MiB\n", ok ? "ok" : "FAIL", gib,
              seconds, PeakMiB());
  for (int row = 0; row < kScreenRows && std::getenv("BOUNDS_SHOW"); ++row) {
    std::printf("  %s\n", Row(atEnd, row).c_str());
  }
  return ok ? 0 : 1;
}

int List(const fs::path& dir, int count) {
  Run r(dir);
  for (int i = 0; i < count; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "F%07d.DAT", i);
    std::ofstream(r.root / name);
  }
  // The list holds the first 65,535 entries (with a message saying so).
  const int listed = std::min(count, 65535);
  TextScreen atEnd;
  // Page by page to the last page (a page holds 6 columns of 18; one more
  // would wrap to the first), then End.
  for (int page = 0; page < (listed - 1) / 108; ++page) {
    r.host.Press("PageDown");
  }
  r.host.Press("End").Capture(atEnd).Press("Esc").Press("y");
  const double seconds = r.Go(r.root);
  char last[32];
  std::snprintf(last, sizeof last, "F%07d.DAT", listed - 1);
  bool shown = false;
  for (int row = 5; row < 23; ++row) {
    shown = shown || Row(atEnd, row).find(last) != std::string::npos;
  }
  const bool ok = r.ended && shown;
  for (int row = 0; row < kScreenRows && std::getenv("BOUNDS_SHOW"); ++row) {
    std::printf("  %s\n", Row(atEnd, row).c_str());
  }
  std::printf("%s %d entries, %d listed, paged to the last: %.2f s, peak %.1f MiB\n",
              ok ? "ok" : "FAIL", count, listed, seconds, PeakMiB());
  return ok ? 0 : 1;
}

int LongNames(const fs::path& dir) {
  Run r(dir);
  const std::string a = std::string(251, 'a') + ".txt", b = std::string(251, 'a') + ".TXT";
  std::ofstream(r.root / a) << "first\n";
  std::ofstream(r.root / b) << "second\n";
  std::ofstream(r.root / (std::string(255, 'z'))) << "third\n";
  r.PrintToDevice("D:\\OUT.PRN");
  TextScreen list;
  // The list, then the first entry printed to a file.
  r.host.Capture(list).Press("p").Press("p").Press("Enter").Press("Esc").Press("y");
  r.Go(r.root);
  int aliases = 0;
  for (int row = 5; row < 23; ++row) {
    aliases += Row(list, row).find("~") != std::string::npos ? 1 : 0;
  }
  std::ifstream in(r.cfg / "OUT.PRN");
  const std::string printed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The first entry in the list is the name in capitals (byte order).
  const bool printedIt = printed.starts_with("second\r\n");
  const bool ok = r.ended && aliases == 3 && printedIt;
  std::printf("%s names of 255 bytes: %d aliases listed, the first printed: %s\n", ok ? "ok" : "FAIL",
              aliases, printedIt ? "yes" : "no");
  return ok ? 0 : 1;
}

int DeepPath(const fs::path& dir) {
  Run r(dir);
  fs::path deep = r.root;
  std::string dos = "C:";
  const int depth = std::getenv("BOUNDS_DEPTH") ? std::atoi(std::getenv("BOUNDS_DEPTH")) : 8;
  for (int i = 0; i < depth; ++i) {
    const std::string part = "LEVEL" + std::to_string(i) + "DR";
    deep /= part;
    dos += "\\" + part;
  }
  fs::create_directories(deep / "INNER");
  std::ofstream(deep / "INNER" / "A.TXT") << "a\n";
  TextScreen start, entered;
  // The bar on INNER (after . and ..), Enter: the Dir pull-down, D.
  r.host.Capture(start).Press("End").Press("Enter").Press("d").Capture(entered).Press("Esc").Press("y");
  r.Go(deep);
  bool innerListed = false;
  for (int row = 5; row < 23; ++row) {
    innerListed = innerListed || Row(entered, row).find("A.TXT") != std::string::npos;
  }
  std::printf("%s a path of %zu characters: shown as [%s]; entered: %s\n",
              r.ended ? "ok" : "FAIL", dos.size() + 1, ScreenText(start, 0, 20, 17).c_str(),
              innerListed ? "INNER listed" : ScreenText(entered, 0, 20, 17).c_str());
  for (int row = 0; row < kScreenRows && std::getenv("BOUNDS_SHOW"); ++row) {
    std::printf("  %s\n", Row(entered, row).c_str());
  }
  return r.ended ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 2 ? argv[1] : "";
  const fs::path dir = argc > 2 ? argv[2] : "";
  if (mode == "print" && argc == 4) {
    return PrintSparse(dir, std::stod(argv[3]));
  }
  if (mode == "view" && argc == 4) {
    return ViewSparse(dir, std::stod(argv[3]));
  }
  if (mode == "list" && argc == 4) {
    return List(dir, std::stoi(argv[3]));
  }
  if (mode == "names") {
    return LongNames(dir);
  }
  if (mode == "deep") {
    return DeepPath(dir);
  }
  std::cerr << "usage: bounds_run print|view DIR GIB | list DIR COUNT | names DIR | deep DIR\n";
  return 2;
}
