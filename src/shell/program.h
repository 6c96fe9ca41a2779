// The program object: owns the whole state of one run (the virtual PC, the
// DOS layer, the settings record, the toolkit, the run state) and runs
// start-up, the main loop and the exit. A test builds one on a headless
// host, runs it on a script and throws it away.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "browser/browser.h"
#include "platform/dos/dos.h"
#include "platform/pc/host.h"
#include "platform/pc/pc.h"
#include "print/engine/inspection.h"
#include "print/engine/job_state.h"
#include "screen/toolkit.h"
#include "record/run_state.h"
#include "record/settings_record.h"

namespace corv {

// How a run ended: whether its exit kept the settings in the
// configuration file, so that a caller can report a failed save.
enum class RunEnd : uint8_t { SettingsSaved, SettingsNotSaved };

class Program {
 public:
  // `startFile`, when given, is the host path of a file in the start
  // directory: the first full pass puts the bar on its entry.
  Program(Host& host, DosConfig config, std::filesystem::path startFile = {});
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // Start-up, the main loop until the user quits, and the exit. When the
  // host has no more input (the script is used up, the terminal went
  // away) the run ends through the normal exit, so the settings are kept.
  RunEnd Run();
  // The viewer on the start file at once, with `keys` typed for the user
  // as it opens (UTF-8, a carriage return for Enter); the run ends when
  // the viewer is left. There is no title screen and no file list, and
  // the settings file is read but never written.
  void View(std::string_view keys);

  Pc& pc() { return pc_; }
  Dos& dos() { return dos_; }
  SettingsRecord& settings() { return settings_; }
  Toolkit& toolkit() { return tk_; }
  RunState& run() { return run_; }
  // The print job's state: it outlives a job (the page range, the printer
  // status), as the preview and the print menu rely on.
  PrintJobState& printJob() { return printJob_; }
  // The last file inspection's results (F8, or before a printed file).
  InspectionResult& inspection() { return inspection_; }
  Browser& browser() { return browser_; }
  const std::filesystem::path& configDirectory() const { return configDirectory_; }

  // What the last exit did with the settings file.
  bool SettingsSaved() const { return settingsSaved_; }
  bool ShutdownDone() const { return shutdownDone_; }

 private:
  friend void Startup(Program& p);
  friend void ViewAtStart(Program& p, std::string_view keys);
  friend void Shutdown(Program& p);

  std::filesystem::path configDirectory_;
  std::filesystem::path startFile_;
  Pc pc_;
  Dos dos_;
  SettingsRecord settings_;
  Toolkit tk_;
  RunState run_;
  PrintJobState printJob_;
  InspectionResult inspection_;
  Browser browser_;
  bool settingsSaved_ = false;
  bool shutdownDone_ = false;
  bool viewOnly_ = false;  // View: no title screen, nothing said of a first run
};

// The steps of a run, in their files.
void Startup(Program& p);
void MainLoop(Program& p);
void Shutdown(Program& p);

}  // namespace corv
