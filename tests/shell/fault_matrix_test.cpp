// The fault matrix: every operation that writes, run in the whole program
// once for every fault point it reaches (an open or create refused, a read
// error, a write error, a short write, a full disk, a failed close, a
// failed rename, delete or directory made), with the fault injected there.
// After each: every file the operation did not set out to change is
// byte-identical, its destination is either complete or not there at all
// (never partial; over a file that exists: that file whole or the new one
// whole, never neither), a failure was shown, and the program still takes
// the next key.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/pc/headless_host.h"
#include "platform/pc/screen_text.h"
#include "shell/program.h"
#include "support/temp_tree.h"

namespace corv {
namespace {

namespace fs = std::filesystem;

const std::string kLetter = std::string("Dear Ann,\r\n") + std::string(5000, 'x') + "\r\nend\r\n";
constexpr int kErrorTone = 392;
constexpr std::string_view kOldPdf = "an earlier document";
const std::string kOldFile = "the file that was there";

using Snapshot = std::map<std::string, std::string>;  // relative path: content, "<dir>" or "<link to T>"

// Drives C: and D: are the tree's folders c and d; the settings file lives
// in C:\CFG. C:\ lists CFG first, then A.TXT (the bar's second row).
// The CUPS queue of tests/platform/cups_test.sh's private daemon, and the
// file its backend writes each job to; empty without the daemon.
std::string CupsQueue() { return std::getenv("CORV_CUPS_TEST") ? std::getenv("CORV_CUPS_QUEUE") : ""; }
fs::path CupsOut() { return std::getenv("CORV_CUPS_OUT") ? std::getenv("CORV_CUPS_OUT") : ""; }
constexpr const char* kCupsOut = "<the CUPS queue's file>";

struct MatrixRun {
  explicit MatrixRun(bool trashcan, bool cups = false) : cups_(cups) {
    tree.Dir("c/CFG").Dir("d").File("c/A.TXT", kLetter).File("c/KEEP.TXT", "keep");
    tree.File("c/OLD.PDF", kOldPdf);
    SettingsRecord settings;
    settings.titlePause() = 0;
    settings.soundOff() = 0;
    settings.trashcanOn() = trashcan ? 1 : 0;
    stored = std::string(settings.Bytes().begin(), settings.Bytes().end());
    tree.File("c/CFG/corv6.cfg", stored);
    tree.File("lpt1.prn");
    config = tree.Config({{'C', "c"}, {'D', "d"}});
    config.configDirectory = tree.Path("c/CFG");
    config.trashDirectory = tree.Path("c/TRASHCAN");
    config.printers[0] = PrinterChannel{PrinterChannel::Kind::Path, tree.Path("lpt1.prn")};
    if (cups_) {
      config.printers[0] = PrinterChannel{PrinterChannel::Kind::CupsQueue, CupsQueue()};
      fs::remove(CupsOut());
    }
  }

  Snapshot Files() const {
    Snapshot files;
    for (const auto& e : fs::recursive_directory_iterator(tree.Root())) {
      // By the entry's own name: a link is not taken for the file it leads to.
      const std::string rel = e.path().lexically_relative(tree.Root()).string();
      files[rel] = e.is_symlink()     ? "<link to " + fs::read_symlink(e.path()).string() + ">"
                   : e.is_directory() ? "<dir>"
                                      : tree.Read(rel);
    }
    if (cups_ && fs::exists(CupsOut())) {
      std::ifstream in(CupsOut(), std::ios::binary);
      files[kCupsOut] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return files;
  }

  TempTree tree;
  std::string stored;  // the settings file as it was before the run
  DosConfig config;
  HeadlessHost host;
  std::unique_ptr<Program> program;

 private:
  bool cups_;
};

// One writing operation: its keys (the bar on A.TXT), the files it sets out
// to change, and whether what it left there is the whole result (true) or
// nothing of it (false); anything else is a partial destination.
struct Operation {
  const char* name;
  bool trashcan;
  std::function<void(HeadlessHost&)> keys;
  std::set<std::string> changes;
  // `clean`: the files after the operation ran without a fault.
  std::function<std::optional<bool>(const MatrixRun&, const Snapshot& s, const Snapshot& clean)>
      completed;
  bool cups = false;  // LPT1 is the CUPS queue
  // Files made before the run besides the usual ones (a destination that
  // exists already).
  std::function<void(TempTree&)> setup = nullptr;
  // LPT1 writes PDF pages to this file of the tree (pdffile:) instead.
  const char* pdfFile = nullptr;
};


bool Is(const Snapshot& s, const std::string& path, const std::string& content) {
  auto it = s.find(path);
  return it != s.end() && it->second == content;
}
bool Absent(const Snapshot& s, const std::string& path) { return !s.contains(path); }

// Whole or nothing: `whole` when the operation's result is there as it
// should be, `nothing` when the files are as they were.
std::optional<bool> WholeOrNothing(bool whole, bool nothing) {
  if (whole) {
    return true;
  }
  if (nothing) {
    return false;
  }
  return std::nullopt;
}

// PDF pages over a file that exists: the whole new document, or the
// earlier file as it was (through a link: the file it leads to, the link
// kept).
std::optional<bool> PdfOrTheEarlierFile(const Snapshot& s) {
  const std::string& file = s.at("c/OLD.PDF");
  return WholeOrNothing(file.starts_with("%PDF-") && file.ends_with("%%EOF\n"), file == kOldPdf);
}

// A move into the trash can: the file and its record both in the trash, or
// the file where it was and no record (never a record of nothing, never a
// file the desktop cannot put back).
const std::set<std::string> kTrashChanges = {"c/A.TXT",          "c/TRASHCAN",
                                             "c/TRASHCAN/files", "c/TRASHCAN/info",
                                             "c/TRASHCAN/files/A.TXT", "c/TRASHCAN/info/A.TXT.trashinfo"};
std::optional<bool> InTheCanOrWhereItWas(const MatrixRun&, const Snapshot& s, const Snapshot&) {
  const auto record = s.find("c/TRASHCAN/info/A.TXT.trashinfo");
  const bool recorded = record != s.end() && record->second.starts_with("[Trash Info]\nPath=/") &&
                        record->second.find("/c/A.TXT\nDeletionDate=") != std::string::npos;
  return WholeOrNothing(Absent(s, "c/A.TXT") && Is(s, "c/TRASHCAN/files/A.TXT", kLetter) && recorded,
                        Is(s, "c/A.TXT", kLetter) && Absent(s, "c/TRASHCAN/files/A.TXT") &&
                            Absent(s, "c/TRASHCAN/info/A.TXT.trashinfo"));
}

const std::vector<Operation>& Operations() {
  static const std::vector<Operation> ops = {
      {"settings save", false, [](HeadlessHost& h) { h.Press("Esc").Press("y"); },
       {"c/CFG/corv6.cfg"},
       [](const MatrixRun& r, const Snapshot& s, const Snapshot&) {
         const std::string saved = s.at("c/CFG/corv6.cfg");
         return WholeOrNothing(saved.size() == SettingsRecord::kSize && saved != r.stored,
                               saved == r.stored);
       }},
      {"make directory", false, [](HeadlessHost& h) { h.Press("F5").Type("NEWDIR").Press("Enter"); },
       {"c/NEWDIR"},
       [](const MatrixRun&, const Snapshot& s, const Snapshot&) {
         return WholeOrNothing(Is(s, "c/NEWDIR", "<dir>"), Absent(s, "c/NEWDIR"));
       }},
      {"rename", false,
       [](HeadlessHost& h) { h.Press("Down").Press("Alt-R").Type("B.TXT").Press("Enter"); },
       {"c/A.TXT", "c/B.TXT"},
       [](const MatrixRun&, const Snapshot& s, const Snapshot&) {
         return WholeOrNothing(Is(s, "c/B.TXT", kLetter) && Absent(s, "c/A.TXT"),
                               Is(s, "c/A.TXT", kLetter) && Absent(s, "c/B.TXT"));
       }},
      {"delete", false, [](HeadlessHost& h) { h.Press("Down").Press("Alt-D").Press("y"); },
       {"c/A.TXT"},
       [](const MatrixRun&, const Snapshot& s, const Snapshot&) {
         return WholeOrNothing(Absent(s, "c/A.TXT"), Is(s, "c/A.TXT", kLetter));
       }},
      {"delete into the trash can", true,
       [](HeadlessHost& h) { h.Press("Down").Press("Alt-D").Press("y"); }, kTrashChanges, InTheCanOrWhereItWas},
      {"tagged delete into the trash can", true,
       [](HeadlessHost& h) { h.Press("Down").Press("Space").Type("fd"); }, kTrashChanges, InTheCanOrWhereItWas},
      // Out of the trash: the file back whole where it was, or still in
      // the trash with its record.
      {"restore from the trash", false, [](HeadlessHost& h) { h.Press("Alt-T").Type("r"); }, kTrashChanges,
       [](const MatrixRun&, const Snapshot& s, const Snapshot&) {
         return WholeOrNothing(Is(s, "c/A.TXT", kLetter) && Absent(s, "c/TRASHCAN/files/A.TXT"),
                               Absent(s, "c/A.TXT") && Is(s, "c/TRASHCAN/files/A.TXT", kLetter) &&
                                   s.contains("c/TRASHCAN/info/A.TXT.trashinfo"));
       },
       false,
       [](TempTree& t) {
         fs::remove(t.Path("c/A.TXT"));
         t.File("c/TRASHCAN/files/A.TXT", kLetter)
             .File("c/TRASHCAN/info/A.TXT.trashinfo",
                   "[Trash Info]\nPath=" + t.Path("c/A.TXT").string() + "\nDeletionDate=2026-05-01T10:00:00\n");
       }},
      {"copy", false,
       [](HeadlessHost& h) { h.Press("Down").Press("Space").Type("fcD:").Press("Enter"); },
       {"d/A.TXT"},
       [](const MatrixRun&, const Snapshot& s, const Snapshot&) {
         return WholeOrNothing(Is(s, "d/A.TXT", kLetter), Absent(s, "d/A.TXT"));
       }},
      {"move", false,
       [](HeadlessHost& h) { h.Press("Down").Press("Space").Type("fmD:").Press("Enter"); },
       {"c/A.TXT", "d/A.TXT"},
       [](const MatrixRun&, const Snapshot& s, const Snapshot&) {
         // A source that cannot be deleted after its copy stays beside it,
         // unreported: the move counts as done.
         return WholeOrNothing(Is(s, "d/A.TXT", kLetter),
                               Is(s, "c/A.TXT", kLetter) && Absent(s, "d/A.TXT"));
       }},
      {"redirect", false, [](HeadlessHost& h) { h.Press("Down").Press("R").Type("OUT.PRN").Press("Enter"); },
       {"c/OUT.PRN"},
       [](const MatrixRun&, const Snapshot& s, const Snapshot& clean) {
         // The file keeps what the job wrote before it failed, as a printer would.
         const std::string& whole = clean.at("c/OUT.PRN");
         return WholeOrNothing(Is(s, "c/OUT.PRN", whole),
                               Absent(s, "c/OUT.PRN") || whole.starts_with(s.at("c/OUT.PRN")));
       }},
      // Over a file that exists, answered Y: at every fault point the file
      // that was there stays whole, or the new one is there whole.
      {"copy over a file that exists", false,
       [](HeadlessHost& h) { h.Press("Down").Press("Space").Type("fcD:").Press("Enter").Type("y"); },
       {"d/A.TXT"},
       [](const MatrixRun&, const Snapshot& s, const Snapshot&) {
         return WholeOrNothing(Is(s, "d/A.TXT", kLetter), Is(s, "d/A.TXT", kOldFile));
       },
       false, [](TempTree& t) { t.File("d/A.TXT", kOldFile); }},
      {"move over a file that exists", false,
       [](HeadlessHost& h) { h.Press("Down").Press("Space").Type("fmD:").Press("Enter").Type("y"); },
       {"c/A.TXT", "d/A.TXT"},
       [](const MatrixRun&, const Snapshot& s, const Snapshot&) {
         return WholeOrNothing(Is(s, "d/A.TXT", kLetter),
                               Is(s, "c/A.TXT", kLetter) && Is(s, "d/A.TXT", kOldFile));
       },
       false, [](TempTree& t) { t.File("d/A.TXT", kOldFile); }},
      {"redirect onto a file that exists", false,
       [](HeadlessHost& h) { h.Press("Down").Press("R").Type("OUT.PRN").Press("Enter").Type("y"); },
       {"c/OUT.PRN"},
       [](const MatrixRun&, const Snapshot& s, const Snapshot& clean) {
         return WholeOrNothing(Is(s, "c/OUT.PRN", clean.at("c/OUT.PRN")), Is(s, "c/OUT.PRN", kOldFile));
       },
       false, [](TempTree& t) { t.File("c/OUT.PRN", kOldFile); }},
      {"redirect onto a .PDF file", false,
       [](HeadlessHost& h) { h.Press("Down").Press("R").Type("OLD.PDF").Press("Enter").Press("y"); },
       {"c/OLD.PDF"},
       [](const MatrixRun&, const Snapshot& s, const Snapshot&) {
         // A PDF is a whole document or none: the earlier file stays.
         const std::string& file = s.at("c/OLD.PDF");
         return WholeOrNothing(file.starts_with("%PDF-") && file.ends_with("%%EOF\n"),
                               file == kOldPdf);
       }},
      {"print to a PDF file over one that exists", false,
       [](HeadlessHost& h) { h.Press("Down").Press("p").Press("p").Press("Enter"); }, {"c/OLD.PDF"},
       [](const MatrixRun&, const Snapshot& s, const Snapshot&) { return PdfOrTheEarlierFile(s); },
       false, nullptr, "c/OLD.PDF"},
      {"print to a PDF file through a link", false,
       [](HeadlessHost& h) { h.Press("Down").Press("p").Press("p").Press("Enter"); },
       {"c/OLD.PDF", "c/LINK.PDF"},
       [](const MatrixRun&, const Snapshot& s, const Snapshot&) -> std::optional<bool> {
         if (!Is(s, "c/LINK.PDF", "<link to OLD.PDF>")) {
           return std::nullopt;  // the link itself was replaced
         }
         return PdfOrTheEarlierFile(s);
       },
       false, [](TempTree& t) { t.Symlink("c/LINK.PDF", "OLD.PDF"); }, "c/LINK.PDF"},
      {"print to a file channel", false, [](HeadlessHost& h) { h.Press("Down").Press("p").Press("p").Press("Enter"); },
       {"lpt1.prn"},
       [](const MatrixRun&, const Snapshot& s, const Snapshot& clean) {
         // A printer keeps what it was sent before the failure.
         const std::string& printed = s.at("lpt1.prn");
         const std::string& whole = clean.at("lpt1.prn");
         return WholeOrNothing(printed == whole, whole.starts_with(printed));
       }},
  };
  return ops;
}

struct Result {
  Snapshot before, after;
  FaultCounts reached;
  TextScreen atPause;
  bool quitShown = false;
  size_t tonesBefore = 0;
  bool errorTone = false;
  bool ended = false;
  RunEnd runEnd = RunEnd::SettingsSaved;
};

// Runs `op` with `plan` set just before its keys, and the plan cleared
// once it is done. Then a key no screen takes, Esc and Y: the Quit
// pull-down must come and end the run.
Result RunOperation(const Operation& op, const FaultPlan& plan) {
  MatrixRun r(op.trashcan, op.cups);
  if (op.setup) {
    op.setup(r.tree);
  }
  if (op.pdfFile != nullptr) {
    r.config.printers[0] = PrinterChannel{PrinterChannel::Kind::PdfFile, r.tree.Path(op.pdfFile).string()};
  }
  Result out;
  out.before = r.Files();
  HeadlessHost& h = r.host;
  h.Look([&](const Pc&) {
    r.program->dos().Faults() = plan;
    out.tonesBefore = h.Tones().size();
  });
  op.keys(h);
  h.Look([&](const Pc& pc) {
    out.reached = r.program->dos().FaultPointsReached();
    r.program->dos().Faults() = FaultPlan{};
    out.atPause = pc.screen;
    for (size_t i = out.tonesBefore; i < h.Tones().size(); ++i) {
      out.errorTone = out.errorTone || h.Tones()[i].frequency == kErrorTone;
    }
  });
  // Then the next keys: Esc until the Quit pull-down comes (a message that
  // waits for any key takes one, the print error prompt takes Esc), N to
  // stay each time, and at last Esc and Y. F3 first takes a message and
  // nothing else; N answers one that asks for the next file.
  h.Press("F3");
  if (std::string(op.name) != "settings save") {
    h.Press("n");
    for (int i = 0; i < 4; ++i) {
      h.Press("Esc").Look([&](const Pc& pc) {
        out.quitShown = out.quitShown || ScreenText(pc.screen, 5, 57, 17) == "  Quit Corvantis?";
      });
      h.Press("n");
    }
    h.Press("Esc").Press("y");
  }
  r.program = std::make_unique<Program>(h, r.config);
  out.runEnd = r.program->Run();
  // After the save the run ends; a failed one shows its message until a key.
  const bool saving = std::string(op.name) == "settings save";
  out.ended = r.program->ShutdownDone() && (saving || h.ScriptLeft() == 0);
  if (saving) {  // the program waits no more after the answer: read what the save reached
    out.reached = r.program->dos().FaultPointsReached();
    for (size_t i = out.tonesBefore; i < h.Tones().size(); ++i) {
      out.errorTone = out.errorTone || h.Tones()[i].frequency == kErrorTone;
    }
  }
  out.after = r.Files();
  return out;
}

// Whether the screen tells of a failure: the error tone aside, the
// messages of the operations say so in one of these words.
bool ShowsFailure(const TextScreen& screen) {
  static const char* const kWords[] = {"not found", "NOT", "Can not", "ERROR", "PROTECT",
                                       "not ready", "full", "Error"};
  for (int row = 0; row < kScreenRows; ++row) {
    const std::string line = ScreenText(screen, row, 0, kScreenCols);
    for (const char* w : kWords) {
      if (line.find(w) != std::string::npos) {
        return true;
      }
    }
  }
  return false;
}

struct Fault {
  std::string name;
  FaultPlan plan;
};

// Every fault point `reached` counts, one plan each.
std::vector<Fault> FaultsAt(const FaultCounts& reached) {
  std::vector<Fault> faults;
  auto each = [&](const char* what, int count, auto set) {
    for (int n = 1; n <= count; ++n) {
      FaultPlan plan;
      set(plan, n);
      faults.push_back({std::string(what) + " " + std::to_string(n), plan});
    }
  };
  each("open refused", reached.opens, [](FaultPlan& p, int n) { p.failOpen = n; });
  each("read error", reached.reads, [](FaultPlan& p, int n) { p.failRead = n; });
  each("write error", reached.writes, [](FaultPlan& p, int n) { p.failWrite = n; });
  each("short write", reached.writes, [](FaultPlan& p, int n) {
    p.shortenWrite = n;
    p.shortenTo = 1;
  });
  each("disk full", reached.writes, [](FaultPlan& p, int n) { p.diskFullFrom = n; });
  each("close failed", reached.closes, [](FaultPlan& p, int n) { p.failClose = n; });
  each("rename failed", reached.renames, [](FaultPlan& p, int n) { p.failRename = n; });
  each("delete failed", reached.deletes, [](FaultPlan& p, int n) { p.failDelete = n; });
  each("directory not made", reached.makeDirectories,
       [](FaultPlan& p, int n) { p.failMakeDirectory = n; });
  return faults;
}

// The files outside what `op` sets out to change (and the settings file,
// which every run but the save rewrites at its end).
Snapshot Untouchable(const Operation& op, Snapshot s) {
  for (auto it = s.begin(); it != s.end();) {
    const bool settings = it->first == "c/CFG/corv6.cfg" && !op.changes.contains(it->first);
    it = op.changes.contains(it->first) || settings ? s.erase(it) : std::next(it);
  }
  return s;
}

void RunMatrix(const Operation& op) {
  const Result clean = RunOperation(op, FaultPlan{});
  ASSERT_TRUE(clean.ended) << op.name;
  EXPECT_EQ(clean.runEnd, RunEnd::SettingsSaved) << op.name;
  ASSERT_EQ(op.completed(MatrixRun(op.trashcan, op.cups), clean.after, clean.after),
            std::optional<bool>(true))
      << op.name << ": without a fault the operation is done";
  const std::vector<Fault> faults = FaultsAt(clean.reached);
  EXPECT_FALSE(faults.empty()) << op.name;
  int failures = 0;
  for (const Fault& f : faults) {
    SCOPED_TRACE(std::string(op.name) + ", " + f.name);
    const Result r = RunOperation(op, f.plan);
    EXPECT_EQ(Untouchable(op, r.after), Untouchable(op, r.before)) << "files left alone";
    const std::optional<bool> done = op.completed(MatrixRun(op.trashcan, op.cups), r.after, clean.after);
    EXPECT_TRUE(done.has_value()) << "a partial destination";
    if (done == false) {
      ++failures;
      EXPECT_TRUE(r.errorTone || ShowsFailure(r.atPause)) << "the failure shown";
    }
    EXPECT_TRUE(r.ended) << "the program takes the next keys and ends";
    if (std::string(op.name) != "settings save") {
      EXPECT_TRUE(r.quitShown) << "the next keys work";
      EXPECT_EQ(r.runEnd, RunEnd::SettingsSaved) << "the exit's save, without a fault";
    } else if (done == false) {
      EXPECT_EQ(r.runEnd, RunEnd::SettingsNotSaved) << "the failed save reported";
    }
  }
  std::printf("fault matrix: %s: %zu fault points, %d failed the operation\n", op.name,
              faults.size(), failures);
}

TEST(FaultMatrix, EveryWritingOperationSurvivesAFaultAtEveryPoint) {
  for (const Operation& op : Operations()) {
    RunMatrix(op);
  }
}

// Through the private CUPS daemon of tests/platform/cups_test.sh.
TEST(FaultMatrix, PrintToACupsQueue) {
  if (CupsQueue().empty()) {
    GTEST_SKIP() << "needs a CUPS daemon: run tests/platform/cups_test.sh";
  }
  RunMatrix(Operation{
      "print to a CUPS queue", false,
      [](HeadlessHost& h) { h.Press("Down").Press("p").Press("p").Press("Enter"); },
      {kCupsOut},
      [](const MatrixRun&, const Snapshot& s, const Snapshot& clean) {
        // A job that failed is cancelled: nothing, or (once the printer had
        // it) what it was sent.
        const std::string whole = clean.at(kCupsOut);
        const std::string printed = s.contains(kCupsOut) ? s.at(kCupsOut) : "";
        return WholeOrNothing(printed == whole, whole.starts_with(printed));
      },
      true});
}

}  // namespace
}  // namespace corv

namespace corv {
namespace {

// The CUPS row's other fault: the job cancelled from outside (as `cancel`
// does) while it is being sent. The printer gets nothing, the failure is
// shown with the scheduler's word for it, and the program goes on.
TEST(FaultMatrix, PrintToACupsQueueCancelledFromOutsideWhileSent) {
  if (CupsQueue().empty()) {
    GTEST_SKIP() << "needs a CUPS daemon: run tests/platform/cups_test.sh";
  }
  MatrixRun r(false, true);
  // Long enough that the job is sent in several pieces: the first goes out
  // after about 260 of the host's keyboard checks (one a KiB), the cancel
  // comes after 400.
  std::string big;
  while (big.size() < 600'000) {
    big += "A line of the letter that is long enough to count.\r\n";
  }
  r.tree.File("c/A.TXT", big);
  const Snapshot before = r.Files();
  HeadlessHost& h = r.host;
  TextScreen alert;
  bool quitShown = false;
  h.Press("Down").Press("p").Press("p").Press("Enter");
  h.WhileBusy(400).Look([](const Pc&) {
    const std::string command = "cancel -a " + CupsQueue() + " >/dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0);
  });
  h.Press("x").WhenWaiting();  // a key the job reads and drops
  h.Capture(alert).Press("F3");
  h.Press("Esc").Look([&](const Pc& pc) {
    quitShown = ScreenText(pc.screen, 5, 57, 17) == "  Quit Corvantis?";
  });
  h.Press("y");
  r.program = std::make_unique<Program>(h, r.config);
  EXPECT_EQ(r.program->Run(), RunEnd::SettingsSaved);
  EXPECT_TRUE(quitShown) << "the next keys work";
  const Snapshot after = r.Files();
  EXPECT_FALSE(after.contains(kCupsOut)) << "nothing printed";
  const std::string line = ScreenText(alert, 2, 2, 76);
  EXPECT_TRUE(line.starts_with(" Printer not ready. Press a key  (the job was cancelled from outside)"))
      << line;
  Operation print{"print to a CUPS queue", false, {}, {kCupsOut}, {}, true};
  EXPECT_EQ(Untouchable(print, after), Untouchable(print, before)) << "files left alone";
}

}  // namespace
}  // namespace corv

namespace corv {
namespace {

// The job cancelled from outside at every write of the print: once the
// job exists the printer gets nothing of it and the screen says it was
// cancelled from outside; a cancel before the job was made finds no job,
// and the job prints whole.
TEST(FaultMatrix, PrintToACupsQueueCancelledFromOutsideAtEveryWrite) {
  if (CupsQueue().empty()) {
    GTEST_SKIP() << "needs a CUPS daemon: run tests/platform/cups_test.sh";
  }
  // Long enough to be sent in several writes.
  const Operation print{"print to a CUPS queue", false,
                        [](HeadlessHost& h) { h.Press("Down").Press("p").Press("p").Press("Enter"); },
                        {kCupsOut}, {}, true, [](TempTree& tree) {
                          std::string big;
                          while (big.size() < 600'000) {
                            big += "A line of the letter that is long enough to count.\r\n";
                          }
                          tree.File("c/A.TXT", big);
                        }};
  const Result clean = RunOperation(print, FaultPlan{});
  const std::string whole = clean.after.at(kCupsOut);
  ASSERT_GT(clean.reached.writes, 0);
  int cancelled = 0;
  for (int n = 1; n <= clean.reached.writes; ++n) {
    SCOPED_TRACE("cancelled before write " + std::to_string(n));
    FaultPlan plan;
    plan.callBeforeWrite = n;
    plan.beforeWrite = [] {
      const std::string command = "cancel -a " + CupsQueue() + " >/dev/null 2>&1";
      EXPECT_EQ(std::system(command.c_str()), 0);
    };
    const Result r = RunOperation(print, plan);
    const std::string printed = r.after.contains(kCupsOut) ? r.after.at(kCupsOut) : "";
    EXPECT_TRUE(printed.empty() || printed == whole) << "nothing, or the job whole";
    if (printed.empty()) {
      ++cancelled;
      const std::string line = ScreenText(r.atPause, 2, 2, 76);
      EXPECT_NE(line.find("(the job was cancelled from outside)"), std::string::npos) << line;
    }
    EXPECT_TRUE(r.quitShown) << "the next keys work";
  }
  EXPECT_GT(cancelled, 0);
}

}  // namespace
}  // namespace corv
