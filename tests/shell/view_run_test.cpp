// A run that is the viewer alone (corvantis --view): the file's first
// screen at once, with no title screen; the keys given are typed as the
// view opens; leaving the viewer ends the run; the settings file is read
// and never written.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/pc/screen_text.h"
#include "support/scenario.h"

namespace corv {
namespace {

std::string Numbered(int n) {
  std::string text;
  for (int i = 1; i <= n; ++i) {
    text += "line " + std::to_string(i) + "\n";
  }
  return text;
}

struct ViewRun {
  TextScreen first;
  size_t scriptLeft = 0;
};

ViewRun RunView(TempTree& tree, const std::string& file, const std::string& keys) {
  HeadlessHost host;
  DosConfig config = tree.Config();
  config.workingDirectory = tree.Path("LOGS");
  Program program(host, config, tree.Path("LOGS/" + file));
  ViewRun r;
  host.Capture(r.first).Press("Esc").Press("Down");
  program.View(keys);
  r.scriptLeft = host.ScriptLeft();
  return r;
}

std::string Row(const TextScreen& s, int row) {
  std::string t = ScreenBytes(s, row, 0, kScreenCols);
  t.erase(t.find_last_not_of(' ') + 1);
  return t;
}

TEST(ViewRun, TheFileAtOnceAndTheStartKeys) {
  TempTree tree;
  tree.File("LOGS/Server log.txt", Numbered(300));
  struct Case {
    const char* keys;
    std::string top;
  };
  for (const Case& c : {Case{"", "line 1"}, Case{"g120\r", "line 120"}, Case{"/line 250\r", "line 250"},
                        Case{"G", "line 278"}}) {
    SCOPED_TRACE(c.keys);
    const ViewRun r = RunView(tree, "Server log.txt", c.keys);
    EXPECT_EQ(Row(r.first, 0), c.top);
    EXPECT_EQ(Row(r.first, 24).substr(0, 13), " SERVER~1.TXT");
    EXPECT_EQ(r.scriptLeft, 1u);  // Esc left the viewer, and the run ended there
  }
}

TEST(ViewRun, TheSettingsFileIsLeftAsItWas) {
  TempTree tree;
  tree.File("LOGS/a.txt", Numbered(5));
  RunView(tree, "a.txt", "");
  EXPECT_FALSE(std::filesystem::exists(tree.Config().configDirectory / "corv6.cfg"));
}

}  // namespace
}  // namespace corv
