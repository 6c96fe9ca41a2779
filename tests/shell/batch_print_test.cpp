// A print from the command line writes the bytes the full program's job
// writes: a table of files, settings and destinations, each printed both
// ways over the same tree (the full program on the headless host, keys and
// all, and the command line) and compared byte for byte.
#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "batch_scenario.h"
#include "print_scenario.h"

namespace corv::testing {
namespace {

// Two files whose pages, tabs, long lines, blank runs and form feed the
// settings of the table treat differently.
std::string Listing(int lines, std::string_view tag) {
  std::string text;
  for (int i = 1; i <= lines; ++i) {
    text += std::string(tag) + " line " + std::to_string(i);
    if (i % 7 == 0) {
      text += "\tafter a tab\tand another";
    }
    if (i % 11 == 0) {
      text += " and a long one that runs on past the right margin of the page, word after word, "
              "so that it wraps";
    }
    // Every fifth line ends in CR LF and is followed by three blank lines; the others end in a
    // bare LF, so both kinds of line end are printed.
    text += i % 5 == 0 ? "\r\n\n\n\n" : "\n";
    if (i == 90) {
      text += "\f";
    }
  }
  return text;
}

// The destination of a row. Interactive, CommandLine and Output each switch on it, so a new value
// has to be considered in all three.
enum class Way : uint8_t {
  Lpt1,            // the channel LPT1: --to lpt1 / P P
  NamedFile,       // a file appended to: --to PATH / the typed device name
  StandardOutput,  // --to - / P P to LPT1
  PdfPath,         // --to out.pdf / LPT1 as pdffile:
  Redirect,        // --redirect --to PATH / R
  RedirectPdf,     // --redirect --to OUT.PDF / R
};

// One row of the table. The saved settings go to both runs, while options reach only the command
// line and same reaches only the full program; the two must mean the same or the bytes will
// differ.
struct Case {
  const char* what;
  Way way;
  std::function<void(SettingsRecord&)> saved;  // the settings file of both runs
  std::vector<std::string> options;            // the command line's own
  std::function<void(SettingsRecord&)> same;   // what the options mean, for the full program
  enum Files : uint8_t { Both, First } files = Both;
  // Picks the keys pressed in the full program. Copies2 and Range2To3 go with First, and their
  // rows give the matching --copies or --pages in options.
  enum Keys : uint8_t { Tagged, Copies2, Range2To3 } keys = Tagged;
};

void Nothing(SettingsRecord&) {}

// The document's creation time is the host's clock's, which the headless
// host does not set.
std::string WithoutDates(const std::string& pdf) {
  // Keeps the key and empties its value, so "/CreationDate (D:20240307)" becomes "/CreationDate
  // ()" on both sides and the sizes stay comparable.
  return std::regex_replace(pdf, std::regex(R"(/(CreationDate|ModDate) \(D:[^)]*\))"), "/$1 ()");
}

// Prints one row twice, each time in a new PrintScenario, so that neither run finds the other's
// output. It keeps a reference to the row, which must outlive it.
class BothWays {
 public:
  explicit BothWays(const Case& c) : c_(c) {}

  std::string Interactive() {
    PrintScenario s;
    Prepare(s);
    switch (c_.way) {
      case Way::NamedFile:
        s.settings.deviceSelect() = 2;
        // D:\OUT.TXT is the tree's d/OUT.TXT, which Prepare has already filled, so the job has
        // something to append to.
        s.SetDeviceName("D:\\OUT.TXT");
        break;
      case Way::PdfPath: s.lpt1 = DosConfig::ParsePrinterChannel("pdffile:" + s.tree.Path("d/out.pdf").string()); break;
      default: break;
    }
    // Comes after Prepare so that it overrides the saved settings, as an option does on the
    // command line.
    c_.same(s.settings);
    s.host.SetClock(DosDateTime{DosDate{2024, 3, 7}, DosTime{10, 15, 0, 0}});
    // The redirect ways are tested first, so files and keys of a row have no effect on the keys
    // pressed for them.
    if (c_.way == Way::Redirect || c_.way == Way::RedirectPdf) {
      s.host.Press("r").Type(c_.way == Way::Redirect ? "D:\\R.TXT" : "D:\\R.PDF").Press("Enter");
    } else if (c_.keys == Case::Copies2) {
      s.host.Press(" ").Press("#").Type("2").Press("Enter").Press("p").Press("p");
    } else if (c_.keys == Case::Range2To3) {
      s.host.Press("Ctrl-P").Press("Enter").Type("2").Press("Enter").Type("3").Press("Enter");
    } else if (c_.files == Case::Both) {
      s.host.Press("Tab").Press("p").Press("p");
    } else {
      s.host.Press("p").Press("p").Press("Enter");
    }
    s.host.Press("Esc").Press("y");
    s.Run();
    return Output(s, "");
  }

  // Hands the error text back through err, so that the test can also require that a successful
  // print says nothing.
  std::string CommandLine(std::string& err) {
    PrintScenario s;
    Prepare(s);
    std::vector<std::string> args{"--print"};
    const std::string d = s.tree.Path("d").string();
    switch (c_.way) {
      case Way::Lpt1: args.insert(args.end(), {"--to", "lpt1"}); break;
      case Way::NamedFile: args.insert(args.end(), {"--to", d + "/OUT.TXT"}); break;
      case Way::StandardOutput: args.insert(args.end(), {"--to", "-"}); break;
      case Way::PdfPath: args.insert(args.end(), {"--to", d + "/out.pdf"}); break;
      case Way::Redirect: args.insert(args.end(), {"--redirect", "--to", d + "/R.TXT"}); break;
      case Way::RedirectPdf: args.insert(args.end(), {"--redirect", "--to", d + "/R.PDF"}); break;
    }
    args.insert(args.end(), c_.options.begin(), c_.options.end());
    args.push_back("A.TXT");
    // A redirect is given A.TXT alone, whatever the row says in files.
    if (c_.files == Case::Both && c_.way != Way::Redirect && c_.way != Way::RedirectPdf) {
      args.push_back("B.TXT");
    }
    const BatchResult r = RunBatchOn(s, args);
    err = r.err;
    EXPECT_EQ(r.status, kBatchSuccess) << r.err;
    return Output(s, r.printed);
  }

 private:
  // Gives both runs the same files, file times and saved settings, so that a difference in the
  // output can only come from the way of printing.
  void Prepare(PrintScenario& s) {
    s.File("A.TXT", Listing(150, "alpha")).File("B.TXT", Listing(40, "beta"));
    s.tree.SetTime("c/A.TXT", 2023, 11, 2, 14, 30).SetTime("c/B.TXT", 2022, 1, 9, 8, 5);
    s.tree.File("d/OUT.TXT", "what was there\r\n");
    c_.saved(s.settings);
  }

  std::string Output(PrintScenario& s, const std::string& printed) {
    switch (c_.way) {
      case Way::Lpt1: return s.Printed();
      case Way::NamedFile: return s.tree.Read("d/OUT.TXT");
      // The command line's bytes come back in printed. The full program passes an empty string and
      // its bytes are taken from the scenario instead.
      case Way::StandardOutput: return printed.empty() ? s.Printed() : printed;
      case Way::PdfPath: return WithoutDates(s.tree.Read("d/out.pdf"));
      case Way::Redirect: return s.tree.Read("d/R.TXT");
      case Way::RedirectPdf: return WithoutDates(s.tree.Read("d/R.PDF"));
    }
    // A way without a case above would give an empty string, which the test reports through its
    // check that the output is not empty.
    return {};
  }

  const Case& c_;
};

TEST(BatchPrint, TheCommandLinePrintsTheBytesOfTheFullProgram) {
  // The flag is a negative one: 0 turns the header on.
  const auto header = [](SettingsRecord& s) { s.headerOff() = 0; };
  const auto numbersAndHeader = [](SettingsRecord& s) {
    s.headerOff() = 0;
    s.lineNumbersOn() = 1;
  };
  const auto modes = [](SettingsRecord& s) {
    s.pmode() = 2;
    s.picaOn() = 1;
    s.specialOn() = 1;
    s.leftMargin() = 6;
    s.rightMargin() = 60;
  };
  const auto compressed = [](SettingsRecord& s) {
    s.compressOn() = 1;
    s.compressLeftMargin() = 4;
    s.compressRightMargin() = 100;
    s.trimLeading() = 1;
    // 30 lines to the page with 22 printed leaves 8 over. The row with --page-length 40 expects 32
    // printed lines, which keeps the same 8.
    s.pageLength() = 30;
    s.printLines() = 22;
  };
  const auto laser = [](SettingsRecord& s) {
    s.landscapeAvailable() = 1;
    s.headerOff() = 0;
  };
  const auto codes = [](SettingsRecord& s) { s.plainRedirect() = 0; };
  // Rows with no options and Nothing in same check that the command line obeys the settings file
  // by itself; the others check that an option acts as the setting it stands for, over a saved one
  // where there is one.
  const std::vector<Case> cases = {
      {"saved settings to LPT1", Way::Lpt1, Nothing, {}, Nothing},
      {"saved header to LPT1", Way::Lpt1, header, {}, Nothing},
      {"--header --line-numbers", Way::Lpt1, Nothing, {"--header", "--line-numbers"}, numbersAndHeader},
      {"--no-header over a saved header", Way::StandardOutput, header, {"--no-header"},
       [](SettingsRecord& s) { s.headerOff() = 1; }},
      {"Pmode 2, pica, special, margins", Way::StandardOutput, modes, {}, Nothing},
      {"--pmode --left --right", Way::Lpt1, Nothing, {"--pmode", "3", "--left", "10", "--right", "50"},
       [](SettingsRecord& s) {
         s.pmode() = 3;
         s.leftMargin() = 10;
         s.rightMargin() = 50;
       }},
      {"--compressed with its margins and --page-length", Way::StandardOutput, compressed,
       {"--compressed", "--page-length", "40"},
       [](SettingsRecord& s) {
         s.compressOn() = 1;
         s.pageLength() = 40;
         s.printLines() = 32;
       }},
      {"--landscape on the laser entry", Way::Lpt1, laser, {"--landscape"},
       [](SettingsRecord& s) { s.landscapeOn() = 1; }},
      {"--no-smart over a saved smart mode", Way::StandardOutput, Nothing, {"--no-smart"},
       [](SettingsRecord& s) { s.smartMode() = 0; }},
      {"--smart over a saved plain mode", Way::Lpt1, [](SettingsRecord& s) { s.smartMode() = 0; },
       {"--smart"}, [](SettingsRecord& s) { s.smartMode() = 1; }},
      {"appended to a named file", Way::NamedFile, header, {}, Nothing},
      {"a PDF file", Way::PdfPath, header, {}, Nothing},
      {"a PDF file in compressed print", Way::PdfPath, compressed, {}, Nothing},
      {"--redirect without codes", Way::Redirect, header, {}, Nothing, Case::First},
      {"--redirect with codes", Way::Redirect, codes, {}, Nothing, Case::First},
      {"--redirect into a PDF", Way::RedirectPdf, header, {}, Nothing, Case::First},
      {"--copies 2", Way::Lpt1, header, {"--copies", "2"}, Nothing, Case::First, Case::Copies2},
      {"--pages 2-3", Way::Lpt1, numbersAndHeader, {"--pages", "2-3"}, Nothing, Case::First,
       Case::Range2To3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BothWays both(c);
    const std::string interactive = both.Interactive();
    std::string err;
    const std::string batch = both.CommandLine(err);
    // Without this, two runs that both printed nothing would count as equal.
    EXPECT_FALSE(interactive.empty());
    EXPECT_EQ(batch.size(), interactive.size());
    // Compared as a plain truth value, so a failure does not dump two whole print jobs; the sizes
    // above give a first hint.
    EXPECT_TRUE(batch == interactive);
    EXPECT_EQ(err, "");
  }
}

// A listing keeps its lines with --no-smart: the line after a wrapped one
// starts a line of its own, where smart mode runs it on after the wrap.
TEST(BatchPrint, NoSmartKeepsTheLineAfterAWrapOnItsOwnLine) {
  const auto print = [](std::string_view option) {
    PrintScenario s;
    s.File("A.TXT", Listing(12, "alpha"));
    const BatchResult r = RunBatchOn(s, {"--print", "--to", "-", std::string(option), "A.TXT"});
    EXPECT_EQ(r.status, kBatchSuccess) << r.err;
    return r.printed.empty() ? s.Printed() : r.printed;
  };
  const std::string plain = print("--no-smart");
  const std::string smart = print("--smart");
  EXPECT_NE(plain.find("\r\nalpha line 12"), std::string::npos);
  EXPECT_EQ(smart.find("\r\nalpha line 12"), std::string::npos);
  EXPECT_NE(smart.find("wraps alpha line 12"), std::string::npos);
}

}  // namespace
}  // namespace corv::testing
