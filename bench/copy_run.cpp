// One scripted run of the whole program on the headless host that copies
// the only file of one drive to another: the program's own copy, timed as a
// whole process by bench/compare-copy.sh.
//
//   copy_run FROM-DIR TO-DIR CONFIG-DIR
//
// FROM-DIR is drive C: (the program starts there), TO-DIR drive D:; the
// settings file in CONFIG-DIR (drive E:) is made once, without the title
// screen.
#include <filesystem>
#include <fstream>
#include <iostream>

#include "platform/pc/headless_host.h"
#include "shell/program.h"
#include "record/settings_record.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: copy_run FROM-DIR TO-DIR CONFIG-DIR\n";
    return 2;
  }
  using namespace corv;
  const std::filesystem::path from = argv[1], to = argv[2], config = argv[3];
  std::filesystem::create_directories(config);
  if (!std::filesystem::exists(config / "corv6.cfg")) {
    SettingsRecord settings;
    settings.titlePause() = 0;
    std::ofstream(config / "corv6.cfg", std::ios::binary)
        .write(reinterpret_cast<const char*>(settings.Bytes().data()),
               static_cast<std::streamsize>(settings.Bytes().size()));
  }
  DosConfig dos;
  dos.drives = {DriveMapping{'C', from}, DriveMapping{'D', to}, DriveMapping{'E', config}};
  dos.workingDirectory = from;
  dos.configDirectory = config;
  HeadlessHost host;
  // Tag the entry under the bar, File, Copy, to D:.
  host.Press("Space").Type("f").Type("c").Type("D:").Press("Enter");
  Program program(host, dos);
  program.Run();
  return 0;
}
