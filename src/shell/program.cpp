// The program object and the frame of a run.
#include "shell/program.h"

#include <utility>

namespace corv {

Program::Program(Host& host, DosConfig config, std::filesystem::path startFile)
    : configDirectory_(config.configDirectory),
      startFile_(std::move(startFile)),
      pc_(host),
      dos_(std::move(config), host),
      tk_(pc_, settings_),
      browser_(tk_, dos_, run_) {}

Program::~Program() = default;

RunEnd Program::Run() {
  try {
    Startup(*this);
    MainLoop(*this);
  } catch (const InputEnded&) {
    // No more input will come: leave through the normal exit.
  }
  try {
    Shutdown(*this);
  } catch (const InputEnded&) {
    // The exit's own message could not be answered; the settings step has
    // run already.
  }
  return settingsSaved_ ? RunEnd::SettingsSaved : RunEnd::SettingsNotSaved;
}

}  // namespace corv
