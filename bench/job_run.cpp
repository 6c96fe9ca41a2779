// Runs the whole program on the headless host for one redirect job: the
// key script R, the output name, Enter, then Esc and Y to quit. The input
// file's directory is drive C: (the file must be the first entry of its
// list), the output's directory drive D:, which also holds the settings
// file the run starts with (defaults, no title screen).
//
//   job_run INPUT OUTPUT              the whole job
//   job_run INPUT OUTPUT --gaps       the same, timing the host's keyboard
//                                     checks
//   job_run INPUT OUTPUT --esc N      Esc at the Nth keyboard check of the
//                                     job's host, then Esc at the abort
//                                     prompt: prints how long the answer took
//
// Both names must be 8.3 names. With --gaps or --esc, on stderr: the
// longest stretch between two keyboard checks of the host while the job
// ran, and with --esc the time from the Esc reaching the keyboard to the
// abort prompt waiting for its answer.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/pc/headless_host.h"
#include "shell/program.h"
#include "record/settings_record.h"

namespace {

using Clock = std::chrono::steady_clock;

// The headless host, timing its keyboard checks.
class TimedHost : public corv::HeadlessHost {
 public:
  explicit TimedHost(bool timed) : timed_(timed) {}

  void Pump(corv::Pc& pc, corv::PumpKind kind, int maxHundredths) override {
    if (!timed_) {
      HeadlessHost::Pump(pc, kind, maxHundredths);
      return;
    }
    const Clock::time_point now = Clock::now();
    if (kind == corv::PumpKind::Busy) {
      if (lastBusy_ != Clock::time_point{}) {
        maxGap_ = std::max(maxGap_, now - lastBusy_);
      }
      lastBusy_ = now;
      const size_t before = ScriptLeft();
      HeadlessHost::Pump(pc, kind, maxHundredths);
      if (ScriptLeft() != before && escAt_ == Clock::time_point{}) {
        escAt_ = Clock::now();
      }
      return;
    }
    lastBusy_ = {};
    if (escAt_ != Clock::time_point{} && answered_ == Clock::duration{}) {
      answered_ = now - escAt_;
    }
    HeadlessHost::Pump(pc, kind, maxHundredths);
  }

  double MaxGapMs() const { return std::chrono::duration<double, std::milli>(maxGap_).count(); }
  double AnsweredMs() const { return std::chrono::duration<double, std::milli>(answered_).count(); }
  bool EscDelivered() const { return escAt_ != Clock::time_point{}; }

 private:
  bool timed_;
  Clock::time_point lastBusy_{};
  Clock::time_point escAt_{};
  Clock::duration maxGap_{};
  Clock::duration answered_{};
};

}  // namespace

int main(int argc, char** argv) {
  using namespace corv;
  namespace fs = std::filesystem;
  const bool timed = argc >= 4;
  const bool esc = argc == 5 && std::string(argv[3]) == "--esc";
  if (argc != 3 && !esc && !(argc == 4 && std::string(argv[3]) == "--gaps")) {
    std::fprintf(stderr, "usage: job_run INPUT OUTPUT [--gaps | --esc N]\n");
    return 2;
  }
  const fs::path input = fs::absolute(argv[1]);
  const fs::path output = fs::absolute(argv[2]);
  const int escAfter = esc ? std::atoi(argv[4]) : -1;
  fs::remove(output);

  // The settings file lives apart from the output, on a memory file system
  // when there is one: saving it at exit syncs it to the disk, which must
  // not wait for the output file's pages as well.
  fs::path settingsDir = output.parent_path();
  std::string shm = "/dev/shm/corv-job-XXXXXX";
  if (fs::is_directory("/dev/shm") && ::mkdtemp(shm.data()) != nullptr) {
    settingsDir = shm;
  }
  SettingsRecord settings;
  settings.titlePause() = 0;
  const fs::path cfg = settingsDir / "corv6.cfg";
  std::ofstream(cfg, std::ios::binary)
      .write(reinterpret_cast<const char*>(settings.Bytes().data()),
             static_cast<std::streamsize>(settings.Bytes().size()));

  DosConfig config;
  config.drives = {{'C', input.parent_path()}, {'D', output.parent_path()}};
  if (settingsDir != output.parent_path()) {
    config.drives.push_back({'E', settingsDir});
  }
  config.workingDirectory = input.parent_path();
  config.configDirectory = settingsDir;
  TimedHost host(timed);
  host.Press("r").Type("D:\\" + output.filename().string()).Press("Enter");
  if (escAfter >= 0) {
    host.WhileBusy(escAfter).Press("Esc").WhenWaiting().Press("Esc");
  }
  host.Press("Esc").Press("y");
  {
    Program program(host, std::move(config));
    program.Run();
  }
  fs::remove(cfg);
  if (settingsDir != output.parent_path()) {
    fs::remove_all(settingsDir);
  }
  if (!timed) {
    return 0;
  }
  std::fprintf(stderr, "max-gap-ms %.3f", host.MaxGapMs());
  if (escAfter >= 0) {
    std::fprintf(stderr, " esc-answered-ms %.3f%s", host.AnsweredMs(),
                 host.EscDelivered() ? "" : " (never delivered)");
  }
  std::fprintf(stderr, "\n");
  return 0;
}
