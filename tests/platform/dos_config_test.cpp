// The configuration from the environment's values: drives, printer
// channels, the configuration directory.
#include <unistd.h>

#include "dos_fixture.h"
#include "platform/dos/dos_config_sources.h"

namespace corv {
namespace {

TEST(DosConfigParse, DriveMap) {
  const auto drives = DosConfig::ParseDriveMap("C:=/home/ann;d:=/mnt/usb;junk;E:relative;Z:=/;C:=/srv");
  ASSERT_EQ(drives.size(), 3u);
  EXPECT_EQ(drives[0].letter, 'D');
  EXPECT_EQ(drives[0].root, "/mnt/usb");
  EXPECT_EQ(drives[1].letter, 'Z');
  EXPECT_EQ(drives[2].letter, 'C');
  EXPECT_EQ(drives[2].root, "/srv");  // a letter given twice keeps its last path
  EXPECT_TRUE(DosConfig::ParseDriveMap("").empty());
}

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
    EXPECT_EQ(p.kind, c.kind) << c.value;
    EXPECT_EQ(p.target, c.target) << c.value;
  }
}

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
  ConfigSources Sources() {
    tree.Dir("home/ann").Dir("work");
    ConfigSources s;
    s.home = tree.Path("home/ann").string();
    s.workingDirectory = tree.Path("work");
    s.executableDirectory = tree.Path("no/such/bin");
    return s;
  }
  TempTree tree;
};

TEST(DosConfigParse, PaperFromItsNameOrTheLocale) {
  EXPECT_EQ(DosConfig::ParsePaper("A4"), Paper::A4);
  EXPECT_EQ(DosConfig::ParsePaper("letter"), Paper::Letter);
  EXPECT_EQ(DosConfig::ParsePaper("Letter"), Paper::Letter);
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
  EXPECT_EQ(ConfigFrom(s).paper, Paper::A4);
  s.localePaper = Paper::Letter;
  EXPECT_EQ(ConfigFrom(s).paper, Paper::Letter);
  s.corvPaper = "A4";
  EXPECT_EQ(ConfigFrom(s).paper, Paper::A4);
  s.corvPaper = "tabloid";  // not a paper the program knows: the locale's
  EXPECT_EQ(ConfigFrom(s).paper, Paper::Letter);
}

TEST_F(DosConfigTest, Defaults) {
  const DosConfig c = ConfigFrom(Sources());
  ASSERT_EQ(c.drives.size(), 2u);
  EXPECT_EQ(c.drives[0].letter, 'C');
  EXPECT_EQ(c.drives[0].root, tree.Path("home/ann"));
  EXPECT_EQ(c.drives[1].letter, 'Z');
  EXPECT_EQ(c.drives[1].root, "/");
  EXPECT_EQ(c.printers[0].kind, PrinterChannel::Kind::CupsDefault);
  EXPECT_EQ(c.printers[1].kind, PrinterChannel::Kind::None);
  EXPECT_EQ(c.printers[2].kind, PrinterChannel::Kind::None);
  EXPECT_EQ(c.workingDirectory, tree.Path("work"));
  // No writable executable directory: ~/.config/corvantis, created.
  EXPECT_EQ(c.configDirectory, tree.Path("home/ann/.config/corvantis"));
  EXPECT_TRUE(tree.Exists("home/ann/.config/corvantis"));
}

TEST_F(DosConfigTest, TheConfigurationDirectoryInOrderOfPreference) {
  ConfigSources s = Sources();
  s.xdgConfigHome = tree.Path("xdg").string();
  EXPECT_EQ(ConfigFrom(s).configDirectory, tree.Path("xdg/corvantis"));
  tree.Dir("bin");
  s.executableDirectory = tree.Path("bin");
  EXPECT_EQ(ConfigFrom(s).configDirectory, tree.Path("bin"));
  s.corvData = tree.Path("data/here").string();
  EXPECT_EQ(ConfigFrom(s).configDirectory, tree.Path("data/here"));
  EXPECT_TRUE(tree.Exists("data/here"));
}

TEST_F(DosConfigTest, AnInstalledProgramKeepsItsSettingsInTheUsersConfigurationDirectory) {
  ConfigSources s = Sources();
  s.xdgConfigHome = tree.Path("xdg").string();
  // PREFIX/bin beside PREFIX/share/doc/corvantis, writable (as it is to root).
  tree.Dir("usr/bin").Dir("usr/share/doc/corvantis");
  s.executableDirectory = tree.Path("usr/bin");
  EXPECT_EQ(ConfigFrom(s).configDirectory, tree.Path("xdg/corvantis"));
  s.xdgConfigHome.reset();
  EXPECT_EQ(ConfigFrom(s).configDirectory, tree.Path("home/ann/.config/corvantis"));
  // A copy of the program in a folder of its own keeps them beside it.
  tree.Dir("portable/bin");
  s.executableDirectory = tree.Path("portable/bin");
  EXPECT_EQ(ConfigFrom(s).configDirectory, tree.Path("portable/bin"));
}

TEST_F(DosConfigTest, AnExecutableDirectoryThatCannotBeWrittenHoldsNoSettings) {
  if (::geteuid() == 0) {
    GTEST_SKIP() << "root can write every directory";
  }
  ConfigSources s = Sources();
  s.xdgConfigHome = tree.Path("xdg").string();
  tree.Dir("opt/corvantis").Chmod("opt/corvantis", 0555);
  s.executableDirectory = tree.Path("opt/corvantis");
  EXPECT_EQ(ConfigFrom(s).configDirectory, tree.Path("xdg/corvantis"));
  tree.Chmod("opt/corvantis", 0755);
}

TEST_F(DosConfigTest, AConfigurationDirectoryOutsideTheDrivesGetsADriveOfItsOwn) {
  ConfigSources s = Sources();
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
  EXPECT_EQ(dos.DosPathOf(c.configDirectory), "E:\\");
  EXPECT_EQ(dos.CurrentDrive(), 2);  // started in the working directory, C:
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
