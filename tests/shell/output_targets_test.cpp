// Every route that writes an output over what a name leads to: PDF pages
// to pdffile: and to a .pdf path, a redirect, an append, the settings file
// and the printers file. What is there may be a device, a FIFO, a
// write-protected file, a link to the job's own input or to another file,
// or a directory: each route writes only what it may, and says why not.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <string>

#include "batch_scenario.h"
#include "platform/pc/headless_host.h"
#include "platform/printing/printer_choices.h"
#include "shell/config_file.h"

namespace corv::testing {
namespace {

enum class Route { PdfFile, PdfPath, Redirect, Append, Settings, Printers };
enum class Target { Device, Fifo, ReadOnly, LinkToInput, LinkToOther, Directory };

constexpr std::string_view kInput = "the input\n";
constexpr std::string_view kOther = "another file\n";

const char* RouteName(Route r) {
  constexpr const char* names[] = {"pdffile:", ".pdf", "--redirect", "append", "settings", "printers"};
  return names[static_cast<int>(r)];
}
const char* TargetName(Target t) {
  constexpr const char* names[] = {"device node", "FIFO", "0444 file", "link to the input",
                                   "link to another file", "directory"};
  return names[static_cast<int>(t)];
}

bool Pdf(Route r) { return r == Route::PdfFile || r == Route::PdfPath; }
bool Batch(Route r) { return r != Route::Settings && r != Route::Printers; }

struct Outcome {
  bool ok = false;
  std::string err;
};

// Runs `route` with its output at c/<name>, IN.TXT the input.
Outcome RunRoute(PrintScenario& s, Route route, const std::string& name) {
  if (Batch(route)) {
    std::vector<std::string> args{"--print", "--no-header"};
    if (route == Route::Redirect) {
      args.push_back("--redirect");
    }
    args.push_back("--to");
    args.push_back(route == Route::PdfFile ? "pdffile:" + name : name);
    args.push_back("IN.TXT");
    const BatchResult r = RunBatchOn(s, args);
    return {r.status == kBatchSuccess, r.err};
  }
  HeadlessHost host;
  Dos dos(s.tree.Config({{'C', "c"}}), host);
  const std::string path = "C:\\" + name;
  if (route == Route::Settings) {
    return {SaveSettings(dos, path, s.settings), {}};
  }
  dos.PrinterSetup().ports[0] = PortConnection{"office", SendAs::Raw};
  dos.PrinterSetup().changed = true;
  return {SavePrinterChoices(dos, path), {}};
}

TEST(OutputTargets, EveryRouteWritesOnlyWhatItMayAndSaysWhyNot) {
  const bool root = ::geteuid() == 0;
  for (Route route : {Route::PdfFile, Route::PdfPath, Route::Redirect, Route::Append, Route::Settings,
                      Route::Printers}) {
    for (Target target : {Target::Device, Target::Fifo, Target::ReadOnly, Target::LinkToInput,
                          Target::LinkToOther, Target::Directory}) {
      SCOPED_TRACE(std::string(RouteName(route)) + " over a " + TargetName(target));
      if (target == Target::LinkToInput && !Batch(route)) {
        continue;  // the settings files have no input
      }
      PrintScenario s;
      s.File("IN.TXT", kInput).File("other.txt", kOther);
      const std::string name = Pdf(route) ? "out.pdf" : "out.txt";
      const std::filesystem::path out = s.tree.Path("c/" + name);
      switch (target) {
        case Target::Device:
          // A node of the null device of its own: a fault here must never
          // reach the system's /dev/null.
          if (!root) {
            continue;  // device nodes are made by root alone; the FIFO row stands for them
          }
          ASSERT_EQ(::mknod(out.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
          break;
        case Target::Fifo: s.tree.Fifo("c/" + name); break;
        case Target::ReadOnly: s.File(name, kOther).tree.Chmod("c/" + name, 0444); break;
        case Target::LinkToInput: s.tree.Symlink("c/" + name, "IN.TXT"); break;
        case Target::LinkToOther: s.tree.Symlink("c/" + name, "other.txt"); break;
        case Target::Directory: s.tree.Dir("c/" + name); break;
      }
      const Outcome got = RunRoute(s, route, name);
      struct stat st {};
      ASSERT_EQ(::lstat(out.c_str(), &st), 0) << "the target is gone";
      EXPECT_TRUE(s.tree.Read("c/IN.TXT") == kInput) << "the input was changed";
      switch (target) {
        case Target::Device:
          EXPECT_TRUE(S_ISCHR(st.st_mode)) << "renamed over";
          EXPECT_EQ(got.ok, Batch(route)) << got.err;  // the settings are no device's
          break;
        case Target::Fifo:
          EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "renamed over";
          EXPECT_FALSE(got.ok);  // nobody reads it
          break;
        case Target::ReadOnly:
          EXPECT_TRUE(S_ISREG(st.st_mode));
          EXPECT_TRUE(s.tree.Read("c/" + name) == kOther) << "the file was replaced";
          EXPECT_FALSE(got.ok);
          if (Batch(route)) {
            EXPECT_NE(got.err.find("Permission denied"), std::string::npos) << got.err;
          }
          break;
        case Target::LinkToInput:
          EXPECT_TRUE(S_ISLNK(st.st_mode));
          EXPECT_FALSE(got.ok);
          EXPECT_EQ(got.err, "corvantis: IN.TXT: is the file printed into\n");
          break;
        case Target::LinkToOther: {
          EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link was replaced, not its target";
          EXPECT_TRUE(got.ok) << got.err;
          const std::string now = s.tree.Read("c/other.txt");
          if (route == Route::Append) {
            EXPECT_TRUE(now.starts_with(kOther) && now.size() > kOther.size()) << now.substr(0, 40);
          } else if (Pdf(route)) {
            EXPECT_TRUE(now.starts_with("%PDF-")) << now.substr(0, 20);
          } else if (route == Route::Redirect) {
            EXPECT_EQ(now.substr(0, 40), "the input\r\n");
          } else {
            EXPECT_FALSE(now == kOther);
          }
          std::vector<std::string> names = s.tree.List("c");
          EXPECT_EQ(names, (std::vector<std::string>{"IN.TXT", "other.txt", name}));
          break;
        }
        case Target::Directory:
          EXPECT_TRUE(S_ISDIR(st.st_mode));
          EXPECT_FALSE(got.ok);
          if (Batch(route)) {
            EXPECT_NE(got.err.find("Is a directory"), std::string::npos) << got.err;
          }
          break;
      }
    }
  }
}

// A name from a shell is the host's name: another entry of the same
// letters, its 8.3 alias or a CP437 reading of its bytes is never the one
// written.
TEST(OutputTargets, RedirectTakesTheNameAsTyped) {
  const std::string latin1 = "caf\xe9.txt";  // not UTF-8
  struct Row {
    std::string typed;
    std::vector<std::string> made;  // the entries after the job, in byte order
  };
  const Row rows[] = {
      {"NOTES.TXT", {"Meeting notes.txt", "NOTES.TXT", "notes.txt", "r\xc3\xa9sum\xc3\xa9.txt"}},
      {"MEETIN~1.TXT", {"MEETIN~1.TXT", "Meeting notes.txt", "notes.txt", "r\xc3\xa9sum\xc3\xa9.txt"}},
      {"r\xc3\xa9sum\xc3\xa9.txt", {"Meeting notes.txt", "notes.txt", "r\xc3\xa9sum\xc3\xa9.txt"}},
      {latin1, {"Meeting notes.txt", latin1, "notes.txt", "r\xc3\xa9sum\xc3\xa9.txt"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.typed);
    PrintScenario s;
    s.tree.File("d/IN.TXT", "typed\n");
    for (const char* name : {"notes.txt", "Meeting notes.txt", "r\xc3\xa9sum\xc3\xa9.txt"}) {
      s.File(name, "kept\n");
    }
    const BatchResult r = RunBatchOn(s, {"--print", "--redirect", "--to", row.typed, "../d/IN.TXT"});
    EXPECT_EQ(r.status, kBatchSuccess) << r.err;
    EXPECT_EQ(s.tree.List("c"), row.made);
    for (const std::string& name : row.made) {
      EXPECT_EQ(s.tree.Read("c/" + name), name == row.typed ? "typed\r\n" : "kept\n") << name;
    }
  }
}

}  // namespace
}  // namespace corv::testing
