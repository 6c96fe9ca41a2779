// A directory held in part: its first names in byte order and the
// directories after them, named exactly as the whole listing names them,
// and every look-up and search answered as the whole listing answers it.
#include <filesystem>
#include <string>
#include <vector>

#include "dos_fixture.h"
#include "platform/dos/dos_name.h"
#include "platform/dos/listing.h"

namespace corv {
namespace {

// A directory whose names clash across any window: 8.3 names, two stems
// numbered past 9 that meet at "SOMEL~10.TEX", 8.3 names with a tilde
// past the window that an alias in it would read as (one of them twice,
// in two cases, so that neither shows), a name whose capitals another
// name past the window has, and directories before and after.
void MakeCrowdedDirectory(TempTree& tree, const std::string& dir) {
  for (int i = 0; i < 14; ++i) {
    tree.File(dir + "/Some long name " + std::to_string(i) + ".text");
    tree.File(dir + "/Somel x " + std::to_string(i) + ".text");
    tree.File(dir + "/f" + std::to_string(100 + i) + ".txt");
  }
  tree.File(dir + "/README.TXT").File(dir + "/readme.txt");
  tree.File(dir + "/X a.txt").File(dir + "/xa~1.txt").File(dir + "/xA~1.txt");
  tree.File(dir + "/Y b.txt").File(dir + "/yb~1.txt");
  tree.File(dir + "/somelo~3.tex").File(dir + "/somel~11.tex");
  tree.Dir(dir + "/ADIR").Dir(dir + "/Mdir").Dir(dir + "/zdir").Dir(dir + "/zz");
  // Links past any window: to a directory, and to a file with a name that
  // takes an alias.
  tree.Symlink(dir + "/zlink", "zz").Symlink(dir + "/zz long link.txt", "f100.txt");
}

std::shared_ptr<const Listing> ReadListing(const std::filesystem::path& dir,
                                           std::shared_ptr<const Listing> before, const ListingLimits& limits) {
  int error = 0;
  std::shared_ptr<const Listing> listing = Listing::Read(dir.c_str(), std::move(before), error, limits);
  EXPECT_NE(listing, nullptr) << error;
  return listing;
}

// Everything a listing held in part shows, and everything it is asked,
// is as the whole listing has it; with `heldOnly`, what it holds and is
// asked of the names it holds.
void ExpectSameAsWhole(const Listing& part, const Listing& whole, bool heldOnly = false) {
  const auto held = part.Entries();
  const auto all = whole.Entries();
  ASSERT_LE(part.WindowSize(), all.size());
  for (size_t i = 0; i < held.size(); ++i) {
    const DirEntry* w = i < part.WindowSize() ? &all[i] : whole.FindHostName(held[i].HostName());
    ASSERT_NE(w, nullptr) << held[i].HostName();
    EXPECT_EQ(held[i].HostName(), w->HostName()) << "entry " << i;
    EXPECT_EQ(held[i].DosName(), w->DosName()) << held[i].HostName();
  }
  // Past the window only directories, and links to them.
  for (const DirEntry& e : held.subspan(part.WindowSize())) {
    EXPECT_TRUE(e.Type() == EntryType::Directory || e.HostName() == "zlink") << e.HostName();
  }
  for (const DirEntry& e : heldOnly ? held : all) {
    for (const std::string& typed : {std::string(e.DosName()), std::string(e.HostName()),
                                    AsciiUpper(e.HostName())}) {
      const DirEntry* found = part.Find(typed);
      const DirEntry* expected = whole.Find(typed);
      ASSERT_EQ(found == nullptr, expected == nullptr) << typed;
      if (found != nullptr) {
        EXPECT_EQ(found->HostName(), expected->HostName()) << typed;
        EXPECT_EQ(found->DosName(), expected->DosName()) << typed;
      }
    }
    const DirEntry* byHost = part.FindHostName(e.HostName());
    ASSERT_NE(byHost, nullptr) << e.HostName();
    EXPECT_EQ(byHost->DosName(), e.DosName());
    EXPECT_EQ(part.FindSameName(AsciiUpper(e.HostName())) == nullptr,
              whole.FindSameName(AsciiUpper(e.HostName())) == nullptr)
        << e.HostName();
  }
  // Names that none has, before, within and past the window.
  for (const char* absent : {"NOSUCH~1.TXT", "ZZZ not here", "AAA.TXT", "F1000.TXT", "some long name 99.text",
                             "zzz.txt", "Somel x 99.text"}) {
    EXPECT_EQ(part.Find(absent), nullptr) << absent;
    EXPECT_EQ(part.FindHostName(absent), nullptr) << absent;
    EXPECT_EQ(part.FindSameName(absent), nullptr) << absent;
  }
}

TEST(ListingWindow, APartHeldNamesEveryEntryAsTheWholeListingDoes) {
  TempTree tree;
  MakeCrowdedDirectory(tree, "d");
  const std::filesystem::path dir = tree.Path("d");
  const auto whole = ReadListing(dir, nullptr, ListingLimits::Whole());
  ASSERT_TRUE(whole->Complete());
  // Windows that end before, among and after the numbered names and the
  // tilde names, and one that holds every name.
  for (const size_t held : {6u, 13u, 30u, 47u, 60u, 1000u}) {
    SCOPED_TRACE("held " + std::to_string(held));
    const auto part = ReadListing(dir, nullptr, {held, held / 2});
    EXPECT_EQ(part->Complete(), held >= whole->Entries().size());
    ExpectSameAsWhole(*part, *whole);
  }
}

// A directory past the window that takes an alias needs every name before
// it for its number, so such a directory is read whole.
TEST(ListingWindow, ADirectoryPastTheWindowThatTakesAnAliasIsReadWhole) {
  TempTree tree;
  MakeCrowdedDirectory(tree, "d");
  tree.Dir("d/zz long directory");
  const auto whole = ReadListing(tree.Path("d"), nullptr, ListingLimits::Whole());
  const auto part = ReadListing(tree.Path("d"), nullptr, {8, 4});
  EXPECT_TRUE(part->Complete());
  ExpectSameAsWhole(*part, *whole);
}

// Re-reads of the crowded directory with names of its first stem past the
// window ("some long name 20.text" sorts after the capitals): read whole
// and in part, changed, and read again each way after its listing before.
class ListingReread : public ::testing::Test {
 protected:
  void SetUp() override {
    MakeCrowdedDirectory(tree, "d");
    for (int i = 20; i < 24; ++i) {
      tree.File("d/some long name " + std::to_string(i) + ".text");
    }
    whole = ReadListing(dir, nullptr, ListingLimits::Whole());
    part = ReadListing(dir, nullptr, limits);
    ASSERT_FALSE(part->Complete());
  }
  void ReadAgain() {
    wholeAgain = ReadListing(dir, whole, ListingLimits::Whole());
    partAgain = ReadListing(dir, part, limits);
  }

  TempTree tree;
  const std::filesystem::path dir = tree.Path("d");
  const ListingLimits limits{44, 30};
  std::shared_ptr<const Listing> whole, part, wholeAgain, partAgain;
};

// A re-read after names went from the window keeps the aliases the names
// still there had, as a re-read of the whole listing does, and after a
// name came that sorts among them. The window stays within the one before,
// where each name had its alias.
TEST_F(ListingReread, KeepsTheAliasesOfTheWindowAsTheWholeListingDoes) {
  for (const char* gone : {"README.TXT", "Some long name 1.text", "Some long name 12.text", "X a.txt",
                           "xa~1.txt", "Somel x 3.text", "f100.txt", "f101.txt", "f102.txt"}) {
    std::filesystem::remove(dir / gone);
  }
  tree.File("d/Some long name 5a.text");
  ReadAgain();
  ASSERT_FALSE(partAgain->Complete());
  EXPECT_LT(partAgain->WindowSize(), part->WindowSize());
  ExpectSameAsWhole(*partAgain, *wholeAgain, true);
}

// Once a name past the window was looked up, the whole listing that
// answered keeps every alias it handed out through a re-read.
TEST_F(ListingReread, KeepsTheAliasesHandedOutPastTheWindowToo) {
  ASSERT_NE(part->Find("some long name 22.text"), nullptr);
  std::filesystem::remove(dir / "Some long name 3.text");
  ReadAgain();
  ExpectSameAsWhole(*partAgain, *wholeAgain);
}

// Through the DOS layer: the list's two passes, the directories and then
// the files, and a search for every entry, find the same entries in the
// same order with the same names.
TEST_F(DosTest, SearchesOfADirectoryHeldInPartFindWhatTheWholeListingFinds) {
  MakeCrowdedDirectory(tree, "c/d");
  tree.Dir("d");
  const auto search = [&](const ListingLimits& limits, std::string_view pattern, uint8_t attributes,
                          FindDetail detail) {
    DosConfig config = tree.Config({{'C', "c"}, {'D', "d"}});
    config.listingLimits = limits;
    Dos& d = Start(config);
    std::vector<std::string> found;
    for (auto r = d.FindFirst(pattern, attributes, detail); r; r = d.FindNext()) {
      if (detail != FindDetail::DirectoryNames || r->attributes == kAttrDirectory) {
        found.push_back(std::string(r->Name()) + " " + std::to_string(r->attributes));
      }
    }
    return found;
  };
  struct Case {
    const char* pattern;
    uint8_t attributes;
    FindDetail detail;
  };
  for (const Case c : {Case{"d\\*.*", kAttrDirectory, FindDetail::DirectoryNames},
                       Case{"d\\*.*", 0, FindDetail::NamesAndKinds}, Case{"d\\*.TEX", 0, FindDetail::Full},
                       Case{"d\\Z*.*", kAttrDirectory, FindDetail::Full}}) {
    const auto whole = search(ListingLimits::Whole(), c.pattern, c.attributes, c.detail);
    EXPECT_GE(whole.size(), 2u) << c.pattern;
    for (const size_t held : {6u, 20u, 47u}) {
      EXPECT_EQ(search({held, held / 2}, c.pattern, c.attributes, c.detail), whole)
          << c.pattern << ", held " << held;
    }
  }
}

}  // namespace
}  // namespace corv
