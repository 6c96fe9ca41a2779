// A print from the command line over a print scenario's tree: the same
// drives, LPT1 and settings file as the full program there, run in this
// process on a headless host, with standard input, standard output and
// standard error of its own.
//
//   PrintScenario s;
//   s.File("A.TXT", "text\n");
//   const BatchResult r = RunBatchOn(s, {"--print", "--to", "-", "A.TXT"});
//   EXPECT_EQ(r.status, 0); r.printed is what went to standard output
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pc/headless_host.h"
#include "shell/batch_run.h"
#include "support/temp_tree.h"
#include "print_scenario.h"

namespace corv::testing {

struct BatchResult {
  int status = -1;
  std::string out;      // the preview and inspection lines
  std::string err;      // the messages
  std::string printed;  // what "--to -" wrote
};

// The arguments are those after the program's name; relative names start
// in the tree's c/ directory (drive C:).
inline BatchResult RunBatchOn(PrintScenario& s, std::vector<std::string> args,
                              std::string_view input = {},
                              std::function<bool()> stop = nullptr) {
  BatchResult r;
  std::vector<std::string_view> words(args.begin(), args.end());
  auto request = ReadBatchOptions(words);
  if (!request) {
    r.status = kBatchUsage;
    r.err = request.error();
    return r;
  }
  TempTree streams;
  streams.File("in", input).File("out");
  const int in = ::open(streams.Path("in").c_str(), O_RDONLY | O_CLOEXEC);
  const int out = ::open(streams.Path("out").c_str(), O_WRONLY | O_CLOEXEC);
  BatchIo io;
  io.out = [&](std::string_view t) { r.out += t; };
  io.err = [&](std::string_view t) { r.err += t; };
  io.inputFd = in;
  io.outputFd = out;
  io.workingDirectory = s.tree.Path("c");
  io.spoolParent = streams.Root();
  io.stopRequested = std::move(stop);
  HeadlessHost host;
  host.SetClock(DosDateTime{DosDate{2024, 3, 7}, DosTime{10, 15, 0, 0}});
  r.status = RunBatch(host, s.MakeConfig(), *request, io);
  ::close(in);
  ::close(out);
  r.printed = streams.Read("out");
  return r;
}

}  // namespace corv::testing
