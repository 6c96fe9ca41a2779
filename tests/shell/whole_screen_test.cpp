// The file screen stays whole: the directory's path on row 0 is never cut
// by the frame drawn again after a screen or a pull-down, and no entry
// hides under the root marker.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/pc/headless_host.h"
#include "platform/pc/screen_text.h"
#include "shell/program.h"
#include "support/temp_tree.h"

namespace corv {
namespace {

constexpr uint8_t kTopDivider = 0xCB;

// The program started in `startIn` (from the tree), without its title.
struct WholeScreen {
  explicit WholeScreen(const std::string& startIn) {
    SettingsRecord settings;
    settings.titlePause() = 0;
    const auto& image = settings.Bytes();
    tree.File("corv6.cfg", std::string(reinterpret_cast<const char*>(image.data()), image.size()));
    tree.Dir(startIn);
    config = tree.Config({{'C', ""}});
    config.workingDirectory = tree.Path(startIn);
  }
  void Run() {
    program = std::make_unique<Program>(host, config);
    program->Run();
  }
  TempTree tree;
  DosConfig config;
  HeadlessHost host;
  std::unique_ptr<Program> program;
};

TEST(WholeScreen, TheFrameNeverCutsALongPath) {
  const struct {
    const char* what;
    std::function<void(HeadlessHost&)> keys;
  } cases[] = {
      {"F2", [](HeadlessHost& h) { h.Press("F2").Press("Esc"); }},
      {"Help", [](HeadlessHost& h) { h.Type("h").Press("Esc"); }},
      {"Help's screen", [](HeadlessHost& h) { h.Press("F1").Press("Enter").Press("Esc").Press("Esc"); }},
      {"Set", [](HeadlessHost& h) { h.Type("s").Press("Esc"); }},
  };
  for (const auto& c : cases) {
    // "C:\TMP\AUDIT\FILES" runs from column 22 over column 38.
    WholeScreen s("TMP/AUDIT/FILES");
    TextScreen after;
    c.keys(s.host);
    s.host.Capture(after);
    s.Run();
    EXPECT_EQ(ScreenText(after, 0, 22, 19), "C:\\TMP\\AUDIT\\FILES\xE2\x95\x90") << c.what;
  }
  // A short path leaves the divider's cell free: the divider stands there.
  WholeScreen s("TMP");
  TextScreen after;
  s.host.Press("F2").Press("Esc").Capture(after);
  s.Run();
  EXPECT_EQ(after.At(0, 38).ch, kTopDivider);
}

TEST(WholeScreen, AnEntryBeforeTheDotHasASlotOfItsOwn) {
  WholeScreen s("SUB");
  s.tree.Dir("SUB/!OLD").Dir("SUB/-TMP").Dir("SUB/ZED").File("SUB/A.TXT");
  TextScreen after;
  s.host.Capture(after);
  s.Run();
  EXPECT_EQ(ScreenText(after, 5, 1, 11), ".  ROOT    ");
  EXPECT_EQ(ScreenText(after, 6, 1, 12), "..          ");
  EXPECT_EQ(ScreenText(after, 7, 1, 12), "!OLD        ");
  EXPECT_EQ(ScreenText(after, 8, 1, 12), "-TMP        ");
  EXPECT_EQ(ScreenText(after, 9, 1, 12), "ZED         ");
  EXPECT_EQ(ScreenText(after, 10, 1, 12), "A.TXT       ");
}

}  // namespace
}  // namespace corv
