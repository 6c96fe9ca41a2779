// A drive for a fuzz run: drive C: is the folder "drive" of a temporary
// folder, which also holds a file and a folder beside the drive, so a run
// can tell whether anything reached outside the drive's root.
#pragma once

#include <string>

#include "platform/dos/dos.h"
#include "record/settings_record.h"
#include "support/temp_tree.h"

namespace corv::fuzz {

struct DriveBeside {
  static constexpr std::string_view kBesideText = "not the drive's";

  DriveBeside() {
    outer.File("beside.txt", kBesideText).Dir("sibling").Dir("drive");
    config = outer.Config({{'C', "drive"}});
    config.configDirectory = outer.Path("drive");  // no drive of its own for it
    config.trashDirectory = outer.Path("drive") / ".Trash";  // the can too
  }
  // The file `relative` on the drive ("NOTES.TXT", "LETTERS/A.TXT").
  DriveBeside& File(const std::string& relative, std::string_view content = {}) {
    outer.File("drive/" + relative, content);
    return *this;
  }
  // The settings file the program reads at its start, holding `settings`.
  DriveBeside& SettingsFile(const SettingsRecord& settings) {
    const SettingsRecord::Image& record = settings.Bytes();
    return File("corv6.cfg", std::string(record.begin(), record.end()));
  }
  // LPT1 prints to the file lpt1.prn of `folder`, made empty: a folder
  // apart, since the drive's outer folder must stay as it was made.
  void PrintToFileIn(TempTree& folder) {
    folder.File("lpt1.prn");
    config.printers[0] = PrinterChannel{PrinterChannel::Kind::Path, folder.Path("lpt1.prn")};
  }
  // Whether everything beside the drive is as it was made.
  bool BesideUntouched() const {
    return outer.List() == std::vector<std::string>{"beside.txt", "drive", "sibling"} &&
           outer.Read("beside.txt") == kBesideText && outer.List("sibling").empty();
  }

  TempTree outer;
  DosConfig config;
};

}  // namespace corv::fuzz
