// The program's command line: `corvantis [DIR | FILE]`, `--view FILE`,
// `--help` and `--version`. Reading it touches nothing but the file system's answer on
// the path, so an error is reported before the terminal is taken over.
//
//   const CommandLine line = ReadCommandLine(args, std::filesystem::current_path());
//   if (line.action == CommandLine::Action::Exit) {
//     // line.out to standard output, line.err to standard error
//     return line.exitCode;
//   }
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace corv {

struct CommandLine {
  // Run: the full-screen program. Batch: a print from the command line
  // (--print, --preview or --inspect), whose options the shell reads.
  // View: the viewer on one file at once, the program ending with it.
  enum class Action : uint8_t { Run, Exit, Batch, View };
  Action action = Action::Run;
  int exitCode = 0;  // for Exit
  std::string out;   // what goes to standard output
  std::string err;   // what goes to standard error

  // For Run: the directory to start in, with its links resolved (empty:
  // the working directory), and the file in it to put the bar on (empty:
  // none; else that directory and the file's name).
  std::filesystem::path startDirectory;
  std::filesystem::path startFile;

  // For View: the file as given, taken from the working directory (empty:
  // standard input), and the keys typed for the user as the view opens
  // (UTF-8, a carriage return for Enter): +N is "gN" and Enter, +/PATTERN
  // "/PATTERN" and Enter, +?PATTERN alike, any other +KEYS those keys;
  // -S is "S".
  std::filesystem::path viewFile;
  std::string viewKeys;
};

// The exit statuses: a run whose exit saved the settings (or --help,
// --version); a run that could not start or could not save the settings;
// a usage error.
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

// The arguments after the program's name; relative paths are taken from
// `workingDirectory`. `addedKeys` makes the lines --help gives the file
// list's added keys (AddedKeysHelp in shell/key_table.h), asked only for
// --help.
using AddedKeysText = std::string (*)();
CommandLine ReadCommandLine(std::span<const std::string_view> args,
                            const std::filesystem::path& workingDirectory,
                            AddedKeysText addedKeys = nullptr);

// The texts of --version, of --help (with the added keys' lines after the
// keys of the file list), and the usage that follows an error.
std::string VersionText();
std::string HelpText(std::string_view addedKeys = {});
std::string UsageText();
// A usage error's text: "corvantis: " and `what` on one line, then the usage.
std::string UsageErrorText(std::string_view what);

}  // namespace corv
