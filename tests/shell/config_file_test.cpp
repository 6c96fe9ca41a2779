// Reading and writing the configuration file through the DOS layer.
#include "shell/config_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/pc/headless_host.h"
#include "platform/printing/printer_choices.h"
#include "support/temp_tree.h"

namespace corv {
namespace {

// Checks how the settings record and the printers file are loaded and saved, against real files in
// a temporary tree that the code under test sees as drive C:. A test lays out files in the tree,
// builds a Dos over it on the headless host, and calls a load or save. Load tests look at the
// record; save tests read the tree directly, so a save is not judged by the layer that made it.
// Googletest builds a new fixture for each test, so no files carry over from one to the next.
class ConfigFileTest : public ::testing::Test {
 protected:
  TempTree tree;
  HeadlessHost host;
};

TEST(ConfigPath, NamesFollowTheScreenKind) {
  EXPECT_EQ(BuildConfigPath("C:\\CORV", true), "C:\\CORV\\corv6.cfg");
  // A root directory already ends in a backslash, so none is added before the name.
  EXPECT_EQ(BuildConfigPath("C:\\", false), "C:\\corv6m.cfg");
}

TEST_F(ConfigFileTest, MissingFileKeepsTheRecordAndSaysSo) {
  Dos dos(tree.Config(), host);
  SettingsRecord r;
  EXPECT_FALSE(LoadSettings(dos, "C:\\corv6.cfg", r));
  // The image includes the run count, so a load that finds no file must not raise it either.
  EXPECT_EQ(r.Bytes(), SettingsRecord::DefaultImage());
}

TEST_F(ConfigFileTest, ShortFileReplacesOnlyItsFirstBytes) {
  // The literal is split after \x02 because a hex escape takes in every hex digit that follows,
  // and A is one. The length is given because byte 5 is zero and would end the string there.
  tree.File("corv6.cfg", std::string("\x17\x18\x19\x1A\x1B\x00\x02" "A?C", 10));
  Dos dos(tree.Config(), host);
  SettingsRecord r;
  ASSERT_TRUE(LoadSettings(dos, "C:\\corv6.cfg", r));
  auto expected = SettingsRecord::DefaultImage();
  const uint8_t head[10] = {0x17, 0x18, 0x19, 0x1A, 0x1B, 0x00, 0x02, 'A', '?', 'C'};
  std::copy(std::begin(head), std::end(head), expected.begin());
  // The load itself counts the run. The count is stored low byte first at 364 and 365, so going
  // from 0 to 1 changes only byte 364.
  expected[364] = 1;  // runCount went from 0 to 1
  EXPECT_EQ(r.Bytes(), expected);
}

TEST_F(ConfigFileTest, LongFileGivesItsFirst368BytesAndRunCountWraps) {
  std::string content(400, '\x05');
  // Both bytes at 0xFF make the count 65535; the load adds one and the 16-bit value wraps to 0.
  content[364] = '\xFF';
  content[365] = '\xFF';
  tree.File("corv6.cfg", content);
  Dos dos(tree.Config(), host);
  SettingsRecord r;
  ASSERT_TRUE(LoadSettings(dos, "C:\\corv6.cfg", r));
  EXPECT_EQ(r.runCount(), 0);
  EXPECT_EQ(r.Bytes()[367], 0x05);
  EXPECT_EQ(r.pmode(), 0x05);  // taken as it is, out of range or not
}

TEST_F(ConfigFileTest, SaveWritesExactlyTheRecordAndReplacesTheOldFile) {
  // Longer than the record, so an old tail left behind by the save would show in the size.
  tree.File("corv6.cfg", std::string(500, 'x'));
  Dos dos(tree.Config(), host);
  SettingsRecord r;
  r.runCount() = 7;
  ASSERT_TRUE(SaveSettings(dos, "C:\\corv6.cfg", r));
  const std::string stored = tree.Read("corv6.cfg");
  // This must stop the test on a mismatch: the comparison below takes its length from the file
  // alone and would run past the record if the file were longer.
  ASSERT_EQ(stored.size(), SettingsRecord::kSize);
  EXPECT_TRUE(std::equal(stored.begin(), stored.end(), r.Bytes().begin(),
                         [](char a, uint8_t b) { return static_cast<uint8_t>(a) == b; }));
  // Nothing is left beside it.
  EXPECT_EQ(tree.List(), std::vector<std::string>{"corv6.cfg"});
}

TEST_F(ConfigFileTest, FailedSavesLeaveTheOldFileUntouched) {
  const std::string old(368, 'o');
  struct Case {
    const char* name;
    FaultPlan faults;
  };
  // Each case breaks the save in a different way; the short write lets only 100 of the record's
  // 368 bytes through.
  const Case cases[] = {
      {"create refused", FaultPlan{.refuseCreate = true}},
      {"disk full", FaultPlan{.diskFull = true}},
      {"short write", FaultPlan{.shortenWrite = 1, .shortenTo = 100}},
      {"write fails", FaultPlan{.failWrite = 1}},
  };
  for (const auto& c : cases) {
    tree.File("corv6.cfg", old);
    Dos dos(tree.Config(), host);
    // The plan belongs to this Dos, and each case builds a new one, so no fault reaches the next
    // case.
    dos.Faults() = c.faults;
    EXPECT_FALSE(SaveSettings(dos, "C:\\corv6.cfg", SettingsRecord{})) << c.name;
    EXPECT_EQ(tree.Read("corv6.cfg"), old) << c.name;
    EXPECT_EQ(tree.List(), std::vector<std::string>{"corv6.cfg"}) << c.name;
  }
}

// The printers file is read whole and written back with all it held: a
// link (here to a copy of a system file) keeps its target's lines, a line
// past the first 64 KiB counts, and a file too large to read is never
// written.
TEST_F(ConfigFileTest, PrintersFileRoundTripKeepsEveryLine) {
  // One comment line of 71683 bytes, which puts whatever follows it beyond the first 65536.
  const std::string padding = "# " + std::string(70 * 1024, 'p') + "\n";
  const std::string passwd = "root:x:0:0:root:/root:/bin/bash\ndaemon:x:1:1::/usr/sbin:/usr/sbin/nologin\n";
  struct Row {
    const char* what;
    std::string content;
    bool linked;
    std::optional<std::string> lpt2;  // the queue the file gave LPT2
    bool saved;
  };
  const Row rows[] = {
      {"through a link", passwd + "lpt2 matrix raw\n", true, "matrix", true},
      {"a choice past 64 KiB", padding + "lpt2 matrix raw\n", false, "matrix", true},
      {"larger than 1 MiB", std::string(1024 * 1024, '#') + "\nlpt2 matrix raw\n", false, std::nullopt, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Each row has a tree of its own, so a link or file from the row before cannot be picked up.
    TempTree t;
    t.File(row.linked ? "etc/passwd.copy" : "printers.cfg", row.content);
    if (row.linked) {
      t.Symlink("printers.cfg", t.Path("etc/passwd.copy"));
    }
    Dos dos(t.Config(), host);
    LoadPrinterChoices(dos, "C:\\printers.cfg");
    PrinterChoices& c = dos.PrinterSetup();
    // Index 1 is LPT2. An unconnected port becomes nullopt, so one comparison covers both
    // outcomes.
    EXPECT_EQ(c.ports[1] ? std::optional(c.ports[1]->queue) : std::nullopt, row.lpt2);
    if (!row.lpt2) {
      ASSERT_EQ(c.unreadLines.size(), 1u);  // the screen notes it
    }
    c.ports[0] = PortConnection{"office", SendAs::Pdf};
    c.changed = true;
    EXPECT_EQ(SavePrinterChoices(dos, "C:\\printers.cfg"), row.saved);
    const std::string now = t.Read(row.linked ? "etc/passwd.copy" : "printers.cfg");
    // The new choice is added after the old content, which stays byte for byte. Plain == is used
    // so that a failure prints only the two ends of a text that can exceed 1 MiB.
    EXPECT_TRUE(now == (row.saved ? row.content + "lpt1 office pdf\n" : row.content))
        << now.substr(0, 80) << " ... " << now.substr(now.size() > 80 ? now.size() - 80 : 0);
    if (row.linked) {
      EXPECT_TRUE(std::filesystem::is_symlink(t.Path("printers.cfg")));
    }
  }
}

TEST_F(ConfigFileTest, MonochromeAndColourFilesAreKeptApart) {
  tree.File("corv6.cfg", std::string(368, '\x11'));
  Dos dos(tree.Config(), host);
  SettingsRecord r;
  // False although corv6.cfg exists: the load does not fall back on the other screen kind's file.
  EXPECT_FALSE(LoadSettings(dos, BuildConfigPath("C:\\", false), r));
  ASSERT_TRUE(SaveSettings(dos, BuildConfigPath("C:\\", false), r));
  EXPECT_EQ(tree.Read("corv6.cfg"), std::string(368, '\x11'));
  EXPECT_EQ(tree.Read("corv6m.cfg").size(), 368u);
}

// What the user set up around the settings file survives a save.
class SaveKeepsTheFile : public ConfigFileTest {
 protected:
  const std::string old = std::string(368, 'o');
  static bool IsRecord(const std::string& stored, const SettingsRecord& r) {
    // The size is tested first because std::equal would read beyond the record for a longer file.
    return stored.size() == SettingsRecord::kSize &&
           std::equal(stored.begin(), stored.end(), r.Bytes().begin(),
                      [](char a, uint8_t b) { return static_cast<uint8_t>(a) == b; });
  }
  mode_t ModeOf(std::string_view relative) const {
    // Zeroed so that a failed lstat yields mode 0; ASSERT_EQ cannot be used in a function that
    // returns a value.
    struct stat st {};
    // lstat looks at the entry itself, not at what a link leads to.
    EXPECT_EQ(::lstat(tree.Path(relative).c_str(), &st), 0);
    return st.st_mode & 07777;
  }
};

TEST_F(SaveKeepsTheFile, WriteProtectedOrUnreadableFileIsRefusedAndLeftAsItWas) {
  // 0000 is refused by every user; 0200 (unreadable, so the run started on
  // the defaults) and 0444 by an ordinary user.
  std::vector<mode_t> modes = {0000};
  // Permission bits do not hold back the superuser, and 0200 still grants writing, so that mode is
  // tried only as an ordinary user.
  if (::geteuid() != 0) {
    modes.push_back(0200);
  }
  modes.push_back(0444);
  for (const mode_t mode : modes) {
    tree.File("corv6.cfg", old).Chmod("corv6.cfg", mode);
    Dos dos(tree.Config(), host);
    EXPECT_FALSE(SaveSettings(dos, "C:\\corv6.cfg", SettingsRecord{})) << std::oct << mode;
    EXPECT_EQ(ModeOf("corv6.cfg"), mode) << std::oct << mode;
    // Makes the file readable again for the check of its content; the mode has to be compared
    // before this.
    tree.Chmod("corv6.cfg", 0644);
    EXPECT_EQ(tree.Read("corv6.cfg"), old) << std::oct << mode;
    EXPECT_EQ(tree.List(), std::vector<std::string>{"corv6.cfg"}) << std::oct << mode;
  }
}

TEST_F(SaveKeepsTheFile, LinkIsWrittenThroughToItsTarget) {
  tree.File("dotfiles/corv6.cfg", old).Symlink("corv6.cfg", tree.Path("dotfiles/corv6.cfg"));
  Dos dos(tree.Config(), host);
  SettingsRecord r;
  r.pmode() = 3;
  ASSERT_TRUE(SaveSettings(dos, "C:\\corv6.cfg", r));
  EXPECT_TRUE(std::filesystem::is_symlink(tree.Path("corv6.cfg")));
  EXPECT_TRUE(IsRecord(tree.Read("dotfiles/corv6.cfg"), r));
  // Nothing extra may be left in the target's directory either.
  EXPECT_EQ(tree.List("dotfiles"), std::vector<std::string>{"corv6.cfg"});
}

TEST_F(SaveKeepsTheFile, ModeAndOwnerStay) {
  tree.File("corv6.cfg", old).Chmod("corv6.cfg", 0600);
  const bool root = ::geteuid() == 0;
  // Giving a file to another user takes root, so ownership is checked only then. The two ids
  // differ, so a swap of user and group would show.
  if (root) {
    ASSERT_EQ(::chown(tree.Path("corv6.cfg").c_str(), 1234, 4321), 0);
  }
  Dos dos(tree.Config(), host);
  SettingsRecord r;
  ASSERT_TRUE(SaveSettings(dos, "C:\\corv6.cfg", r));
  EXPECT_TRUE(IsRecord(tree.Read("corv6.cfg"), r));
  EXPECT_EQ(ModeOf("corv6.cfg"), 0600u);
  if (root) {
    struct stat st {};
    ASSERT_EQ(::stat(tree.Path("corv6.cfg").c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 1234u);
    EXPECT_EQ(st.st_gid, 4321u);
  }
}

TEST_F(SaveKeepsTheFile, LeftOverNamesBesideItAreNeverWrittenThrough) {
  // A link under the name an older save used points at a file that must
  // stay as it is.
  tree.File("corv6.cfg", old).File("victim", "precious").Symlink("corv6.new", tree.Path("victim"));
  Dos dos(tree.Config(), host);
  SettingsRecord r;
  ASSERT_TRUE(SaveSettings(dos, "C:\\corv6.cfg", r));
  EXPECT_TRUE(IsRecord(tree.Read("corv6.cfg"), r));
  EXPECT_EQ(tree.Read("victim"), "precious");
  // The link is still listed, and the save added no name of its own.
  EXPECT_EQ(tree.List(), (std::vector<std::string>{"corv6.cfg", "corv6.new", "victim"}));
}

}  // namespace
}  // namespace corv
