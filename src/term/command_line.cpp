// The command line: options, the start path, and the texts it prints.
#include "term/command_line.h"

#include <algorithm>
#include <system_error>
#include <vector>

#include "platform/text/shown_name.h"

#ifndef CORV_VERSION
// Used when the build passes no CORV_VERSION. It has to be a string literal, since VersionText
// joins it to its neighbours by literal concatenation.
#define CORV_VERSION "unknown"
#endif

namespace corv {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view kUsage =
    "Usage: corvantis [DIR | FILE]\n"
    "       corvantis --view [-S] [+N | +/PATTERN] [FILE | -]\n"
    "       corvantis --print [OPTIONS] FILE...\n"
    "       corvantis --preview [OPTIONS] FILE...\n"
    "       corvantis --inspect [OPTIONS] FILE...\n"
    "       corvantis --help | --version\n";

// Ends with the last built-in key of the file list and a line break, so that HelpText can put the
// added keys' lines directly beneath it.
constexpr std::string_view kHelpBody =
    "Prints plain-text files on a character printer, from a full-screen file\n"
    "list. Starts in DIR, or in FILE's directory with the bar on FILE (by\n"
    "default in the working directory), on the drive whose directory holds it.\n"
    "\n"
    "  -h, --help     show this help and exit\n"
    "  -V, --version  show the version and exit\n"
    "  -v, --view     the viewer on FILE at once, no title screen; leaving it\n"
    "                 ends the program. Without FILE, or with -, standard input\n"
    "                 (read to its end first; keys come from the terminal), so\n"
    "                 PAGER=\"corvantis --view\" serves man. +N starts at line N,\n"
    "                 +/PATTERN at the first match, -S with long lines cut\n"
    "\n"
    "From the command line, without the screen (FILE - is standard input, printed\n"
    "as STDIN; the settings are the saved ones, changed for this run only):\n"
    "  --print FILE...    print the files as one job, as P prints tagged files\n"
    "  --preview FILE...  the pages each Pmode would print, a line a file\n"
    "  --inspect FILE...  form feeds, left margin, tabs, longest line, a line a file\n"
    "  --to DEST          lpt1, lpt2, cups, cups:QUEUE, pdf:, pdf:QUEUE,\n"
    "                     pdffile:PATH, a path (appended to; NAME.pdf gets PDF\n"
    "                     pages, replaced whole), or - for standard output\n"
    "                     (a CUPS queue with its printers-screen options;\n"
    "                     cups:QUEUE/INSTANCE for an instance)\n"
    "  -o NAME=VALUE      a job option for this run: sides, number-up, media ...\n"
    "  --redirect         the job as Redirect writes it, into --to's file (replaced)\n"
    "  --pmode N          print mode 0 to 3\n"
    "  --header, --no-header, --line-numbers, --no-line-numbers\n"
    "  --smart, --no-smart   wrapped lines joined with the next (prose) or not\n"
    "  --copies N         1 to 99 copies of each file\n"
    "  --pages A-B        pages A to B of one file (A- to its end, A alone)\n"
    "  --left N, --right N, --page-length N   margins and lines per page\n"
    "  --compressed, --landscape              the printer modes\n"
    "  --encoding E       auto, utf-8 or cp437\n"
    "  --settings FILE    read this settings file instead of your own\n"
    "Exit status: 0 all printed, 1 a file or the printer failed, 2 a usage error.\n"
    "\n"
    "Keys of the file list:\n"
    "  arrows, Home, End, PgDn  move the bar, page through the list\n"
    "  Space, Tab               tag the file, invert the tags of the page\n"
    "  Enter                    view a file, open a directory\n"
    "  P, Ctrl-P, Alt-P         print menu, print a page range, page preview\n"
    "  V F X D S H              the View, File, Drive, Dir, Set, Help pull-downs\n"
    "  F1, F9, F10              help, information screen, the list of keys\n"
    "  Esc or Q                 quit (asks first)\n";

constexpr std::string_view kHelpTail =
    "In the viewer: arrows, PgUp, PgDn, Home, End; Space, f, Ctrl-F and b,\n"
    "Ctrl-B page down and up, j and k a line, G the end; S cuts long lines at\n"
    "the edge (Right, Left read on) or runs them on again; F follows a growing\n"
    "file until Esc or q; Esc or q leaves.\n"
    "While printing, Esc asks whether to stop this file or all of them.\n"
    "\n"
    "Environment:\n"
    "  CORVDRIVES    drives and their directories, any letter A: to Z:,\n"
    "                C:=/home/ann;D:=/;E:=/mnt/usb (default: C: is $HOME, D: is /);\n"
    "                the drive list ends at the last letter mapped, at least E:\n"
    "  CORVLPT1      where LPT1 (and PRN) prints: cups, cups:QUEUE, a device or\n"
    "                a file path, pdf:QUEUE or pdffile:PATH for PDF pages, or none\n"
    "                (default: the printer chosen on the printers screen, else\n"
    "                cups; when set, it wins over that choice); CORVLPT2 and\n"
    "                CORVLPT3 alike\n"
    "  CORVPAPER     the paper of PDF pages: a4 or letter (default: the locale's)\n"
    "  CORVDATA      the directory of the settings file (default, for every build:\n"
    "                $XDG_CONFIG_HOME/corvantis, ~/.config/corvantis)\n"
    "  CORVENCODING  how file text is read: utf-8, cp437 or auto (default auto)\n"
    "  CORVMONO      1 shows a monochrome screen\n"
    "  NO_COLOR      set and not empty: no colour reaches the terminal; the screen\n"
    "                is drawn as a monochrome one is (bold, underline, reverse),\n"
    "                the colour settings (corv6.cfg) are still the ones used\n"
    "\n"
    "The manual page corvantis(1) describes every screen and key.\n";

// What an option on its own asks for; nothing for a word that is no option.
enum class Option : uint8_t { None, Help, Version, EndOfOptions, Unknown };

// Words are matched whole, so "-hV" is Unknown. So are "-v" and "--print": ReadCommandLine looks
// for those itself before it relies on this answer. An empty word is None, and the size test below
// keeps front() from being called on it.
Option OptionOf(std::string_view arg) {
  if (arg == "-h" || arg == "--help") {
    return Option::Help;
  }
  if (arg == "-V" || arg == "--version") {
    return Option::Version;
  }
  if (arg == "--") {
    return Option::EndOfOptions;
  }
  // A lone "-" is a name, as it is to most programs that take paths.
  if (arg.size() > 1 && arg.front() == '-') {
    return Option::Unknown;
  }
  return Option::None;
}

CommandLine Exit(int code, std::string out, std::string err) {
  CommandLine line;
  line.action = CommandLine::Action::Exit;
  line.exitCode = code;
  line.out = std::move(out);
  line.err = std::move(err);
  return line;
}

// The message and usage go to standard error with status 2, and standard output gets nothing.
CommandLine UsageError(std::string_view what) { return Exit(kExitUsage, {}, UsageErrorText(what)); }

// The start directory and file for `arg`, following links as the host
// does: a link to a directory starts in that directory, a link to a file
// starts beside the link, with the bar on it.
CommandLine StartAt(std::string_view arg, const fs::path& workingDirectory) {
  // Joined to the working directory, an empty name would give that directory itself, and the
  // program would start there without a word.
  if (arg.empty()) {
    return UsageError("an empty name is no directory or file");
  }
  const fs::path given(arg);
  const fs::path path = given.is_absolute() ? given : workingDirectory / given;
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  // A missing path may come back as an error or only as a status of "not found". The second case
  // brings no message, so the text is supplied here.
  if (ec || !fs::exists(status)) {
    const std::string reason = ec ? ec.message() : "No such file or directory";
    return UsageError(std::string(arg) + ": " + reason);
  }
  CommandLine line;
  if (fs::is_directory(status)) {
    // startFile stays empty, which puts the bar on no particular file. A failure is left in ec for
    // the test after the branches.
    line.startDirectory = fs::canonical(path, ec);
  } else if (fs::is_regular_file(status)) {
    // The directory is resolved, the name kept as given: the bar goes on
    // the entry the user named, link or not.
    const fs::path absolute = path.lexically_normal();
    // With /home/ann as working directory and "notes/a.txt" given, where notes links to /srv/n,
    // the start directory is /srv/n and the start file /srv/n/a.txt.
    line.startDirectory = fs::canonical(absolute.parent_path(), ec);
    line.startFile = line.startDirectory / absolute.filename();
  } else {
    // Devices, pipes and sockets end here, while ReadViewLine turns away only directories.
    return UsageError(std::string(arg) + ": not a directory or a regular file");
  }
  // Catches a canonical() that failed in either branch, for instance because the directory
  // vanished after the status call. The start directory is then empty, which a caller would take
  // to mean the working directory.
  if (ec) {
    return UsageError(std::string(arg) + ": " + ec.message());
  }
  return line;
}

}  // namespace

std::string VersionText() { return "corvantis " CORV_VERSION "\n"; }

std::string UsageText() { return std::string(kUsage); }

std::string UsageErrorText(std::string_view what) {
  return "corvantis: " + ShownName(what) + "\n" + UsageText();
}

// The added keys go in exactly as given, so their last line needs its own line break or the tail
// would run on from it. An empty text leaves the two halves joined as they are.
std::string HelpText(std::string_view addedKeys) {
  return std::string(kUsage) + "\n" + std::string(kHelpBody) + std::string(addedKeys) +
         std::string(kHelpTail);
}

namespace {

bool IsViewOption(std::string_view arg) { return arg == "-v" || arg == "--view"; }

// What a word of a view's command line types as the view opens.
std::string ViewKeysOf(std::string_view command) {
  constexpr char kEnter = '\r';
  // Must come first: all_of is true of an empty range, so an empty command would turn into "g" and
  // Enter, and front() needs a character to read.
  if (command.empty()) {
    return {};
  }
  // "12" becomes "g12" and Enter. Digits mixed with anything else, such as "12G", fail this test
  // and are typed as they stand, without an Enter.
  if (std::all_of(command.begin(), command.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return "g" + std::string(command) + kEnter;
  }
  if (command.front() == '/' || command.front() == '?') {
    return std::string(command) + kEnter;
  }
  return std::string(command);
}

// `corvantis --view [-S] [+COMMAND] [FILE | -]`, the words in any order.
CommandLine ReadViewLine(std::span<const std::string_view> args, const fs::path& workingDirectory) {
  CommandLine line;
  line.action = CommandLine::Action::View;
  std::vector<std::string_view> files;
  bool optionsEnded = false;
  for (const std::string_view arg : args) {
    // The word that chose this mode carries nothing more, and repeating it does no harm. After
    // "--" it is a file name like any other.
    if (!optionsEnded && IsViewOption(arg)) {
      continue;
    }
    if (!optionsEnded && arg == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && arg == "-S") {
      // Keys add up in the order of the words: "-S +10" types S, then g10 and Enter, while "+10
      // -S" types the S last.
      line.viewKeys += "S";
    } else if (!optionsEnded && arg.size() > 1 && arg.front() == '+') {
      // A lone "+" fails the size test above and is taken as a file name.
      line.viewKeys += ViewKeysOf(arg.substr(1));
    } else if (!optionsEnded && arg.size() > 1 && arg.front() == '-') {
      // This test must follow the one for "-S", which it would otherwise refuse.
      return UsageError("unknown option '" + std::string(arg) + "'");
    } else {
      files.push_back(arg);
    }
  }
  if (files.size() > 1) {
    return UsageError("only one file can be viewed");
  }
  // The empty viewFile is what tells RunViewer to read standard input. A "-" means the same even
  // after "--".
  if (files.empty() || files.front() == "-") {
    return line;  // standard input
  }
  // Without this test the joined path would be the working directory, and the message would
  // complain of a directory the user never named.
  if (files.front().empty()) {
    return UsageError("an empty name is no file");
  }
  const fs::path given(files.front());
  const fs::path path = given.is_absolute() ? given : workingDirectory / given;
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (ec || !fs::exists(status)) {
    return UsageError(std::string(files.front()) + ": " +
                      (ec ? ec.message() : std::string("No such file or directory")));
  }
  if (fs::is_directory(status)) {
    return UsageError(std::string(files.front()) + ": Is a directory");
  }
  // Only "." and ".." parts are tidied away; links are not resolved here, so the file keeps the
  // name the user gave.
  line.viewFile = path.lexically_normal();
  return line;
}

}  // namespace

// Whether the words ask for a print from the command line.
static bool AsksForBatch(std::span<const std::string_view> args) {
  // The option may stand anywhere before "--", so "a.txt --print" counts too. Behind "--" the same
  // word is a file name.
  for (const std::string_view arg : args) {
    if (arg == "--") {
      return false;
    }
    if (arg == "--print" || arg == "--preview" || arg == "--inspect") {
      return true;
    }
  }
  return false;
}

// The order of the three modes matters: view first, then batch, then a plain start. A line with
// both --view and --print therefore reaches ReadViewLine, which refuses --print as an unknown
// option.
CommandLine ReadCommandLine(std::span<const std::string_view> args,
                            const fs::path& workingDirectory, AddedKeysText addedKeys) {
  // Wrapped in a lambda so that the added keys' text is made only on the paths that show help.
  // Without a function to call, the help simply lacks those lines.
  const auto help = [addedKeys] { return HelpText(addedKeys != nullptr ? addedKeys() : std::string()); };
  const auto beforeEnd = std::find(args.begin(), args.end(), std::string_view("--"));
  if (std::any_of(args.begin(), beforeEnd, IsViewOption)) {
    // Help and version are looked for ahead of the real reading, so "--view --bad -h" shows the
    // help rather than an error. If both are given, the first one wins.
    for (auto arg = args.begin(); arg != beforeEnd; ++arg) {
      switch (OptionOf(*arg)) {
        case Option::Help: return Exit(kExitSuccess, help(), {});
        case Option::Version: return Exit(kExitSuccess, VersionText(), {});
        // OptionOf calls "-S" and "--view" itself Unknown, so nothing may be refused here;
        // ReadViewLine judges those words.
        default: break;
      }
    }
    return ReadViewLine(args, workingDirectory);
  }
  if (AsksForBatch(args)) {
    const auto given = [&](std::string_view a, std::string_view b) {
      return std::find_if(args.begin(), args.end(),
                          [&](std::string_view arg) { return arg == a || arg == b; }) != args.end();
    };
    // Help is tested before version, so it wins whichever of the two comes first on the line.
    if (given("-h", "--help")) {
      return Exit(kExitSuccess, help(), {});
    }
    if (given("-V", "--version")) {
      return Exit(kExitSuccess, VersionText(), {});
    }
    // Only the action is filled in. The caller passes the same arguments to ReadBatchOptions,
    // which reports any mistake in them.
    CommandLine line;
    line.action = CommandLine::Action::Batch;
    return line;
  }
  std::vector<std::string_view> paths;
  bool optionsEnded = false;
  for (const std::string_view arg : args) {
    // Once "--" has been seen every word is a path, so "-- -x" names the file "-x" and a second
    // "--" is a name as well.
    const Option option = optionsEnded ? Option::None : OptionOf(arg);
    // Words are answered strictly in order: "--bad --help" is a usage error, "--help --bad" shows
    // the help.
    switch (option) {
      case Option::Help: return Exit(kExitSuccess, help(), {});
      case Option::Version: return Exit(kExitSuccess, VersionText(), {});
      case Option::EndOfOptions: optionsEnded = true; break;
      case Option::Unknown: return UsageError("unknown option '" + std::string(arg) + "'");
      case Option::None: paths.push_back(arg); break;
    }
  }
  // Counted only after the loop, so a help request or an unknown option is answered before a
  // surplus path.
  if (paths.size() > 1) {
    return UsageError("only one directory or file can be given");
  }
  if (paths.empty()) {
    // The defaults mean Run with both start paths empty: the working directory, with the bar on no
    // named file.
    return CommandLine{};
  }
  return StartAt(paths.front(), workingDirectory);
}

}  // namespace corv
