// Copy, move and the trash can keep the host name of what they carry: a
// long or non-ASCII name arrives under that name (and shows there under an
// alias of its own), never under the alias it had where it came from.
#include <algorithm>

#include "fileops_scenario.h"

namespace corv {
namespace {

using testing::FileOpsScenario;
using testing::TagAndRun;
using testing::Text;

const std::string kNotes = "Meeting notes.txt";
const std::string kCafe = "caf\xC3\xA9 menu.txt";  // e acute, in UTF-8 as the host holds it
const char* const kOverwrite = " File Exist!  Overwrite? (y/n)";

// Every way a file under the cursor leaves C:\ for another directory.
struct Operation {
  const char* what;
  FileOpsScenario::CanOn can;
  const char* keys;         // with the file under the cursor
  const char* destination;  // typed into the destination prompt, or nothing
  const char* landsIn;      // the tree's folder it arrives in
  bool sourceStays;
};

const Operation kOperations[] = {
    {"copy", FileOpsScenario::CanOn::C, " fc", "D:", "d", true},
    {"move on one drive", FileOpsScenario::CanOn::C, " fm", "\\OLD", "c/OLD", false},
    {"move across drives", FileOpsScenario::CanOn::C, " fm", "D:", "d", false},
    {"delete into the trash can", FileOpsScenario::CanOn::C, " fd", "", "c/TRASHCAN/files", false},
    {"delete into a trash can on D:", FileOpsScenario::CanOn::D, " fd", "", "d/TRASHCAN/files", false},
    {"Alt-D into the trash can", FileOpsScenario::CanOn::C, "", "", "c/TRASHCAN/files", false},
};

bool IsAltD(const Operation& op) { return *op.keys == '\0'; }

// C:\ lists CFG, OLD and TRASHCAN first: the file is on row 8. `screen` is
// what shows once the operation has started on it.
void Start(FileOpsScenario& s, const Operation& op, TextScreen& screen) {
  s.host.Press("Down").Press("Down").Press("Down");
  if (IsAltD(op)) {
    s.host.Press("Alt-D").Type("y");
  } else {
    s.host.Type(op.keys);
    if (*op.destination != '\0') {
      s.host.Type(op.destination).Press("Enter");
    }
  }
  s.host.Capture(screen);
}

// The host names in a folder of the tree, the settings folder left out.
std::vector<std::string> Names(const FileOpsScenario& s, const std::string& folder) {
  std::vector<std::string> names = s.tree.List(folder);
  std::erase(names, "CFG");
  return names;
}

TEST(HostNames, EveryOperationKeepsTheSourcesHostName) {
  for (const Operation& op : kOperations) {
    for (const std::string& name : {kNotes, kCafe}) {
      FileOpsScenario s(op.can);
      s.tree.Dir("c/OLD").Dir("c/TRASHCAN");
      s.tree.File("c/" + name, "content of " + name);
      TextScreen screen;
      Start(s, op, screen);
      s.Run();
      const std::string where = std::string(op.what) + ": " + name;
      EXPECT_EQ(Names(s, op.landsIn), std::vector<std::string>{name}) << where;
      EXPECT_EQ(s.tree.Read(std::string(op.landsIn) + "/" + name), "content of " + name) << where;
      EXPECT_EQ(s.tree.Exists("c/" + name), op.sourceStays) << where;
    }
  }
}

// The destination holds a file of the source's host name: the operation
// asks, as it always has for a name that is there. The trash can replaces
// nothing: the file goes in under the name with a number.
TEST(HostNames, TheSameHostNameAtTheDestinationIsAskedAbout) {
  for (const Operation& op : kOperations) {
    for (const char* answer : {"y", "n"}) {
      FileOpsScenario s(op.can);
      s.tree.Dir("c/OLD").Dir("c/TRASHCAN");
      const std::string there = std::string(op.landsIn) + "/" + kNotes;
      s.tree.File("c/" + kNotes, "new").File(there, "old");
      TextScreen screen;
      Start(s, op, screen);
      const bool intoCan = std::string_view(op.landsIn).ends_with("TRASHCAN/files");
      const bool asks = !intoCan;
      if (asks) {
        s.host.Type(answer);
      }
      s.Run();
      const std::string where = std::string(op.what) + ", " + answer;
      const bool replaced = asks && *answer == 'y';
      EXPECT_EQ(Text(screen, 6, 9, 30) == kOverwrite, asks) << where;
      EXPECT_EQ(s.tree.Read(there), replaced ? "new" : "old") << where;
      EXPECT_EQ(s.tree.Exists("c/" + kNotes), !intoCan && (op.sourceStays || !replaced)) << where;
      if (intoCan) {
        EXPECT_EQ(s.tree.Read(std::string(op.landsIn) + "/Meeting notes.2.txt"), "new") << where;
      }
    }
  }
}

// The destination holds another long name with the alias the source shows
// under here ("Meeting agenda.txt" is MEETIN~1.TXT there, as "Meeting
// notes.txt" is on C:): it is not the same file, so nothing asks and it
// stays as it was. So too for a source whose own host name is that alias.
TEST(HostNames, AnotherFileWithTheSameAliasIsNeitherAskedAboutNorTouched) {
  for (const Operation& op : kOperations) {
    for (const std::string& name : {kNotes, std::string("MEETIN~1.TXT")}) {
      FileOpsScenario s(op.can);
      s.tree.Dir("c/OLD").Dir("c/TRASHCAN");
      const std::string folder = op.landsIn;
      s.tree.File("c/" + name, "notes").File(folder + "/Meeting agenda.txt", "agenda");
      TextScreen screen;
      Start(s, op, screen);
      s.Run();
      const std::string where = std::string(op.what) + ": " + name;
      EXPECT_NE(Text(screen, 6, 9, 30), kOverwrite) << where;
      EXPECT_EQ(s.tree.Read(folder + "/Meeting agenda.txt"), "agenda") << where;
      EXPECT_EQ(s.tree.Read(folder + "/" + name), "notes") << where;
      EXPECT_EQ(s.tree.Exists("c/" + name), op.sourceStays) << where;
    }
  }
}

// A name that is an 8.3 name already arrives as the host spells it
// ("readme.txt", shown as README.TXT, stays in small letters). Where the
// destination holds that name in other capitals it is the same name to
// DOS: asked about, and a copy writes into it, keeping its spelling.
TEST(HostNames, EightThreeNamesKeepTheirSpellingAndMeetTheirOtherCapitals) {
  for (const Operation& op : kOperations) {
    FileOpsScenario s(op.can);
    s.tree.Dir("c/OLD").Dir("c/TRASHCAN");
    s.tree.File("c/readme.txt", "read me");
    TextScreen screen;
    Start(s, op, screen);
    s.Run();
    EXPECT_EQ(Names(s, op.landsIn), std::vector<std::string>{"readme.txt"}) << op.what;
    EXPECT_EQ(s.tree.Read(std::string(op.landsIn) + "/readme.txt"), "read me") << op.what;
  }
  FileOpsScenario s;
  s.tree.Dir("c/OLD").Dir("c/TRASHCAN").File("c/readme.txt", "new").File("d/README.TXT", "old");
  TextScreen screen;
  Start(s, kOperations[0], screen);
  s.host.Type("y");
  s.Run();
  EXPECT_EQ(Text(screen, 6, 9, 30), kOverwrite);
  EXPECT_EQ(Names(s, "d"), std::vector<std::string>{"README.TXT"});
  EXPECT_EQ(s.tree.Read("d/README.TXT"), "new");
}

TEST(HostNames, TheCopyShowsUnderAnAliasOfItsOwnThere) {
  FileOpsScenario s;
  s.tree.Dir("c/OLD").Dir("c/TRASHCAN").File("c/" + kNotes, "notes").File("d/Meeting agenda.txt", "agenda");
  TextScreen screen;
  Start(s, kOperations[0], screen);
  s.Run();
  EXPECT_EQ(s.program->dos().HostNameOf("D:\\MEETIN~1.TXT"), "Meeting agenda.txt");
  EXPECT_EQ(s.program->dos().HostNameOf("D:\\MEETIN~2.TXT"), kNotes);
}

// A copy that fails removes what it wrote under the source's host name, and
// not the other file there whose alias the source had.
TEST(HostNames, AFailedCopyRemovesItsPartAndNothingElse) {
  for (const char* item : {"c", "m"}) {
    FileOpsScenario s;
    s.tree.File("c/" + kNotes, "notes").File("d/Meeting agenda.txt", "agenda");
    TagAndRun(s, 1, item, "D:", [](FaultPlan& f) { f.failWrite = 1; });
    s.Run();
    EXPECT_EQ(Names(s, "d"), std::vector<std::string>{"Meeting agenda.txt"}) << item;
    EXPECT_EQ(s.tree.Read("d/Meeting agenda.txt"), "agenda") << item;
    EXPECT_EQ(s.tree.Read("c/" + kNotes), "notes") << item;
  }
}

}  // namespace
}  // namespace corv

namespace corv {
namespace {

// Alt-N shows the host name of the entry under the bar in a box on rows 1
// to 3 until the next key, which it takes; the screen is then as it was.
TEST(HostNames, AltNShowsTheWholeNameUntilTheNextKey) {
  const std::string longName = std::string(60, 'a') + " and then some more words at the end.txt";
  const struct {
    const char* what;
    std::string hostName;
    std::string shown;
  } cases[] = {
      {"a long name", kNotes, kNotes},
      {"accented", "caf\xC3\xA9 menu.txt", "caf\xC3\xA9 menu.txt"},
      {"a symbol of a control byte", "\xC2\xA7 7.txt", "\xC2\xA7 7.txt"},
      {"too long for the box: its start and its end", longName,
       longName.substr(0, 37) + "..." + longName.substr(longName.size() - 36)},
  };
  for (const auto& c : cases) {
    FileOpsScenario s;
    s.tree.File("c/" + c.hostName, "x");
    TextScreen before, box, after;
    s.host.Press("Down").Capture(before).Press("Alt-N").Capture(box).Press("Down").Capture(after);
    s.Run();
    size_t cells = 0;  // of the UTF-8 text the screen shows
    for (const char ch : c.shown) {
      cells += (static_cast<unsigned char>(ch) & 0xC0) != 0x80 ? 1 : 0;
    }
    EXPECT_EQ(Text(box, 2, 2, 76), c.shown + std::string(76 - cells, ' ')) << c.what;
    EXPECT_EQ(box.At(1, 0).ch, 0xC9) << c.what;  // the frame
    EXPECT_EQ(box.At(3, 79).ch, 0xBC) << c.what;
    // The key after it closed the box and did nothing else: the bar stays.
    for (int row = 0; row < 25; ++row) {
      EXPECT_EQ(Text(after, row, 0, 80), Text(before, row, 0, 80)) << c.what << ", row " << row;
    }
  }
}

TEST(HostNames, AltNOnTheParentEntryOnlySoundsTheErrorTone) {
  FileOpsScenario s;
  s.tree.Dir("c/SUB");
  s.startIn = "c/SUB";
  TextScreen before, after;
  s.host.Press("Down").Capture(before).Press("Alt-N").Capture(after);
  s.Run();
  EXPECT_EQ(s.ErrorBeeps(), 1);
  EXPECT_EQ(Text(after, 2, 0, 80), Text(before, 2, 0, 80));
}

}  // namespace
}  // namespace corv

namespace corv {
namespace {

// "UPPER.TXT" and "upper.txt" show as UPPER~1.TXT and UPPER~2.TXT. Tagged
// together, each operation reaches both files even after the first has
// gone (and "upper.txt" would now show as UPPER.TXT); where the second
// would land on the first's file, the overwrite question names that file.
TEST(NamesThatDifferOnlyInCase, EachTaggedFileIsReachedAndAReplacedOneIsNamed) {
  struct Case {
    const char* what;
    uint8_t trashcanOn;
    const char* item;         // the File pull-down's item (and its answer)
    const char* destination;  // for a copy or move
    const char* named;        // the file the overwrite question names, or nothing
    const char* answer;       // to the question
    const char* second;       // where "upper.txt"'s content ends up
  };
  const Case cases[] = {
      {"delete for good", 0, "dy", "", nullptr, "", nullptr},
      {"delete into the trash can", 1, "d", "", nullptr, "", nullptr},
      {"move by rename", 1, "m", "\\OLD", "C:\\OLD\\UPPER.TXT", "n", "c/upper.txt"},
      {"move to another drive", 1, "m", "D:", "D:\\UPPER.TXT", "n", "c/upper.txt"},
      {"copy to another drive", 1, "c", "D:", "D:\\UPPER.TXT", "y", "d/UPPER.TXT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FileOpsScenario s;
    s.settings.trashcanOn() = c.trashcanOn;
    s.tree.Dir("c/OLD").File("c/UPPER.TXT", "first").File("c/upper.txt", "second");
    TextScreen asked;
    // CFG and OLD come first: the files start on row 7.
    s.host.Press("Down").Press("Down").Press("Space").Press("Space");
    s.host.Type("f").Type(c.item);
    if (*c.destination != '\0') {
      s.host.Type(c.destination).Press("Enter");
    }
    if (c.named != nullptr) {
      s.host.Capture(asked).Type(c.answer);
    }
    s.Run();
    if (c.named != nullptr) {
      const std::string named = c.named;
      EXPECT_EQ(Text(asked, 6, 9, static_cast<int>(32 + named.size())), kOverwrite + ("  " + named));
      EXPECT_EQ(s.tree.Read(c.second), "second");
    } else {
      for (const char* name : {"c/UPPER.TXT", "c/upper.txt"}) {
        EXPECT_FALSE(s.tree.Exists(name)) << name;
      }
      if (c.trashcanOn != 0) {
        EXPECT_EQ(s.tree.List("c/TRASHCAN/files").size(), 2u);
      }
    }
  }
}

}  // namespace
}  // namespace corv
