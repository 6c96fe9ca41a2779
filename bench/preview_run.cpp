// Runs the page preview on the headless host with no terminal: the four
// page counts of one file, as Alt-P makes them, with the default settings.
//
//   preview_run INPUT [shared|four]    (four: the print job once per Pmode)
//
// INPUT must be an 8.3 name; its directory is mapped as drive C:. Prints
// the seconds the counting took and the four counts on stdout.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/dos/dos.h"
#include "platform/pc/headless_host.h"
#include "platform/pc/pc.h"
#include "platform/pc/screen_text.h"
#include "print/job/page_preview.h"
#include "screen/toolkit.h"
#include "record/run_state.h"
#include "record/settings_record.h"

int main(int argc, char** argv) {
  using namespace corv;
  namespace fs = std::filesystem;
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: preview_run INPUT [shared|four]\n");
    return 2;
  }
  const fs::path input = fs::absolute(argv[1]);
  const PreviewWay way =
      argc == 3 && std::string(argv[2]) == "four" ? PreviewWay::FourPasses : PreviewWay::Shared;

  DosConfig config;
  config.drives = {{'C', input.parent_path()}};
  config.workingDirectory = input.parent_path();
  config.configDirectory = input.parent_path();
  HeadlessHost host;
  Pc pc(host);
  Dos dos(std::move(config), host);
  SettingsRecord settings;
  Toolkit tk(pc, settings);
  RunState run;
  run.SetCurrentName(input.filename().string());
  PrintJobState job;
  JobFileList none;
  PrintContext ctx{tk, dos, run, job, none};

  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  double seconds = 0;
  unsigned long counts[4] = {};
  host.Look([&](const Pc& shown) {
    seconds = std::chrono::duration<double>(Clock::now() - start).count();
    for (int pmode = 0; pmode < 4; ++pmode) {
      // A count past five places takes the blanks before it.
      counts[pmode] = std::stoul(ScreenText(shown.screen, 18 + pmode, 31, 19));
    }
  });
  host.Press("x");
  PagePreview(ctx, way);
  std::printf("seconds %.3f counts %lu %lu %lu %lu\n", seconds, counts[0], counts[1], counts[2],
              counts[3]);
  return 0;
}
