// The 8.3 view of host names: aliases, look-ups by any name, CP437 names.
#include "dos_fixture.h"
#include "platform/dos/short_names.h"

#include <filesystem>
#include <unordered_map>

namespace corv {
namespace {

TEST(ShortNames, AliasesAreFormedAndNumberedInByteOrder) {
  // In byte order, as a directory listing hands them over.
  const Strings host = {
      ".profile",          "A.TXT",     "LONGNAME12.TXT", "MEETIN~1.TXT", "Meeting notes 2.txt",
      "Meeting notes.txt", "README",    "UPPER.TXT",      "a.txt",        "archive.tar.gz",
      "caf\xC3\xA9.txt",   "name with spaces", "prn.txt", "readme.txt",   "report.html",
      "x+y.doc",           "\xE6\x97\xA5\xE6\x9C\xAC.txt",
  };
  const Strings dos = {
      "PROFIL~1",     "A~1.TXT",     "LONGNA~1.TXT", "MEETIN~1.TXT", "MEETIN~2.TXT",
      "MEETIN~3.TXT", "README",      "UPPER.TXT",    "A~2.TXT",      "ARCHIV~1.GZ",
      "CAF_~1.TXT",   "NAMEWI~1",    "PRN~1.TXT",    "README.TXT",   "REPORT~1.HTM",
      "X_Y~1.DOC",    "__~1.TXT",
  };
  EXPECT_EQ(AssignDosNames(host), dos);
  EXPECT_EQ(AssignDosNames(host), AssignDosNames(host));
}

TEST(ShortNames, NumbersPastNineShortenTheStem) {
  Strings host;
  for (int i = 10; i < 22; ++i) {
    host.push_back("Meeting notes " + std::to_string(i) + ".txt");
  }
  const Strings dos = AssignDosNames(host);
  EXPECT_EQ(dos[0], "MEETIN~1.TXT");
  EXPECT_EQ(dos[8], "MEETIN~9.TXT");
  EXPECT_EQ(dos[9], "MEETI~10.TXT");
  EXPECT_EQ(dos[11], "MEETI~12.TXT");
}

TEST(ShortNames, AChangedDirectoryKeepsTheAliasesOfTheNamesStillThere) {
  // Before: "Meeting a.txt" MEETIN~1, "Meeting b.txt" MEETIN~2, "Meeting c.txt" MEETIN~3.
  const std::unordered_map<std::string, std::string> before{
      {"Meeting a.txt", "MEETIN~1.TXT"}, {"Meeting b.txt", "MEETIN~2.TXT"},
      {"Meeting c.txt", "MEETIN~3.TXT"}};
  // The first went, a new one came, and a file now has the third's alias as
  // its own name, which it keeps: the third is numbered afresh.
  EXPECT_EQ(AssignDosNames({"MEETIN~3.TXT", "Meeting b.txt", "Meeting c.txt", "Meeting d.txt"}, before),
            (Strings{"MEETIN~3.TXT", "MEETIN~2.TXT", "MEETIN~1.TXT", "MEETIN~4.TXT"}));
  EXPECT_EQ(AssignDosNames({"Meeting b.txt", "Meeting c.txt"}, before),
            (Strings{"MEETIN~2.TXT", "MEETIN~3.TXT"}));
  // Without a past the numbering starts again.
  EXPECT_EQ(AssignDosNames({"Meeting b.txt", "Meeting c.txt"}),
            (Strings{"MEETIN~1.TXT", "MEETIN~2.TXT"}));
}

// A directory of thousands of names read again after every third went:
// each name still there keeps its alias, and every name is still found by
// its alias, by its host name and by its host name in other capitals;
// the longest name a host allows takes an alias too.
TEST_F(DosTest, ARereadOfAManyNamedDirectoryKeepsEachAliasAndFindsEveryName) {
  constexpr int kNames = 3000;
  for (int i = 0; i < kNames; ++i) {
    tree.File("c/big/Report " + std::to_string(i) + ".txt", std::to_string(i));
  }
  const std::string longest(251, 'w');
  tree.File("c/big/" + longest + ".txt", "longest").Dir("d");
  Dos& d = Start();
  std::unordered_map<std::string, std::string> aliasOf;  // host name -> alias
  for (const std::string& alias : Names("big\\*.*")) {
    if (alias == "." || alias == "..") {
      continue;
    }
    auto hostName = d.HostNameOf("big\\" + alias);
    ASSERT_TRUE(hostName) << alias;
    EXPECT_TRUE(aliasOf.emplace(*hostName, alias).second) << *hostName << " shows twice";
  }
  ASSERT_EQ(aliasOf.size(), static_cast<size_t>(kNames + 1));
  EXPECT_EQ(ReadAll("big\\" + aliasOf[longest + ".txt"]), "longest");
  for (int i = 0; i < kNames; i += 3) {
    std::filesystem::remove(tree.Path("c/big/Report " + std::to_string(i) + ".txt"));
  }
  size_t kept = 0;
  for (const std::string& alias : Names("big\\*.*")) {
    if (alias == "." || alias == "..") {
      continue;
    }
    auto hostName = d.HostNameOf("big\\" + alias);
    ASSERT_TRUE(hostName) << alias;
    EXPECT_EQ(aliasOf[*hostName], alias) << *hostName << " changed its alias";
    ++kept;
  }
  EXPECT_EQ(kept, static_cast<size_t>(kNames - (kNames + 2) / 3 + 1));
  for (const int i : {1, 1000, 2999}) {
    const std::string name = "Report " + std::to_string(i) + ".txt";
    EXPECT_EQ(ReadAll("big\\" + aliasOf[name]), std::to_string(i));
    EXPECT_EQ(ReadAll("big\\" + name), std::to_string(i));
    EXPECT_EQ(ReadAll("big\\REPORT " + std::to_string(i) + ".TXT"), std::to_string(i));
  }
}

TEST_F(DosTest, EntriesAreFoundByAliasAndByHostNameInAnyCase) {
  tree.File("c/Long directory name/Meeting notes.txt", "minutes")
      .File("c/Long directory name/a.txt", "lower")
      .File("c/Long directory name/A.TXT", "upper")
      .File("c/prn", "a file called prn")
      .File("c/caf\xC3\xA9.txt", "coffee")
      .Dir("d");
  Dos& d = Start();
  EXPECT_EQ(Names("*.*"), (Strings{"LONGDI~1", "CAF_~1.TXT", "PRN~1"}));
  EXPECT_EQ(ReadAll("longdi~1\\meetin~1.txt"), "minutes");
  EXPECT_EQ(ReadAll("LONG DIRECTORY NAME\\meeting NOTES.TXT"), "minutes");
  EXPECT_EQ(ReadAll("\\Long directory name\\a.txt"), "lower");  // the exact host name first
  EXPECT_EQ(ReadAll("LONGDI~1\\A~1.TXT"), "upper");
  EXPECT_EQ(ReadAll("LONGDI~1\\A~2.TXT"), "lower");
  EXPECT_EQ(ReadAll("PRN~1"), "a file called prn");
  EXPECT_EQ(ReadAll("CAF\x90.TXT"), "coffee");  // CP437 capital E acute, host name in any case
  ASSERT_TRUE(d.ChangeDirectory("long directory name"));
  EXPECT_EQ(d.CurrentDirectory(), "LONGDI~1");
  EXPECT_EQ(d.DosPathOf(tree.Path("c/Long directory name")), "C:\\LONGDI~1");
  EXPECT_EQ(d.HostPathOf("C:\\LONGDI~1\\MEETIN~1.TXT"), tree.Path("c/Long directory name/Meeting notes.txt"));
}

TEST_F(DosTest, NamesTypedInCp437BecomeUtf8OnTheHost) {
  tree.Dir("c").Dir("d");
  Dos& d = Start();
  ASSERT_TRUE(WriteAll("\x82t\x82.TXT", "summer"));  // CP437 e acute
  ASSERT_TRUE(d.MakeDirectory("\x9A" "BER"));           // CP437 capital U umlaut
  EXPECT_EQ(tree.Read("c/\xC3\xA9t\xC3\xA9.TXT"), "summer");
  EXPECT_TRUE(tree.Exists("c/\xC3\x9C" "BER"));
  EXPECT_EQ(ReadAll("\x82t\x82.txt"), "summer");
  EXPECT_EQ(d.GetAttributes("\x9A" "ber"), kAttrDirectory);
  EXPECT_EQ(Names("*.*"), (Strings{"_BER~1", "_T_~1.TXT"}));
}

TEST_F(DosTest, AliasesStayTheSameForTheSameDirectory) {
  tree.File("c/Quarterly report.txt").File("c/Quarterly summary.txt").Dir("d");
  const Strings first = (Start(), Names("*.*", 0));
  const Strings again = (Start(), Names("*.*", 0));
  EXPECT_EQ(first, (Strings{"QUARTE~1.TXT", "QUARTE~2.TXT"}));
  EXPECT_EQ(first, again);
}

TEST_F(DosTest, TrailingDotsAndBlanksDoNotCount) {
  tree.File("c/README", "r").Dir("d");
  Start();
  EXPECT_EQ(ReadAll("README."), "r");
  EXPECT_EQ(ReadAll("README   "), "r");
  EXPECT_EQ(ReadAll(std::string_view("README\0     ", 12)), "r");  // a DOS string ends at NUL
}

}  // namespace
}  // namespace corv
