// Reading and writing the configuration file through the DOS layer.
#include "shell/config_file.h"

#include <gtest/gtest.h>

#include "platform/headless_host.h"
#include "support/temp_tree.h"

namespace corv {
namespace {

class ConfigFileTest : public ::testing::Test {
 protected:
  TempTree tree;
  HeadlessHost host;
};

TEST(ConfigPath, NamesFollowTheScreenKind) {
  EXPECT_EQ(BuildConfigPath("C:\\CORV", true), "C:\\CORV\\corv6.cfg");
  EXPECT_EQ(BuildConfigPath("C:\\", false), "C:\\corv6m.cfg");
  EXPECT_EQ(TrashcanPathOf("D:\\CORV\\corv6.cfg"), "D:\\TRASHCAN");
}

TEST_F(ConfigFileTest, MissingFileKeepsTheRecordAndSaysSo) {
  Dos dos(tree.Config(), host);
  SettingsRecord r;
  EXPECT_FALSE(LoadSettings(dos, "C:\\corv6.cfg", r));
  EXPECT_EQ(r.Bytes(), SettingsRecord::DefaultImage());
}

TEST_F(ConfigFileTest, ShortFileReplacesOnlyItsFirstBytes) {
  tree.File("corv6.cfg", std::string("\x17\x18\x19\x1A\x1B\x00\x02" "A?C", 10));
  Dos dos(tree.Config(), host);
  SettingsRecord r;
  ASSERT_TRUE(LoadSettings(dos, "C:\\corv6.cfg", r));
  auto expected = SettingsRecord::DefaultImage();
  const uint8_t head[10] = {0x17, 0x18, 0x19, 0x1A, 0x1B, 0x00, 0x02, 'A', '?', 'C'};
  std::copy(std::begin(head), std::end(head), expected.begin());
  expected[364] = 1;  // runCount went from 0 to 1
  EXPECT_EQ(r.Bytes(), expected);
}

TEST_F(ConfigFileTest, LongFileGivesItsFirst368BytesAndRunCountWraps) {
  std::string content(400, '\x05');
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
  tree.File("corv6.cfg", std::string(500, 'x'));
  Dos dos(tree.Config(), host);
  SettingsRecord r;
  r.runCount() = 7;
  ASSERT_TRUE(SaveSettings(dos, "C:\\corv6.cfg", r));
  const std::string stored = tree.Read("corv6.cfg");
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
  const Case cases[] = {
      {"create refused", FaultPlan{.refuseCreate = true}},
      {"disk full", FaultPlan{.diskFull = true}},
      {"short write", FaultPlan{.shortenWrite = 1, .shortenTo = 100}},
      {"write fails", FaultPlan{.failWrite = 1}},
  };
  for (const auto& c : cases) {
    tree.File("corv6.cfg", old);
    Dos dos(tree.Config(), host);
    dos.Faults() = c.faults;
    EXPECT_FALSE(SaveSettings(dos, "C:\\corv6.cfg", SettingsRecord{})) << c.name;
    EXPECT_EQ(tree.Read("corv6.cfg"), old) << c.name;
    EXPECT_EQ(tree.List(), std::vector<std::string>{"corv6.cfg"}) << c.name;
  }
}

TEST_F(ConfigFileTest, MonochromeAndColourFilesAreKeptApart) {
  tree.File("corv6.cfg", std::string(368, '\x11'));
  Dos dos(tree.Config(), host);
  SettingsRecord r;
  EXPECT_FALSE(LoadSettings(dos, BuildConfigPath("C:\\", false), r));
  ASSERT_TRUE(SaveSettings(dos, BuildConfigPath("C:\\", false), r));
  EXPECT_EQ(tree.Read("corv6.cfg"), std::string(368, '\x11'));
  EXPECT_EQ(tree.Read("corv6m.cfg").size(), 368u);
}

}  // namespace
}  // namespace corv
