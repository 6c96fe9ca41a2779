// F follows the viewed file: its end at once, the lines a writer adds as
// they come, a file cut shorter or replaced under its name (a rotated log)
// read again from its start with a note, and Esc or q ending it with the
// viewer's keys back.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/pc/screen_text.h"
#include "viewer_rig.h"

namespace corv::testing {
namespace {

void Append(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::app) << text;
}

// The last line of text on the screen, above the key line.
std::string LastTextRow(const TextScreen& s) {
  for (int r = 23; r >= 0; --r) {
    if (!RowText(s, r).empty()) {
      return RowText(s, r);
    }
  }
  return {};
}

constexpr std::string_view kFollowing = " Following the end of the file (Esc or q stops)";
constexpr std::string_view kReadAgain =
    " File cut shorter or replaced: read again from its start (Esc or q stops)";

TEST(Follow, TheEndAndTheLinesAWriterAdds) {
  ViewerRig v;
  v.tree.File("LOG.TXT", Lines(100));
  const auto path = v.tree.Path("LOG.TXT");
  TextScreen atEnd, grown, more, stopped, paged;
  // Keys other than Esc and q are dropped while following.
  v.host().Press("F").Capture(atEnd);
  v.host().Look([&](const Pc&) { Append(path, Lines(3, true, 101)); }).Press("Down").Capture(grown);
  v.host().Look([&](const Pc&) { Append(path, Lines(40, true, 104)); }).Press("x").Capture(more);
  v.host().Press("q").Capture(stopped).Press("Up").Capture(paged).Press("Esc");
  v.View("LOG.TXT");
  EXPECT_EQ(LastTextRow(atEnd), "line 100");
  EXPECT_EQ(RowText(atEnd, 24), kFollowing);
  EXPECT_EQ(LastTextRow(grown), "line 103");
  EXPECT_EQ(RowText(grown, 0), "line 81");
  EXPECT_EQ(LastTextRow(more), "line 143");
  EXPECT_EQ(RowText(stopped, 24).substr(0, 8), " LOG.TXT");
  EXPECT_EQ(RowText(paged, 0), "line 120");  // the viewer's keys act again
}

TEST(Follow, AFileCutShorterOrRotatedIsReadAgainFromItsStart) {
  struct Case {
    const char* what;
    bool rotate;  // renamed away and a new file made; else cut in place
  };
  for (const Case& c : {Case{"rotated", true}, Case{"cut shorter", false}}) {
    SCOPED_TRACE(c.what);
    ViewerRig v;
    v.tree.File("LOG.TXT", Lines(100));
    const auto path = v.tree.Path("LOG.TXT");
    TextScreen again, grown;
    v.host().Press("F");
    v.host().Look([&](const Pc&) {
      if (c.rotate) {
        std::filesystem::rename(path, v.tree.Path("LOG.1"));
      }
      std::ofstream(path, std::ios::trunc) << "fresh 1\nfresh 2\n";
    });
    v.host().Press("x").Capture(again);
    v.host().Look([&](const Pc&) { Append(path, "fresh 3\n"); }).Press("x").Capture(grown);
    v.host().Press("Esc").Press("Esc");
    v.View("LOG.TXT");
    EXPECT_EQ(RowText(again, 0), "fresh 1");
    EXPECT_EQ(RowText(again, 1), "fresh 2");
    EXPECT_EQ(RowText(again, 2), "");
    EXPECT_EQ(RowText(again, 24), kReadAgain);
    EXPECT_EQ(LastTextRow(grown), "fresh 3");
    EXPECT_EQ(v.host().ScriptLeft(), 0u);  // Esc ended following, Esc left
  }
}

}  // namespace
}  // namespace corv::testing
