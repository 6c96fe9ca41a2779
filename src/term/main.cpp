// corvantis: prints plain-text files on a character printer, in a terminal.
#include <cstdio>
#include <span>
#include <exception>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include <unistd.h>

#include "platform/pc/batch_host.h"
#include "platform/dos/dos.h"
#include "platform/pdf/pdf_pages.h"
#include "platform/pc/stop_signals.h"
#include "shell/batch_run.h"
#include "shell/key_table.h"
#include "shell/program.h"
#include "term/command_line.h"
#include "term/terminal_host.h"

namespace {

// The drawing libraries' caches let go once everything drawn with them is
// gone: declared first in main, so it goes last.
struct DrawingCachesAtEnd {
  DrawingCachesAtEnd() = default;
  DrawingCachesAtEnd(const DrawingCachesAtEnd&) = delete;
  DrawingCachesAtEnd& operator=(const DrawingCachesAtEnd&) = delete;
  ~DrawingCachesAtEnd() { corv::ReleasePageDrawingCaches(); }
};

// corvantis --print, --preview, --inspect: the print engine without the
// screen; the terminal is never touched.
int RunFromCommandLine(std::span<const std::string_view> args) {
  auto request = corv::ReadBatchOptions(args);
  if (!request) {
    std::fputs(corv::UsageErrorText(request.error()).c_str(), stderr);
    return corv::kExitUsage;
  }
  corv::StopSignals signals;
  std::error_code ec;
  corv::BatchIo io;
  io.out = [](std::string_view text) { std::fwrite(text.data(), 1, text.size(), stdout); };
  io.err = [](std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
  };
  io.errIsTerminal = ::isatty(STDERR_FILENO) == 1;
  io.workingDirectory = std::filesystem::current_path(ec);
  io.stopRequested = [] { return corv::StopSignals::Requested(); };
  // The settings of the colour screen, unless CORVMONO asks for monochrome.
  corv::BatchHost host(!corv::TerminalOptionsFromEnvironment().monochrome, io.stopRequested);
  const int status = corv::RunBatch(host, corv::DosConfig::FromEnvironment({}, false), *request, io);
  std::fflush(stdout);
  signals.EndAsAsked();
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  const DrawingCachesAtEnd caches;
  // The command line is read before the terminal is taken over, so its
  // messages reach a terminal in its normal state.
  const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  std::error_code ec;
  const corv::CommandLine line = corv::ReadCommandLine(
      args, std::filesystem::current_path(ec), corv::AddedKeysHelp(corv::FileListKeys()));
  if (line.action == corv::CommandLine::Action::Batch) {
    return RunFromCommandLine(args);
  }
  if (line.action == corv::CommandLine::Action::Exit) {
    std::fputs(line.out.c_str(), stdout);
    std::fputs(line.err.c_str(), stderr);
    return line.exitCode;
  }
  corv::DosConfig config = corv::DosConfig::FromEnvironment(line.startDirectory);
  // A directory asked for must be on a drive: starting elsewhere would
  // show the user something other than what was asked.
  if (!line.startDirectory.empty() && !config.DriveHolds(line.startDirectory)) {
    std::fputs(corv::UsageErrorText(line.startDirectory.string() +
                                    ": on no drive (see CORVDRIVES)").c_str(),
               stderr);
    return corv::kExitUsage;
  }
  try {
    corv::TerminalHost host(corv::TerminalOptionsFromEnvironment());
    corv::Program program(host, std::move(config), line.startFile);
    // Settings that could not be saved are a failure, though the screen
    // has told the user already.
    return program.Run() == corv::RunEnd::SettingsSaved ? corv::kExitSuccess : corv::kExitFailure;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "corvantis: %s\n", e.what());
    return corv::kExitFailure;
  }
}
