// Argument vectors. Any words (split at zero bytes) go through the command
// line as the program reads it, and a print from the command line among
// them runs whole over a small tree: it ends with status 0, 1 or 2, a usage
// error prints nothing, the settings file is never written, and nothing
// outside the tree changes (every word's slashes are taken out, so each
// path names something inside it). The tree holds the outputs a job must
// never replace: a FIFO, a write-protected file, links to a file and to an
// input, and a directory; after any run each is still what it was (the
// links still links, whatever their targets now hold).
#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "platform/pc/headless_host.h"
#include "platform/pdf/pdf_pages.h"
#include "shell/batch_run.h"
#include "support/temp_tree.h"
#include "term/command_line.h"

namespace corv::fuzz {
namespace {

constexpr size_t kMaxWords = 24;
constexpr std::string_view kSettings(
    "\x07\x31\x1F\x6E\x09\x00\x00", 7);  // the first bytes: colours, a header, Pmode 0

void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "args fuzz: %s\n", what);
    std::abort();
  }
}

void Run(FuzzInput& in) {
  std::vector<std::string> words;
  while (!in.Empty() && words.size() < kMaxWords) {
    std::string word = in.Until(0);
    for (char& c : word) {
      if (c == '/') {
        c = '_';  // no path leaves the tree
      }
    }
    words.push_back(std::move(word));
  }
  const std::vector<std::string_view> args(words.begin(), words.end());
  TempTree tree;
  tree.File("c/A.TXT", "alpha\n\tbeta\fgamma\n").File("c/B.TXT", std::string(300, 'x') + "\n");
  tree.File("c/in", "piped\n").File("c/out").File("d/corv6.cfg", kSettings);
  tree.Fifo("c/fifo.pdf").File("c/ro.pdf", "kept").Chmod("c/ro.pdf", 0444).Dir("c/dir.pdf");
  tree.File("c/other.txt", "other\n").Symlink("c/self.pdf", "A.TXT").Symlink("c/link.pdf", "other.txt");
  const CommandLine line = ReadCommandLine(args, tree.Path("c"));
  if (line.action != CommandLine::Action::Batch) {
    return;
  }
  auto request = ReadBatchOptions(args);
  if (!request) {
    return;
  }
  DosConfig config = tree.Config({{'C', "c"}, {'D', "d"}});
  config.configDirectory = tree.Path("d");
  config.printers[0] = PrinterChannel{PrinterChannel::Kind::Path, tree.Path("c/lpt1.prn").string()};
  config.printers[1] = PrinterChannel{PrinterChannel::Kind::None, {}};
  const int input = ::open(tree.Path("c/in").c_str(), O_RDONLY | O_CLOEXEC);
  const int output = ::open(tree.Path("c/out").c_str(), O_WRONLY | O_CLOEXEC);
  BatchIo io;
  io.out = [](std::string_view) {};
  io.err = [](std::string_view) {};
  io.inputFd = input;
  io.outputFd = output;
  io.workingDirectory = tree.Path("c");
  io.spoolParent = tree.Root();
  HeadlessHost host;
  const int status = RunBatch(host, std::move(config), *request, io);
  ::close(input);
  ::close(output);
  Check(status == kBatchSuccess || status == kBatchFailure || status == kBatchUsage, "a status of its own");
  if (status == kBatchUsage) {
    Check(!tree.Exists("c/lpt1.prn") && tree.Read("c/out").empty(), "a usage error printed");
  }
  Check(tree.Read("d/corv6.cfg") == kSettings, "the settings file was written");
  const auto kind = [&](std::string_view name) {
    struct stat st {};
    return ::lstat(tree.Path(name).c_str(), &st) == 0 ? st.st_mode & (S_IFMT | 07777) : 0;
  };
  Check(S_ISFIFO(kind("c/fifo.pdf")), "the FIFO was replaced");
  Check(kind("c/ro.pdf") == (S_IFREG | 0444) && tree.Read("c/ro.pdf") == "kept", "a write-protected file was written");
  Check(S_ISDIR(kind("c/dir.pdf")), "the directory was replaced");
  Check(S_ISLNK(kind("c/self.pdf")) && S_ISLNK(kind("c/link.pdf")), "a link was replaced by a file");
  for (const std::string& entry : tree.List()) {
    Check(entry == "c" || entry == "d", "something beside the drives");
  }
}

}  // namespace
}  // namespace corv::fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // No print service of the machine's: a CUPS channel is not ready.
  ::setenv("CUPS_SERVER", "/nonexistent/corvantis-fuzz.sock", 1);
  // The drawing libraries keep their fonts for the process; a PDF job's
  // caches go at the end, so the leak check sees only the program's own.
  std::atexit([] { corv::ReleasePageDrawingCaches(); });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  corv::fuzz::FuzzInput in(data, size);
  corv::fuzz::Run(in);
  return 0;
}
