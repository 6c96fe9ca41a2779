// The boxes with room for more than an 8.3 name show the host's own name
// or path, cut from the left when even that room is short; the list's
// slots keep the aliases.
#include "fileops_scenario.h"

namespace corv {
namespace {

using testing::FileOpsScenario;
using testing::TagAndRun;
using testing::Text;

// "Caf\xC3\xA9 menu ..." shows as one cell for the é.
const std::string kShortName = "caf\xC3\xA9 menu.txt";
const std::string kLongName = "Minutes of the " + std::string(30, 'x') + " meeting.txt";

// The files of the copy's tests are in a folder of a long name.
const std::string kFolder = "c/Minutes and agendas";

// The cells of `text` on the screen (é is one cell, two bytes here).
size_t Cells(const std::string& text) {
  size_t cells = 0;
  for (unsigned char c : text) {
    cells += (c & 0xC0) != 0x80 ? 1 : 0;
  }
  return cells;
}

TEST(RealNames, TheAltDPromptNamesTheHostsFile) {
  const struct {
    std::string name;
    std::string shown;  // from column 51 to 78
  } cases[] = {
      {kShortName, kShortName + std::string(28 - Cells(kShortName), ' ')},
      {kLongName, "..." + kLongName.substr(kLongName.size() - 25)},
  };
  for (const auto& c : cases) {
    FileOpsScenario s;
    s.tree.File("c/" + c.name, "x");
    TextScreen asked;
    s.host.Press("Down").Press("Alt-D").Capture(asked).Type("n");
    s.Run();
    EXPECT_EQ(Text(asked, 1, 51, 28), c.shown) << c.name;
    EXPECT_NE(Text(asked, 6, 1, 12), c.name.substr(0, 12)) << "the slot keeps the alias";
  }
}

// A message about one file: its host path after the message, cut from the
// left so that its name stays.
TEST(RealNames, TheMessagesOfACopyNameTheHostsPath) {
  const struct {
    const char* what;
    std::function<void(FileOpsScenario&)> run;
    int row, col;
    std::string message;
    std::string path;  // from the tree
  } cases[] = {
      {"write error", [](FileOpsScenario& s) {
         s.host.Press("Down").Press("Down").Press("Space").Type("f").Type("c").Type("D:").Look([&s](const Pc&) {
           s.program->dos().Faults().refuseCreate = true;
         });
         s.host.Press("Enter");
       }, 3, 2, "WRITE PROTECT ON / Too many Files", "d/" + kLongName},
      {"can't find file", [](FileOpsScenario& s) {
         s.host.Press("Down").Press("Down").Press("Space").Look([&s](const Pc&) {
           std::filesystem::remove(s.tree.Path(kFolder + "/" + kLongName));
         });
         s.host.Type("f").Type("c").Type("D:").Press("Enter");
       }, 2, 3, "Can't find file! [N]ext file   [Q]uit", kFolder + "/MINUTE~1.TXT"},
  };
  for (const auto& c : cases) {
    FileOpsScenario s;
    s.tree.File(kFolder + "/" + kLongName, "minutes");
    s.startIn = kFolder;
    TextScreen box;
    c.run(s);
    s.host.Capture(box).Press("Esc");
    s.Run();
    const std::string path = s.tree.Path(c.path).string();
    const int pathCol = c.col + static_cast<int>(c.message.size()) + 2;
    const size_t room = static_cast<size_t>(77 - pathCol + 1);
    ASSERT_GT(path.size(), room) << c.what;
    EXPECT_EQ(Text(box, c.row, c.col, static_cast<int>(c.message.size()) + 2), c.message + "  ") << c.what;
    EXPECT_EQ(Text(box, c.row, pathCol, static_cast<int>(room)), "/..." + path.substr(path.size() - (room - 4)))
        << c.what;
    EXPECT_EQ(Text(box, c.row, 78, 1), "\xE2\x95\x91") << c.what;  // the frame stays
  }
}

}  // namespace
}  // namespace corv
