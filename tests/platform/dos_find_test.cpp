// Find first / find next: wildcards, search attributes, the find record.
#include "dos_fixture.h"
#include "platform/dos/wildcard.h"

namespace corv {
namespace {

// Checks wildcard matching by itself, then directory searches run through the DOS layer over a
// temporary tree. Each fixture test builds its host files, calls Start() to put the layer over
// them, and compares what FindFirst and FindNext return. FindNext takes no arguments, so it goes
// on with the search begun last; one search has to be read out before the next starts. Expected
// lists are in the byte order of the host names, not of the DOS names shown.
struct WildcardCase {
  const char* pattern;
  const char* name;
  bool matches;
};

TEST(Wildcard, MatchesAsDosDoes) {
  const WildcardCase cases[] = {
      {"*.*", "README", true},       {"*.*", "A.TXT", true},       {"*.*", ".", true},
      {"*.*", "..", true},           {"*.TXT", "A.TXT", true},     {"*.TXT", "A.TX", false},
      {"*.TXT", "README", false},    {"*.TXT", "..", false},       {"A?C.*", "ABC.DOC", true},
      {"A?C.*", "AC.DOC", false},    {"A?C.*", "ABCD.DOC", false}, {"A??", "A", true},
      {"*", "README", true},         {"*", "A.TXT", false},        {"R*.T*", "REPORT.TXT", true},
      {"R*E.TXT", "RX.TXT", true},   // the rest after "*" does not count
      {"MEETIN~1.*", "MEETIN~1.TXT", true}, {"LONGERNAME.TXT", "LONGERNA.TXT", true},
      {"*.", "README", true},        {"*.", "A.TXT", false},       {"????????.???", "A.B", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WildcardMatches(c.pattern, c.name), c.matches) << c.pattern << " vs " << c.name;
  }
}

TEST_F(DosTest, SearchAttributesChooseWhatIsListed) {
  tree.File("c/SUB/a.txt", "12345")
      .File("c/SUB/.hidden")
      .Dir("c/SUB/DIR")
      .Dir("c/SUB/.git")
      .Fifo("c/SUB/pipe")
      .Symlink("c/SUB/broken", "nowhere")
      .Symlink("c/SUB/link.txt", "a.txt")
      .Dir("d");
  Dos& d = Start();
  ASSERT_TRUE(d.ChangeDirectory("SUB"));
  // A directory, a hidden entry or a system entry needs its bit in the mask. The fifo and the
  // broken link count as system, so mask 0 leaves only the plain file and the link to it.
  EXPECT_EQ(Names("*.*", 0), (Strings{"A.TXT", "LINK.TXT"}));
  EXPECT_EQ(Names("*.*", kAttrDirectory), (Strings{".", "..", "DIR", "A.TXT", "LINK.TXT"}));
  // .git comes before DIR because its host name starts with a dot (0x2E, below D at 0x44). The
  // alias drops that dot, and the hidden bit stands for it.
  EXPECT_EQ(Names("*.*", kAttrDirectory | kAttrHidden | kAttrSystem), (Strings{".", "..", "GIT~1", "HIDDEN~1", "DIR", "A.TXT", "BROKEN", "LINK.TXT", "PIPE"}));
  EXPECT_EQ(d.GetAttributes("PIPE"), kAttrSystem);
  EXPECT_EQ(d.GetAttributes("BROKEN"), kAttrSystem);
  EXPECT_EQ(d.GetAttributes("HIDDEN~1"), kAttrArchive | kAttrHidden);
  EXPECT_EQ(d.GetAttributes(".git"), kAttrDirectory | kAttrHidden);
  EXPECT_EQ(d.GetAttributes(".."), kAttrDirectory);
  // Nothing can block on a fifo: it is never opened.
  EXPECT_EQ(d.Open("PIPE", OpenMode::Read).error(), DosError::AccessDenied);
  EXPECT_EQ(d.Open("PIPE", OpenMode::Write).error(), DosError::AccessDenied);
  EXPECT_EQ(d.Create("PIPE").error(), DosError::AccessDenied);
  // The link itself exists, so the answer is a refusal and not FileNotFound, although its target
  // is missing.
  EXPECT_EQ(d.Open("BROKEN", OpenMode::Read).error(), DosError::AccessDenied);
  EXPECT_EQ(ReadAll("LINK.TXT"), "12345");  // links are followed
}

// A listing's search reads most entries' kinds from the directory alone;
// it must find exactly what the full search finds, with the same names and
// the same directory, hidden and system bits.
TEST_F(DosTest, ANamesAndKindsSearchListsWhatTheFullSearchLists) {
  tree.File("c/SUB/a.txt", "12345")
      .File("c/SUB/.hidden")
      .File("c/SUB/Meeting notes.text")
      .File("c/SUB/ro.txt")
      .Chmod("c/SUB/ro.txt", 0444)
      .Dir("c/SUB/DIR")
      .Dir("c/SUB/.git")
      .Fifo("c/SUB/pipe")
      .Symlink("c/SUB/broken", "nowhere")
      .Symlink("c/SUB/link.txt", "a.txt")
      .Symlink("c/SUB/linkdir", "DIR")
      .Dir("d");
  Dos& d = Start();
  ASSERT_TRUE(d.ChangeDirectory("SUB"));
  for (const uint8_t attributes : {uint8_t{0}, kAttrDirectory,
                                   static_cast<uint8_t>(kAttrDirectory | kAttrHidden | kAttrSystem)}) {
    std::vector<std::pair<std::string, uint8_t>> full, quick;
    for (auto r = d.FindFirst("*.*", attributes); r; r = d.FindNext()) {
      // Only this side drops the read-only bit: ro.txt, mode 0444, has it in the full search, and
      // the quick search must come back without it for the pairs to be equal.
      full.emplace_back(r->Name(), r->attributes & ~(kAttrReadOnly));
    }
    for (auto r = d.FindFirst("*.*", attributes, FindDetail::NamesAndKinds); r; r = d.FindNext()) {
      quick.emplace_back(r->Name(), r->attributes);
    }
    // The vectors compare order as well as content. The cast prints the mask as a number; a
    // uint8_t would go out as a character.
    EXPECT_EQ(quick, full) << "search attributes " << int(attributes);
  }
  EXPECT_EQ(d.FindFirst("LINKDIR", kAttrDirectory, FindDetail::NamesAndKinds)->attributes, kAttrDirectory);
  EXPECT_EQ(d.FindFirst("RO.TXT", 0)->attributes, kAttrArchive | kAttrReadOnly);
}

TEST_F(DosTest, TheRootHasNoDotEntries) {
  tree.File("c/a.txt").Dir("c/DIR").Dir("d");
  Start();
  EXPECT_EQ(Names("*.*"), (Strings{"DIR", "A.TXT"}));  // in the byte order of the host names
  // DIR is empty, yet a directory below the root still lists its two dot entries.
  EXPECT_EQ(Names("\\DIR\\*.*"), (Strings{".", ".."}));
  EXPECT_EQ(Names("D:*.*"), Strings{});
}

TEST_F(DosTest, FindRecordFields) {
  tree.File("c/ABCDEFGH.TXT", "0123456789")
      .SetTime("c/ABCDEFGH.TXT", 1999, 12, 31, 23, 59, 58)
      .File("c/b", "x")
      .Chmod("c/b", 0444)
      .Dir("d");
  Dos& d = Start();
  auto r = d.FindFirst("*.*", 0);
  ASSERT_TRUE(r);
  // A twelve-character name fills bytes 0 to 11; byte 12 is the NUL.
  EXPECT_EQ(std::string(r->name.begin(), r->name.begin() + 12), "ABCDEFGH.TXT");
  EXPECT_EQ(r->name[12], 0);
  EXPECT_EQ(r->attributes, kAttrArchive);
  EXPECT_EQ(r->size, 10u);
  // Years count from 1980 above bit 9, the month sits in bits 5 to 8, the day below: 9728 + 384 +
  // 31 = 10143.
  EXPECT_EQ(r->stamp.date, (19 << 9) | (12 << 5) | 31);
  // Seconds are stored in steps of two, so 58 becomes 29; with hours and minutes the word is 47104
  // + 1888 + 29 = 49021.
  EXPECT_EQ(r->stamp.time, (23 << 11) | (59 << 5) | 29);
  r = d.FindNext();
  ASSERT_TRUE(r);
  EXPECT_EQ(r->Name(), "B");
  EXPECT_EQ(r->attributes, kAttrArchive | kAttrReadOnly);
  // A short name: NUL, then blanks to the end.
  EXPECT_EQ(std::string(r->name.begin(), r->name.end()), std::string("B\0           ", 13));
  EXPECT_EQ(d.FindNext().error(), DosError::NoMoreFiles);
  // An exhausted search stays exhausted: asking again repeats the error and does not start over.
  EXPECT_EQ(d.FindNext().error(), DosError::NoMoreFiles);
}

TEST_F(DosTest, SearchErrors) {
  tree.File("c/a.txt").Dir("d");
  Dos& d = Start();
  EXPECT_EQ(d.FindFirst("*.DOC", 0).error(), DosError::NoMoreFiles);
  // A plain name that matches nothing ends like a wildcard, with NoMoreFiles; a missing directory
  // or an unmapped drive gives PathNotFound.
  EXPECT_EQ(d.FindFirst("NOPE.TXT", 0).error(), DosError::NoMoreFiles);
  EXPECT_EQ(d.FindFirst("\\NODIR\\*.*", 0).error(), DosError::PathNotFound);
  EXPECT_EQ(d.FindFirst("Q:*.*", 0).error(), DosError::PathNotFound);
  EXPECT_EQ(d.FindFirst("a.txt", 0)->Name(), "A.TXT");
}

TEST_F(DosTest, ListingsFollowChangesMadeBesideTheLayer) {
  tree.File("c/a.txt").Dir("d");
  Start();
  EXPECT_EQ(Names("*.*", 0), (Strings{"A.TXT"}));
  // Written straight to the host after a first listing, so entries remembered from that listing
  // would miss it.
  tree.File("c/b.txt");
  EXPECT_EQ(Names("*.*", 0), (Strings{"A.TXT", "B.TXT"}));
  ASSERT_TRUE(WriteAll("C.TXT", ""));
  // C.TXT keeps its typed capitals on the host, and C (0x43) sorts before a (0x61).
  EXPECT_EQ(Names("*.*", 0), (Strings{"C.TXT", "A.TXT", "B.TXT"}));
}

}  // namespace
}  // namespace corv
