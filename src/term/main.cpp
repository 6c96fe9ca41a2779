// corvantis: prints plain-text files on a character printer, in a terminal.
#include <cstdio>
#include <span>
#include <exception>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "platform/pc/batch_host.h"
#include "platform/dos/dos.h"
#include "platform/dos/dos_config_sources.h"
#include "platform/dos/input_spool.h"
#include "platform/pdf/pdf_pages.h"
#include "platform/pc/stop_signals.h"
#include "shell/batch_run.h"
#include "shell/key_table.h"
#include "shell/program.h"
#include "term/command_line.h"
#include "term/standard_output.h"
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
// What reached standard output decides the end: a run whose lines did not
// arrive there failed, and says why.
int WithStandardOutput(corv::StandardOutput& out, int status) {
  if (const auto failure = out.Failure()) {
    std::fprintf(stderr, "corvantis: standard output: %s\n", failure->c_str());
    return status == corv::kExitSuccess ? corv::kExitFailure : status;
  }
  return status;
}

int RunFromCommandLine(std::span<const std::string_view> args, const std::filesystem::path& workingDirectory) {
  auto request = corv::ReadBatchOptions(args);
  if (!request) {
    std::fputs(corv::UsageErrorText(request.error()).c_str(), stderr);
    return corv::kExitUsage;
  }
  corv::StandardOutput out;
  corv::StopSignals signals;
  corv::BatchIo io;
  io.out = [&out](std::string_view text) { out.Write(text); };
  io.outputFd = out.Open() ? STDOUT_FILENO : -1;  // "--to -" with nothing there cannot be written
  io.err = [](std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
  };
  io.errIsTerminal = ::isatty(STDERR_FILENO) == 1;
  io.workingDirectory = workingDirectory;
  io.stopRequested = [] { return corv::StopSignals::Requested(); };
  // The settings of the colour screen, unless CORVMONO asks for monochrome.
  corv::BatchHost host(!corv::TerminalOptionsFromEnvironment().monochrome, io.stopRequested);
  const int status =
      WithStandardOutput(out, corv::RunBatch(host, corv::DosConfig::FromEnvironment(workingDirectory, false), *request, io));
  signals.EndAsAsked();
  return status;
}

// The terminal the keys come from when standard input is a pipe: the
// controlling terminal, made standard input once the pipe is read.
bool KeysFromTerminal() {
  const int tty = ::open("/dev/tty", O_RDONLY | O_CLOEXEC);
  if (tty < 0) {
    return false;
  }
  const bool moved = ::dup2(tty, STDIN_FILENO) == STDIN_FILENO;
  ::close(tty);
  return moved;
}

// corvantis --view: the viewer on one file, or on standard input spooled
// into a file of its own; a pipe named as the file is spooled too.
int RunViewer(const corv::CommandLine& line, const std::filesystem::path& workingDirectory) {
  corv::InputSpool spool;
  std::filesystem::path file = line.viewFile;
  {
    corv::StopSignals signals;
    const auto stop = [] { return corv::StopSignals::Requested(); };
    if (file.empty()) {
      if (::isatty(STDIN_FILENO) == 1) {
        std::fputs(
            corv::UsageErrorText("no file to view, and standard input is the terminal").c_str(),
            stderr);
        return corv::kExitUsage;
      }
      auto held = spool.Take(STDIN_FILENO, "STDIN", stop);
      if (!held) {
        std::fprintf(stderr, "corvantis: standard input: %s\n", held.error().c_str());
        signals.EndAsAsked();
        return corv::kExitFailure;
      }
      file = *held;
      if (!KeysFromTerminal()) {
        std::fputs("corvantis: no terminal to read the keys from\n", stderr);
        return corv::kExitFailure;
      }
    } else if (corv::InputSpool::ReadOnlyOnce(file)) {
      auto held = spool.TakeFile(file, stop);
      if (!held) {
        std::fprintf(stderr, "corvantis: %s: %s\n", file.c_str(), held.error().c_str());
        signals.EndAsAsked();
        return corv::kExitFailure;
      }
      file = *held;
    }
  }
  const std::filesystem::path host = corv::ResolveHostFile(file, workingDirectory);
  corv::DosConfig config = corv::DosConfig::FromEnvironment(host.parent_path());
  // The file's directory is on a drive, whatever CORVDRIVES maps.
  corv::MapDriveFor(config.drives, config.workingDirectory);
  try {
    corv::TerminalHost terminal(corv::TerminalOptionsFromEnvironment());
    corv::Program program(terminal, std::move(config), host);
    program.View(line.viewKeys);
    return corv::kExitSuccess;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "corvantis: %s\n", e.what());
    return corv::kExitFailure;
  }
}

}  // namespace

int main(int argc, char** argv) {
  const DrawingCachesAtEnd caches;
  // The command line is read before the terminal is taken over, so its
  // messages reach a terminal in its normal state.
  const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  std::error_code ec;
  const std::filesystem::path workingDirectory = std::filesystem::current_path(ec);
  const corv::CommandLine line = corv::ReadCommandLine(
      args, workingDirectory, [] { return corv::AddedKeysHelp(corv::FileListKeys()); });
  if (line.action == corv::CommandLine::Action::Batch) {
    return RunFromCommandLine(args, workingDirectory);
  }
  if (line.action == corv::CommandLine::Action::View) {
    return RunViewer(line, workingDirectory);
  }
  if (line.action == corv::CommandLine::Action::Exit) {
    corv::StandardOutput out;
    out.Write(line.out);
    std::fputs(line.err.c_str(), stderr);
    return WithStandardOutput(out, line.exitCode);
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
