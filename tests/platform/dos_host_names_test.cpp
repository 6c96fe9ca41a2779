// Entries named by their host name in a DOS directory: what a copy, a move
// and the trash can name their destination by.
#include "dos_fixture.h"

namespace corv {
namespace {

template <typename T>
std::optional<DosError> ErrorOf(const DosResult<T>& r) {
  return r ? std::nullopt : std::optional(r.error());
}

const std::string kNotes = "Meeting notes.txt";
const std::string kCafe = "caf\xC3\xA9 menu.txt";

TEST_F(DosTest, HostNameOfGivesTheBytesBehindADosName) {
  tree.File("c/" + kNotes).File("c/" + kCafe).File("c/readme.txt").Dir("c/Long folder").Dir("d");
  Dos& d = Start();
  EXPECT_EQ(d.HostNameOf("MEETIN~1.TXT"), kNotes);
  EXPECT_EQ(d.HostNameOf("C:\\CAF_ME~1.TXT"), kCafe);
  EXPECT_EQ(d.HostNameOf("README.TXT"), "readme.txt");
  EXPECT_EQ(d.HostNameOf("LONGFO~1"), "Long folder");
  for (const char* none : {"NOSUCH.TXT", "PRN", "C:\\", ".."}) {
    EXPECT_FALSE(d.HostNameOf(none)) << none;
  }
}

TEST_F(DosTest, ACreateByHostNameMakesExactlyThatNameAndNeverAnAliasTwin) {
  // D:\ holds a different long name whose alias is the one "Meeting
  // notes.txt" has on C:, and an 8.3 name in other capitals.
  tree.Dir("c").File("d/Meeting agenda.txt", "agenda").File("d/README.TXT", "old readme");
  Dos& d = Start();
  ASSERT_EQ(Names("D:\\*.*", 0), (Strings{"MEETIN~1.TXT", "README.TXT"}));
  for (const std::string& name : {kNotes, kCafe}) {
    const HostEntryName target{"D:\\", name};
    EXPECT_EQ(ErrorOf(d.GetAttributes(target)), DosError::FileNotFound) << name;
    auto h = d.Create(target);
    ASSERT_TRUE(h) << name;
    ASSERT_TRUE(d.Close(*h));
    EXPECT_EQ(tree.Read("d/" + name), "") << name;
    EXPECT_EQ(d.GetAttributes(target), kAttrArchive) << name;
  }
  EXPECT_EQ(tree.Read("d/Meeting agenda.txt"), "agenda");
  // An 8.3 host name is the same file in other capitals, as DOS has it:
  // that file is emptied and keeps its spelling.
  auto h = d.Create(HostEntryName{"D:\\", "readme.txt"});
  ASSERT_TRUE(h);
  ASSERT_TRUE(d.Close(*h));
  EXPECT_EQ(tree.List("d"), (Strings{"Meeting agenda.txt", kNotes, "README.TXT", kCafe}));
  EXPECT_EQ(tree.Read("d/README.TXT"), "");
}

TEST_F(DosTest, RenameDeleteAndIdentityByHostName) {
  tree.File("c/" + kNotes, "minutes").Dir("c/OLD").File("c/OLD/Meeting agenda.txt", "agenda").Dir("d");
  Dos& d = Start();
  const HostEntryName inOld{"C:\\OLD", kNotes};
  const auto source = d.IdentityOf("MEETIN~1.TXT");
  ASSERT_TRUE(source);
  // The alias twin in OLD is not in the way.
  ASSERT_TRUE(d.Rename("MEETIN~1.TXT", inOld));
  EXPECT_EQ(tree.Read("c/OLD/" + kNotes), "minutes");
  EXPECT_EQ(d.IdentityOf(inOld), *source);
  EXPECT_EQ(d.HostNameOf("C:\\OLD\\MEETIN~2.TXT"), kNotes);  // it shows under an alias of its own
  // Never over a file of that host name, never across drives.
  tree.File("c/" + kNotes, "newer");
  EXPECT_EQ(ErrorOf(d.Rename("MEETIN~1.TXT", inOld)), DosError::AccessDenied);
  EXPECT_EQ(ErrorOf(d.Rename("MEETIN~1.TXT", HostEntryName{"D:\\", kNotes})),
            DosError::NotSameDevice);
  ASSERT_TRUE(d.Delete(inOld));
  EXPECT_EQ(tree.List("c/OLD"), (Strings{"Meeting agenda.txt"}));
  EXPECT_EQ(ErrorOf(d.Delete(inOld)), DosError::FileNotFound);
}

TEST_F(DosTest, NoHostFileHasTheseNames) {
  tree.Dir("c").Dir("d");
  Dos& d = Start();
  const std::string bad[] = {"", ".", "..", "a/b", std::string("a\0b", 3)};
  for (const std::string& name : bad) {
    EXPECT_EQ(ErrorOf(d.Create(HostEntryName{"C:\\", name})), DosError::PathNotFound);
  }
  EXPECT_EQ(ErrorOf(d.Create(HostEntryName{"C:\\NOSUCH", "a.txt"})),
            DosError::PathNotFound);
  EXPECT_EQ(tree.List("c"), Strings{});
}

}  // namespace
}  // namespace corv
