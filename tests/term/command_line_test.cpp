// The command line: each option, a directory, a file, links, a missing path
// and an unknown option, with the stream each answer goes to and the exit
// code.
#include "term/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/temp_tree.h"

namespace corv {
namespace {

namespace fs = std::filesystem;

// Checks how an argument list becomes a decision, without starting the program. Tables of cases go
// through ReadCommandLine against a temporary tree, and the returned CommandLine is compared field
// by field: action, exit code, texts and paths. The viewer's forms have a table of their own,
// since they give a file and typed keys instead of a place to start. The last test reads the help
// text itself.
enum class Stream : uint8_t { None, Out, Err };

struct Case {
  const char* what;
  std::vector<std::string_view> args;
  CommandLine::Action action;
  int exitCode;
  Stream stream;           // where the text goes (the other stream stays empty)
  std::string firstLine;   // the text's first line
  std::string startDir;    // tree-relative; "" the working directory; "." the tree's root
  std::string startFile;   // tree-relative; "" none
};

TEST(CommandLine, EachFormGivesItsStreamTextAndExitCode) {
  TempTree tree;
  // The file comes first, which creates letters for the link placed inside it. That link's target,
  // ann.txt, is relative and so resolves from letters, while gone is never created.
  tree.File("letters/ann.txt", "Dear Ann")
      .Dir("empty")
      .Fifo("pipe")
      .Symlink("to-letters", tree.Path("letters"))
      .Symlink("letters/latest.txt", "ann.txt")
      .Symlink("dangling", tree.Path("gone"));
  // Start directories are expected with links resolved, so the root is resolved too. A temporary
  // directory reached through a link would otherwise compare unequal to the same place.
  const fs::path root = fs::canonical(tree.Root());
  using A = CommandLine::Action;
  // The cases hold views of their arguments, so this string needs a name that outlives the loop; a
  // view of a temporary would dangle.
  const std::string lettersAbsolute = tree.Path("letters").string();
  const std::string usageFirst = "Usage: corvantis [DIR | FILE]";
  // Order decides several rows: --version before --help answers with the version, and -x before
  // --help is an error. The batch options differ: --no-header ahead of --preview still gives
  // Batch, so such a word can't be refused before the rest has been searched for them. A -- ends
  // that search, which makes a following --print a name.
  const std::vector<Case> cases = {
      {"no arguments: the working directory", {}, A::Run, 0, Stream::None, "", "", ""},
      {"--help", {"--help"}, A::Exit, 0, Stream::Out, usageFirst, "", ""},
      {"-h", {"-h"}, A::Exit, 0, Stream::Out, usageFirst, "", ""},
      {"--version", {"--version"}, A::Exit, 0, Stream::Out, "corvantis " CORV_TEST_VERSION, "", ""},
      {"-V", {"-V"}, A::Exit, 0, Stream::Out, "corvantis " CORV_TEST_VERSION, "", ""},
      {"the first of help and version answers", {"--version", "--help"}, A::Exit, 0, Stream::Out,
       "corvantis " CORV_TEST_VERSION, "", ""},
      {"a directory, relative", {"empty"}, A::Run, 0, Stream::None, "", "empty", ""},
      {"a directory, absolute", {lettersAbsolute}, A::Run, 0, Stream::None, "",
       "letters", ""},
      {"a directory with a trailing slash and dots", {"letters/../empty/"}, A::Run, 0,
       Stream::None, "", "empty", ""},
      {"\".\" is the working directory itself", {"."}, A::Run, 0, Stream::None, "", ".", ""},
      {"a link to a directory starts where it leads", {"to-letters"}, A::Run, 0, Stream::None,
       "", "letters", ""},
      {"a file: its directory, the bar on it", {"letters/ann.txt"}, A::Run, 0, Stream::None, "",
       "letters", "letters/ann.txt"},
      {"a file through a linked directory", {"to-letters/ann.txt"}, A::Run, 0, Stream::None, "",
       "letters", "letters/ann.txt"},
      {"a link to a file keeps the link's own name", {"letters/latest.txt"}, A::Run, 0,
       Stream::None, "", "letters", "letters/latest.txt"},
      {"after --, a name that starts with a dash", {"--", "-x"}, A::Exit, kExitUsage, Stream::Err,
       "corvantis: -x: No such file or directory", "", ""},
      {"a missing path", {"nowhere"}, A::Exit, kExitUsage, Stream::Err,
       "corvantis: nowhere: No such file or directory", "", ""},
      {"a link that leads nowhere", {"dangling"}, A::Exit, kExitUsage, Stream::Err,
       "corvantis: dangling: No such file or directory", "", ""},
      {"a file used as a directory", {"letters/ann.txt/"}, A::Exit, kExitUsage, Stream::Err,
       "corvantis: letters/ann.txt/: Not a directory", "", ""},
      {"a fifo is no file to start on", {"pipe"}, A::Exit, kExitUsage, Stream::Err,
       "corvantis: pipe: not a directory or a regular file", "", ""},
      {"an empty name", {""}, A::Exit, kExitUsage, Stream::Err,
       "corvantis: an empty name is no directory or file", "", ""},
      {"an unknown option", {"--colour"}, A::Exit, kExitUsage, Stream::Err,
       "corvantis: unknown option '--colour'", "", ""},
      {"an unknown option before --help", {"-x", "--help"}, A::Exit, kExitUsage, Stream::Err,
       "corvantis: unknown option '-x'", "", ""},
      {"two paths", {"empty", "letters"}, A::Exit, kExitUsage, Stream::Err,
       "corvantis: only one directory or file can be given", "", ""},
      {"--print goes to the shell with its options unread", {"--print", "--bogus", "x"}, A::Batch,
       0, Stream::None, "", "", ""},
      {"--preview and --inspect too, after other words", {"--no-header", "--preview", "x"},
       A::Batch, 0, Stream::None, "", "", ""},
      {"--inspect", {"--inspect", "x"}, A::Batch, 0, Stream::None, "", "", ""},
      {"--help among the options of --print", {"--print", "x", "--help"}, A::Exit, 0, Stream::Out,
       usageFirst, "", ""},
      {"after --, --print is a name", {"--", "--print"}, A::Exit, kExitUsage, Stream::Err,
       "corvantis: --print: No such file or directory", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const CommandLine line = ReadCommandLine(c.args, tree.Root());
    EXPECT_EQ(line.action, c.action);
    EXPECT_EQ(line.exitCode, c.exitCode);
    // For Stream::None this picks err as the text and out as the other, so the two checks below
    // together prove both empty.
    const std::string& text = c.stream == Stream::Out ? line.out : line.err;
    const std::string& other = c.stream == Stream::Out ? line.err : line.out;
    EXPECT_EQ(other, "");
    if (c.stream == Stream::None) {
      EXPECT_EQ(text, "");
    } else {
      EXPECT_EQ(text.substr(0, text.find('\n')), c.firstLine);
    }
    // If the text had no newline, npos + 1 would wrap to 0 and the whole text, reason included,
    // would be compared with the usage and fail.
    if (c.stream == Stream::Err) {
      // One line of reason, then the usage.
      EXPECT_EQ(text.substr(text.find('\n') + 1), UsageText());
    }
    // An empty path means no start directory was set. The root needs its own branch because paths
    // compare element by element, and root / "." has one element more than root.
    const fs::path dir = c.startDir.empty() ? fs::path()
                         : c.startDir == "." ? root
                                             : root / c.startDir;
    EXPECT_EQ(line.startDirectory, dir);
    // The file keeps the name it was given by: for letters/latest.txt that name is expected, not
    // ann.txt, where the link leads.
    EXPECT_EQ(line.startFile, c.startFile.empty() ? fs::path() : root / c.startFile);
  }
}

TEST(CommandLine, TheViewersFormsGiveTheFileAndTheKeysTyped) {
  TempTree tree;
  tree.File("notes.txt", "n").Dir("letters").Fifo("pipe");
  const fs::path root = tree.Root();
  struct ViewCase {
    const char* what;
    std::vector<std::string_view> args;
    std::string file;  // tree-relative; "" standard input
    std::string keys;
    std::string error;  // the first line on standard error; "" none
  };
  // A line number or a search becomes its key, the text and a closing Enter: +120 gives g120 and
  // \r. Other keys after the + pass unchanged, so +G gives G alone. -S adds its key behind those,
  // so +5 with -S gives g5, \r, S.
  const std::vector<ViewCase> cases = {
      {"a file", {"--view", "notes.txt"}, "notes.txt", "", ""},
      {"-v, the file first", {"notes.txt", "-v"}, "notes.txt", "", ""},
      {"no file: standard input", {"--view"}, "", "", ""},
      {"- is standard input", {"-v", "-"}, "", "", ""},
      {"a pipe named as the file", {"-v", "pipe"}, "pipe", "", ""},
      {"+N goes to line N", {"-v", "+120", "notes.txt"}, "notes.txt", "g120\r", ""},
      {"+/PATTERN searches", {"-v", "+/err(or|no)", "notes.txt"}, "notes.txt", "/err(or|no)\r",
       ""},
      {"+?PATTERN searches back", {"-v", "+?x y"}, "", "?x y\r", ""},
      {"+ with other keys types them", {"-v", "+G"}, "", "G", ""},
      {"-S cuts long lines, after the start keys", {"-v", "+5", "-S"}, "", "g5\rS", ""},
      {"after --, -S is a name", {"-v", "--", "-S"}, "-S", "", "corvantis: -S: No such file"},
      {"a missing file", {"-v", "gone.txt"}, "", "", "corvantis: gone.txt: No such file"},
      {"a directory", {"-v", "letters"}, "", "", "corvantis: letters: Is a directory"},
      {"two files", {"-v", "notes.txt", "notes.txt"}, "", "",
       "corvantis: only one file can be viewed"},
      {"an unknown option", {"-v", "-x"}, "", "", "corvantis: unknown option '-x'"},
  };
  for (const ViewCase& c : cases) {
    SCOPED_TRACE(c.what);
    const CommandLine line = ReadCommandLine(c.args, root);
    // A row with an error ends here: its file and keys aren't compared, just the action, the code
    // and how the message begins.
    if (!c.error.empty()) {
      EXPECT_EQ(line.action, CommandLine::Action::Exit);
      EXPECT_EQ(line.exitCode, kExitUsage);
      EXPECT_TRUE(line.err.starts_with(c.error)) << line.err;
      continue;
    }
    EXPECT_EQ(line.action, CommandLine::Action::View);
    // An empty viewFile is standard input. A fifo is accepted as a file to view, though the table
    // above refuses it as a place to start.
    EXPECT_EQ(line.viewFile, c.file.empty() ? fs::path() : root / c.file);
    EXPECT_EQ(line.viewKeys, c.keys);
  }
  EXPECT_EQ(ReadCommandLine(std::vector<std::string_view>{"-v", "--help"}, root).out,
            HelpText());
}

TEST(CommandLine, HelpNamesTheKeysAndEveryVariable) {
  const std::string help = HelpText();
  EXPECT_TRUE(help.starts_with(UsageText()));
  for (const char* part :
       {"--help", "--version", "--print", "--preview", "--inspect", "--to", "--redirect",
        "--pmode", "--header", "--line-numbers", "--copies", "--pages", "--left", "--right",
        "--page-length", "--compressed", "--landscape", "--encoding", "--settings", "--view", "Space", "Enter", "Esc", "CORVDRIVES", "CORVLPT1", "CORVLPT2",
        "CORVLPT3", "CORVPAPER", "CORVDATA", "CORVENCODING", "CORVMONO", "corvantis(1)"}) {
    EXPECT_NE(help.find(part), std::string::npos) << part;
  }
  // Every line fits an 80-column terminal.
  size_t start = 0;
  while (start < help.size()) {
    const size_t end = help.find('\n', start);
    // The newline isn't counted: a line starting at offset 100 with its newline at 179 measures 79
    // and passes; with the newline at 180 it measures 80 and fails.
    EXPECT_LE(end - start, 79u) << help.substr(start, end - start);
    start = end + 1;
  }
}

}  // namespace
}  // namespace corv
