// The title screen.
#include "shell/title_screen.h"

#include <array>
#include <string>

namespace corv {
namespace {

// Paints the title screen from fixed layout data, back to front: the background, the name box with
// its block letters and banner, then the version box and the prompt. Window, text attribute and
// skipSpaces are toolkit state that carries over from step to step, so the drawing order matters.
constexpr Rect kNameBox{2, 3, 19, 50};
constexpr Rect kVersionBox{0, 57, 5, 79};
constexpr uint8_t kBackgroundChar = 0xB1;
constexpr int kBannerRow = 18, kBannerCol = 6, kTmCol = 42;
constexpr std::string_view kBanner = "\xB0\xB1\xB2\xDB Version 6.91 \xDB\xB2\xB1\xB0";
constexpr int kVersionRow = 1, kVersionCol = 59;
constexpr int kPromptRow = 22, kPromptCol = 55;

// The name in block letters, two lines of six rows, drawn with '#' for a
// full block and the single-line shadow characters; blanks let the
// background show through.
struct BlockLine {
  int row, col;
  std::array<std::string_view, 6> rows;
};
// Six rows each: the first line fills screen rows 4 to 9 and the second 11 to 16, which leaves row
// 18 of the name box for the banner.
constexpr std::array<BlockLine, 2> kBlockName{{
    {4, 9,
     {" ######\xBF  ######\xBF ######\xBF ##\xBF   ##\xBF",
      "##\xDA\xC4\xC4\xC4\xC4\xD9 ##\xDA\xC4\xC4\xC4##\xBF##\xDA\xC4\xC4##\xBF##\xB3   ##\xB3",
      "##\xB3      ##\xB3   ##\xB3######\xDA\xD9##\xB3   ##\xB3",
      "##\xB3      ##\xB3   ##\xB3##\xDA\xC4\xC4##\xBF\xC0##\xBF ##\xDA\xD9",
      "\xC0######\xBF \xC0######\xDA\xD9##\xB3  ##\xB3 \xC0####\xDA\xD9 ",
      " \xC0\xC4\xC4\xC4\xC4\xC4\xD9  \xC0\xC4\xC4\xC4\xC4\xC4\xD9 \xC0\xC4\xD9  \xC0\xC4\xD9  \xC0\xC4\xC4\xC4\xD9  "}},
    {11, 7,
     {" #####\xBF ###\xBF   ##\xBF########\xBF##\xBF#######\xBF",
      "##\xDA\xC4\xC4##\xBF####\xBF  ##\xB3\xC0\xC4\xC4##\xDA\xC4\xC4\xD9##\xB3##\xDA\xC4\xC4\xC4\xC4\xD9",
      "#######\xB3##\xDA##\xBF ##\xB3   ##\xB3   ##\xB3#######\xBF",
      "##\xDA\xC4\xC4##\xB3##\xB3\xC0##\xBF##\xB3   ##\xB3   ##\xB3\xC0\xC4\xC4\xC4\xC4##\xB3",
      "##\xB3  ##\xB3##\xB3 \xC0####\xB3   ##\xB3   ##\xB3#######\xB3",
      "\xC0\xC4\xD9  \xC0\xC4\xD9\xC0\xC4\xD9  \xC0\xC4\xC4\xC4\xD9   \xC0\xC4\xD9   \xC0\xC4\xD9\xC0\xC4\xC4\xC4\xC4\xC4\xC4\xD9"}},
}};

std::string BlockRow(std::string_view row) {
  std::string out(row);
  for (char& c : out) {
    if (c == '#') {
      c = static_cast<char>(0xDB);
    }
  }
  return out;
}

// The window and the attribute stay set on return, and the caller's next text is written with
// them.
void ClearBox(Toolkit& tk, Rect box, Attr attr) {
  tk.SetWindow(box);
  tk.textAttr = attr;
  tk.ClearWindow();
  tk.DrawFrame();
}

}  // namespace

void TitleScreen(Toolkit& tk) {
  const SettingsRecord& s = tk.settings();
  tk.skipSpaces = true;
  tk.SetWindow(Rect{0, 0, kScreenRows - 1, kScreenCols - 1});
  tk.textAttr = s.HIGHLITE();
  tk.ClearWindow();
  // Only the colour text segment gets the pattern; a monochrome screen keeps the plain cleared
  // window.
  if (tk.videoSegment == 0xB800) {
    tk.MoveTo(0, 0);
    for (int i = 0; i < kScreenRows * kScreenCols; ++i) {
      tk.PutCell(kBackgroundChar);
    }
  }
  ClearBox(tk, kNameBox, s.HIGHLITE());
  for (const BlockLine& line : kBlockName) {
    for (size_t r = 0; r < line.rows.size(); ++r) {
      tk.winLeft = line.col;
      tk.WriteAt(line.row + static_cast<int>(r), line.col, BlockRow(line.rows[r]));
    }
  }
  // The letter loop moved the window's left edge to each line's column; this puts the box's own
  // edge back before the banner.
  tk.SetWindow(kNameBox);
  tk.WriteAt(kBannerRow, kBannerCol, kBanner);
  tk.WriteAt(kBannerRow, kTmCol, "(tm)");

  ClearBox(tk, kVersionBox, s.NORMAL());
  tk.skipSpaces = false;
  tk.WriteAt(kVersionRow, kVersionCol, "V6.91");
  tk.textAttr = s.CURSOR();
  tk.WriteAt(kPromptRow, kPromptCol, " Press a key ");

  // With 1 the screen waits; any other value returns as soon as it is drawn. A mouse button found
  // pressed ends the wait at once, while keys typed earlier are flushed so that they cannot
  // dismiss the screen.
  if (s.titlePause() == 1) {
    tk.ReadPresses();
    if (tk.mousePresent && tk.anyButton != 0) {
      return;
    }
    tk.FlushKeys();
    tk.WaitKeyOrClick();
  }
}

}  // namespace corv
