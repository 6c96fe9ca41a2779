// The file browser on a directory of 100,000 empty files: reading it into
// the table, sorting the file run (the stable sort that long runs take), and
// drawing the first page with its frame.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "browser/browser.h"
#include "browser/sort_entries.h"
#include "platform/dos/dos.h"
#include "platform/pc/headless_host.h"
#include "platform/pc/pc.h"
#include "screen/toolkit.h"
#include "record/run_state.h"
#include "record/settings_record.h"

namespace corv {
namespace {

constexpr int kFiles = 100000;

// The directory, made once for all the benchmarks and removed at the end.
class BigDirectory {
 public:
  BigDirectory() {
    // CORV_BENCH_DIRECTORY: an existing directory instead (kept as it is).
    if (const char* given = std::getenv("CORV_BENCH_DIRECTORY"); given != nullptr && *given != '\0') {
      root_ = given;
      kept_ = true;
      return;
    }
    std::string pattern = (std::filesystem::temp_directory_path() / "corv-bench-XXXXXX").string();
    root_ = ::mkdtemp(pattern.data());
    // Names that sort differently by name and by extension.
    std::mt19937 random(42);
    std::uniform_int_distribution<int> letter(0, 25);
    for (int i = 0; i < kFiles; ++i) {
      std::string name(1, 'F');
      name.append(std::to_string(i)).push_back('.');
      for (int j = 0; j < 3; ++j) {
        name += static_cast<char>('A' + letter(random));
      }
      std::ofstream(root_ / name);
    }
  }
  ~BigDirectory() {
    if (!kept_) {
      std::filesystem::remove_all(root_);
    }
  }
  BigDirectory(const BigDirectory&) = delete;
  BigDirectory& operator=(const BigDirectory&) = delete;

  DosConfig Config() const {
    DosConfig config;
    config.drives.push_back(DriveMapping{'C', root_});
    config.workingDirectory = root_;
    config.configDirectory = root_;
    return config;
  }

 private:
  std::filesystem::path root_;
  bool kept_ = false;
};

const BigDirectory& Directory() {
  static const BigDirectory directory;
  return directory;
}

// A program's worth of state around one browser.
struct Rig {
  Rig() : pc(host), dos(Directory().Config(), host), tk(pc, settings) {
    run.todayDate = dos.GetDate();
    browser = std::make_unique<Browser>(tk, dos, run);
  }
  HeadlessHost host;
  Pc pc;
  Dos dos;
  SettingsRecord settings;
  Toolkit tk;
  RunState run;
  std::unique_ptr<Browser> browser;
};

void BM_ScanDirectory(benchmark::State& state) {
  Rig rig;
  for (auto _ : state) {
    benchmark::DoNotOptimize(rig.browser->scan().ScanDirectory());
  }
  state.counters["entries"] = rig.browser->table().entryCount();
}

void SortBench(benchmark::State& state, SortKey key) {
  Rig rig;
  rig.browser->scan().ScanDirectory();
  const TableRun run = rig.browser->table().FileRun();
  std::vector<FileEntry> shuffled(rig.browser->table().All().begin() + static_cast<long>(run.first),
                                  rig.browser->table().All().end());
  std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(7));
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<FileEntry> entries = shuffled;
    state.ResumeTiming();
    SortRun(entries, key);
    benchmark::DoNotOptimize(entries.data());
  }
  state.counters["entries"] = static_cast<double>(shuffled.size());
}

void BM_SortAlphabetical(benchmark::State& state) { SortBench(state, SortKey{12, 0, false}); }
void BM_SortByExtension(benchmark::State& state) { SortBench(state, SortKey{3, 10, true}); }

void BM_DrawFirstPage(benchmark::State& state) {
  Rig rig;
  rig.browser->scan().ScanDirectory();
  for (auto _ : state) {
    rig.browser->list().DrawPage();
    rig.browser->list().DrawListFrame();
  }
}

// Everything the main loop's full pass does: clear, read, sort, draw.
void BM_FullPass(benchmark::State& state) {
  Rig rig;
  for (auto _ : state) {
    rig.browser->FullPass();
  }
}

BENCHMARK(BM_ScanDirectory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortAlphabetical)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortByExtension)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawFirstPage)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FullPass)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace corv

BENCHMARK_MAIN();
