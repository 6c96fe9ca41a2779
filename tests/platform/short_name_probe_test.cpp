// An 8.3 name found in a large directory by asking for it gives the entry
// and the DOS name the directory's listing gives, or leaves the listing to
// decide.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dos/directory_cache.h"
#include "platform/dos/listing.h"
#include "platform/dos/short_name_probe.h"
#include "support/temp_tree.h"

namespace corv {
namespace {

// Names that take no 8.3 name of their own, enough of them to make the
// directory one that is asked rather than read.
void Pad(TempTree& tree, const std::string& dir) {
  for (int i = 0; i < 3500; ++i) {
    tree.File(dir + "/padding name number " + std::to_string(i));
  }
}

struct Case {
  std::string name;  // typed, or a host name
  bool asked;        // whether asking answers (else the listing decides)
};

TEST(ShortNameProbe, AnsweredOnlyWhereTheListingGivesTheSameEntryAndName) {
  TempTree tree;
  // Names that read the same in capitals (all of them take aliases), names
  // of one case each, names no 8.3 name fits, a name an alias might be
  // taken for, a name with no letters, a directory and a link.
  const std::vector<std::string> names = {
      "readme.txt", "README.TXT", "Abc",      "aBC",        "abc",  "Makefile", "notes.TXT",
      "ONE.TXT",    "x~1.txt",    "Meeting notes.txt",      "CON",  "1234.567", "long name.text",
      "caf\xC3\xA9.txt",          "a.b.c",    "foo."};
  for (const std::string& n : names) {
    tree.File("big/" + n, "x");
  }
  tree.Dir("big/SubDir").Symlink("big/link.txt", "nowhere");
  Pad(tree, "big");
  const std::filesystem::path dir = tree.Path("big");

  const std::vector<Case> cases = {
      {"readme.txt", false},   {"README.TXT", false}, {"Readme.Txt", false}, {"ABC", false},
      {"Makefile", true},      {"MAKEFILE", true},    {"makefile", true},    {"notes.TXT", true},
      {"NOTES.TXT", true},     {"one.txt", true},     {"x~1.txt", false},    {"X~1.TXT", false},
      {"MEETIN~1.TXT", false}, {"CON", true},        {"1234.567", true},    {"long name.text", false},
      {"LONGNA~1.TEX", false}, {"a.b.c", false},      {"foo.", false},       {"FOO", false},
      {"SUBDIR", true},        {"subdir", true},      {"LINK.TXT", true},    {"MISSING.TXT", false},
  };
  DirectoryCache cache;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto one = cache.ShortNameEntry(dir, c.name);
    EXPECT_EQ(one != nullptr, c.asked);
    if (one == nullptr) {
      continue;
    }
    ASSERT_EQ(one->Entries().size(), 1u);
    const DirEntry& found = one->Entries().front();
    int error = 0;
    const auto listing = Listing::Read(dir.c_str(), nullptr, error);
    ASSERT_NE(listing, nullptr);
    // As a typed name: the entry Find gives.
    const DirEntry* typed = listing->Find(c.name);
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(found.HostName(), typed->HostName());
    EXPECT_EQ(found.DosName(), typed->DosName());
    EXPECT_EQ(found.Type(), typed->Type());
  }
  // As a host name: the DOS name the listing shows it as, for every name of
  // the directory that asking answers with itself.
  int error = 0;
  const auto listing = Listing::Read(dir.c_str(), nullptr, error);
  ASSERT_NE(listing, nullptr);
  int answered = 0;
  for (const DirEntry& e : listing->Entries()) {
    const std::string host(e.HostName());
    if (const auto one = cache.ShortNameEntry(dir, host); one && one->Entries().front().HostName() == host) {
      EXPECT_EQ(one->Entries().front().DosName(), e.DosName()) << host;
      ++answered;
    }
  }
  EXPECT_EQ(answered, 7);  // Makefile, notes.TXT, ONE.TXT, CON, 1234.567, SubDir, link.txt
}

TEST(ShortNameProbe, ASmallDirectoryIsReadAndAChangedOneAskedAgain) {
  TempTree tree;
  tree.File("small/Makefile").File("big/Makefile");
  Pad(tree, "big");
  DirectoryCache cache;
  EXPECT_EQ(cache.ShortNameEntry(tree.Path("small"), "MAKEFILE"), nullptr);
  ASSERT_NE(cache.ShortNameEntry(tree.Path("big"), "MAKEFILE"), nullptr);
  // Another spelling arrives from outside: both names take aliases now.
  tree.File("big/MAKEFILE");
  EXPECT_EQ(cache.ShortNameEntry(tree.Path("big"), "MAKEFILE"), nullptr);
  // A listing kept fresh answers by itself.
  tree.File("big/Other.txt");
  ASSERT_TRUE(cache.Get(tree.Path("big")));
  EXPECT_EQ(cache.ShortNameEntry(tree.Path("big"), "OTHER.TXT"), nullptr);
  EXPECT_TRUE(cache.Readable(tree.Path("big")));
  EXPECT_FALSE(cache.Readable(tree.Path("big/Other.txt")));
}

TEST(ShortNameProbe, SpellingsCountTheLettersOfAnEightThreeName) {
  EXPECT_EQ(ShortNameSpellings("Makefile"), 256u);
  EXPECT_EQ(ShortNameSpellings("1234.567"), 1u);
  EXPECT_EQ(ShortNameSpellings("A.B"), 4u);
  EXPECT_EQ(ShortNameSpellings("MEETIN~1.TXT"), 0u);
  EXPECT_EQ(ShortNameSpellings("long name.text"), 0u);
  EXPECT_EQ(ShortNameSpellings("PRN"), 0u);
  EXPECT_EQ(ShortNameSpellings("caf\xC3\xA9.txt"), 0u);
  EXPECT_EQ(ShortNameSpellings(""), 0u);
}

}  // namespace
}  // namespace corv
