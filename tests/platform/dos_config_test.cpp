// The configuration from the environment's values: drives, printer
// channels, the configuration directory.
#include <unistd.h>

#include "dos_fixture.h"
#include "platform/dos/dos_config_sources.h"

namespace corv {
namespace {

// Turns settings text into a DosConfig and checks the result. One group of tests calls the static
// parsers directly on single strings. The fixture tests start from a plain ConfigSources, change a
// few fields, pass it to ConfigFrom and look at the drives, directories, printers and paper that
// come out. Where a setting shows its effect only in a running layer, a Dos is built on the config
// with a HeadlessHost and asked. Expected paths are formed through the same TempTree that supplied
// the inputs.
TEST(DosConfigParse, DriveMap) {
  // Entries are split at semicolons and malformed ones are dropped without failing the rest:
  // "junk" and "E:relative" leave no drive. The lower-case d becomes D. The second C: also moves
  // the letter to the end, so the order is D, Z, C rather than C, D, Z.
  const auto drives = DosConfig::ParseDriveMap("C:=/home/ann;d:=/mnt/usb;junk;E:relative;Z:=/;C:=/srv");
  ASSERT_EQ(drives.size(), 3u);
  EXPECT_EQ(drives[0].letter, 'D');
  EXPECT_EQ(drives[0].root, "/mnt/usb");
  EXPECT_EQ(drives[1].letter, 'Z');
  EXPECT_EQ(drives[2].letter, 'C');
  EXPECT_EQ(drives[2].root, "/srv");  // a letter given twice keeps its last path
  EXPECT_TRUE(DosConfig::ParseDriveMap("").empty());
}

// An empty name after "cups:" or "pdf:" means the default destination, but "pdffile:" has no
// default to fall back on and gives None. Text with no known prefix is taken whole as a path,
// relative ones such as "out.prn" included.
TEST(DosConfigParse, PrinterChannels) {
  using Kind = PrinterChannel::Kind;
  const struct {
    const char* value;
    Kind kind;
    const char* target;
  } cases[] = {
      {"cups", Kind::CupsDefault, ""},       {"cups:", Kind::CupsDefault, ""},
      {"cups:office", Kind::CupsQueue, "office"}, {"/dev/usb/lp0", Kind::Path, "/dev/usb/lp0"},
      {"out.prn", Kind::Path, "out.prn"},    {"", Kind::None, ""},
      {"none", Kind::None, ""},
      {"pdf", Kind::PdfDefault, ""},         {"pdf:", Kind::PdfDefault, ""},
      {"pdf:office", Kind::PdfQueue, "office"},
      {"pdffile:/tmp/out.pdf", Kind::PdfFile, "/tmp/out.pdf"},
      {"pdffile:", Kind::None, ""},
  };
  for (const auto& c : cases) {
    const PrinterChannel p = DosConfig::ParsePrinterChannel(c.value);
    // Streaming the input text names the failing row, since all rows share these two checks.
    EXPECT_EQ(p.kind, c.kind) << c.value;
    EXPECT_EQ(p.target, c.target) << c.value;
  }
}

// Upper and lower case are equal, and an unknown name such as "latin1" falls back to Auto just as
// an empty value does, so a typing mistake is not an error here.
TEST(DosConfigParse, EncodingChoices) {
  const struct {
    const char* value;
    EncodingChoice choice;
  } cases[] = {
      {"utf-8", EncodingChoice::Utf8}, {"UTF8", EncodingChoice::Utf8},
      {"cp437", EncodingChoice::Cp437}, {"CP437", EncodingChoice::Cp437},
      {"auto", EncodingChoice::Auto},  {"latin1", EncodingChoice::Auto},
      {"", EncodingChoice::Auto},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DosConfig::ParseEncodingChoice(c.value), c.choice) << c.value;
  }
}

class DosConfigTest : public ::testing::Test {
 protected:
  // Creates the home and working directories on disk and sets only those two fields; whatever a
  // test does not set afterwards keeps its ConfigSources default. It may be called repeatedly on
  // one tree, as the table of directories below does for each row.
  ConfigSources Sources() {
    tree.Dir("home/ann").Dir("work");
    ConfigSources s;
    s.home = tree.Path("home/ann").string();
    s.workingDirectory = tree.Path("work");
    return s;
  }
  TempTree tree;
};

TEST(DosConfigParse, PaperFromItsNameOrTheLocale) {
  EXPECT_EQ(DosConfig::ParsePaper("A4"), Paper::A4);
  EXPECT_EQ(DosConfig::ParsePaper("letter"), Paper::Letter);
  EXPECT_EQ(DosConfig::ParsePaper("Letter"), Paper::Letter);
  // An unknown name yields no value instead of a default, which lets the caller go on to the next
  // source of a paper size.
  EXPECT_EQ(DosConfig::ParsePaper("legal"), std::nullopt);
  const struct {
    const char* locale;
    std::optional<Paper> paper;
  } cases[] = {
      {"C", Paper::A4},  // installed: the C library's own paper
      {"C.UTF-8", Paper::A4},
      {"en_US.UTF-8", Paper::Letter},  // installed or not, the territory tells
      {"fr_CA.UTF-8@euro", Paper::Letter},
      {"de_DE.UTF-8", Paper::A4},
      {"en_GB", Paper::A4},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DosConfig::PaperOfLocale(c.locale), c.paper) << c.locale;
  }
}

TEST_F(DosConfigTest, CorvPaperOverridesTheLocale) {
  ConfigSources s = Sources();
  // With neither a named paper nor a locale paper, A4 is the result.
  EXPECT_EQ(ConfigFrom(s).paper, Paper::A4);
  s.localePaper = Paper::Letter;
  EXPECT_EQ(ConfigFrom(s).paper, Paper::Letter);
  s.corvPaper = "A4";
  EXPECT_EQ(ConfigFrom(s).paper, Paper::A4);
  s.corvPaper = "tabloid";  // not a paper the program knows: the locale's
  EXPECT_EQ(ConfigFrom(s).paper, Paper::Letter);
}

// A locale named in the environment is asked for its paper only when a page
// is laid out; CORVPAPER still wins over it.
TEST_F(DosConfigTest, TheLocalesPaperIsAskedWhenPagesAreLaidOut) {
  HeadlessHost host;
  ConfigSources s = Sources();
  s.paperLocale = "xx_US.UTF-8";  // not installed: its territory tells
  const DosConfig letter = ConfigFrom(s);
  // The config carries the locale's name on unresolved; PaperSize() on the Dos built from it gives
  // the answer, here Letter from the US territory.
  EXPECT_EQ(letter.paperLocale, "xx_US.UTF-8");
  EXPECT_EQ(Dos(letter, host).PaperSize(), Paper::Letter);
  s.paperLocale = "xx_DE.UTF-8";
  EXPECT_EQ(Dos(ConfigFrom(s), host).PaperSize(), Paper::A4);
  s.paperLocale = "xx_US.UTF-8";
  s.corvPaper = "a4";
  const DosConfig a4 = ConfigFrom(s);
  // A valid corvPaper leaves no locale name in the config, so nothing remains that could replace
  // A4 by the Letter of "xx_US".
  EXPECT_FALSE(a4.paperLocale);
  EXPECT_EQ(Dos(a4, host).PaperSize(), Paper::A4);
}

// With no drive setting, C: is the home directory and D: the host's root. The configuration
// directory is created while the config is built, whereas the trash directory is only named.
TEST_F(DosConfigTest, Defaults) {
  const DosConfig c = ConfigFrom(Sources());
  ASSERT_EQ(c.drives.size(), 2u);
  EXPECT_EQ(c.drives[0].letter, 'C');
  EXPECT_EQ(c.drives[0].root, tree.Path("home/ann"));
  EXPECT_EQ(c.drives[1].letter, 'D');
  EXPECT_EQ(c.drives[1].root, "/");
  EXPECT_EQ(c.printers[0].kind, PrinterChannel::Kind::CupsDefault);
  EXPECT_EQ(c.printers[1].kind, PrinterChannel::Kind::None);
  EXPECT_EQ(c.printers[2].kind, PrinterChannel::Kind::None);
  EXPECT_EQ(c.workingDirectory, tree.Path("work"));
  EXPECT_EQ(c.configDirectory, tree.Path("home/ann/.config/corvantis"));
  EXPECT_TRUE(tree.Exists("home/ann/.config/corvantis"));
  EXPECT_EQ(c.trashDirectory, tree.Path("home/ann/.local/share/Trash"));
  EXPECT_FALSE(tree.Exists("home/ann/.local/share/Trash"));  // made on first use
  // The drive list ends at D:, so it shows A: to E:.
  HeadlessHost host;
  Dos dos(c, host);
  // Selecting the drive that is already current changes nothing and serves to get the drive count.
  // D: as the last letter would give 4, but the count does not go below 5.
  EXPECT_EQ(dos.SelectDrive(dos.CurrentDrive()), 5);
}

// The settings home is the same for every build: where the program was
// started from, installed or in its build tree, plays no part.
TEST_F(DosConfigTest, TheSettingsAndTheTrashInOrderOfPreference) {
  const struct {
    const char* corvData;
    const char* xdgConfig;
    const char* xdgData;
    const char* configDirectory;
    const char* trashDirectory;
  } cases[] = {
      {nullptr, nullptr, nullptr, "home/ann/.config/corvantis", "home/ann/.local/share/Trash"},
      {nullptr, "xdg", "data", "xdg/corvantis", "data/Trash"},
      {"cfg/here", "xdg", nullptr, "cfg/here", "home/ann/.local/share/Trash"},
      {"", "", "", "home/ann/.config/corvantis", "home/ann/.local/share/Trash"},  // empty: unset
      // A relative base directory is not valid and is ignored.
      {nullptr, "relative/xdg", "relative/data", "home/ann/.config/corvantis", "home/ann/.local/share/Trash"},
  };
  for (const auto& c : cases) {
    ConfigSources s = Sources();
    // Places a table entry under the temporary tree, so "xdg" becomes an absolute path there. Null
    // stays unset, while empty and "relative..." texts pass unchanged because those rows test
    // exactly these forms.
    const auto absolute = [&](const char* v) -> std::optional<std::string> {
      if (v == nullptr) {
        return std::nullopt;
      }
      const std::string text(v);
      return text.empty() || text.starts_with("relative") ? text : tree.Path(text).string();
    };
    s.corvData = absolute(c.corvData);
    s.xdgConfigHome = absolute(c.xdgConfig);
    s.xdgDataHome = absolute(c.xdgData);
    const DosConfig config = ConfigFrom(s);
    // corvData is used as the directory itself, so "cfg/here" gets nothing appended, while the XDG
    // configuration base gets "corvantis" and the XDG data base gets "Trash". corvData does not
    // move the trash.
    EXPECT_EQ(config.configDirectory, tree.Path(c.configDirectory)) << c.configDirectory;
    EXPECT_TRUE(tree.Exists(c.configDirectory)) << c.configDirectory;
    EXPECT_EQ(config.trashDirectory, tree.Path(c.trashDirectory)) << c.trashDirectory;
  }
}

TEST_F(DosConfigTest, ATrashOutsideTheDrivesGetsADriveOfItsOwn) {
  ConfigSources s = Sources();
  // C: covers all of home, and with it the default configuration directory. Only data/Trash lies
  // outside, so it takes D:, the next letter.
  s.corvDrives = "C:=" + tree.Path("home").string();
  s.xdgDataHome = tree.Path("data").string();
  const DosConfig c = ConfigFrom(s);
  ASSERT_EQ(c.drives.size(), 2u);
  EXPECT_EQ(c.drives[1].letter, 'D');
  EXPECT_EQ(c.drives[1].root, tree.Path("data/Trash"));
  // A run without a trash can (a print from the command line) maps none.
  s.trash = false;
  const DosConfig none = ConfigFrom(s);
  EXPECT_EQ(none.drives.size(), 1u);
  EXPECT_TRUE(none.trashDirectory.empty());
}

TEST_F(DosConfigTest, AConfigurationDirectoryOutsideTheDrivesGetsADriveOfItsOwn) {
  ConfigSources s = Sources();
  // The default trash lies under home and so is reachable through D:. Only "elsewhere" needs a new
  // drive, which makes three.
  s.corvDrives = "C:=" + tree.Path("work").string() + ";D:=" + tree.Path("home").string();
  s.corvData = tree.Path("elsewhere").string();
  s.corvLpt = {std::string("cups:office"), std::string("/dev/usb/lp0"), std::nullopt};
  const DosConfig c = ConfigFrom(s);
  ASSERT_EQ(c.drives.size(), 3u);
  EXPECT_EQ(c.drives[2].letter, 'E');
  EXPECT_EQ(c.drives[2].root, tree.Path("elsewhere"));
  EXPECT_EQ(c.printers[0].kind, PrinterChannel::Kind::CupsQueue);
  EXPECT_EQ(c.printers[1].kind, PrinterChannel::Kind::Path);
  HeadlessHost host;
  Dos dos(c, host);
  // The new drive's root is the configuration directory itself, so its DOS path is the bare root
  // of E:.
  EXPECT_EQ(dos.DosPathOf(c.configDirectory), "E:\\");
  EXPECT_EQ(dos.CurrentDrive(), 2);  // started in the working directory, C:
  // work/sub is never created, so the answer depends on the path and not on what exists. A drive's
  // own root counts as held; a parent of the roots, such as "/", does not.
  EXPECT_TRUE(c.DriveHolds(tree.Path("work/sub")));
  EXPECT_TRUE(c.DriveHolds(tree.Path("home")));
  EXPECT_FALSE(c.DriveHolds(tree.Path("outside")));
  EXPECT_FALSE(c.DriveHolds("/"));
  // Under a mapped drive it needs none.
  s.corvData = tree.Path("home/ann/cfg").string();
  EXPECT_EQ(ConfigFrom(s).drives.size(), 2u);
}

}  // namespace
}  // namespace corv
