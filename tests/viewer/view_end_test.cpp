// End straight from the file's tail against End by paging down to the end:
// the same screen, the same window on the file, and the same screen and
// window after every later move, on files with and without a final line
// feed, with line feeds on the window's steps and lines longer than the
// window.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/pc/screen_text.h"
#include "platform/dos/dos_file.h"
#include "support/temp_tree.h"
#include "support/toolkit_rig.h"
#include "viewer/file_text_source.h"
#include "viewer/text_view.h"

namespace corv::testing {
namespace {

enum class Step : uint8_t { Up, Down, PageUp, PageDown, Home, End };

// One viewer of the file, on a PC of its own.
struct Side {
  Side(TempTree& tree, bool fast, TextEncoding encoding) : fastEnd(fast) {
    dos = std::make_unique<Dos>(tree.Config(), rig.host);
    file.emplace(*DosFile::Open(*dos, "F.TXT", OpenMode::Read));
    text = std::make_unique<FileTextSource>(*dos, file->handle(), encoding);
    view = std::make_unique<TextView>(*rig.tk, *text);
    view->window.encoding = encoding;
    view->ViewHome();
    view->ViewPaint();
  }

  void End() {
    if (fastEnd) {
      view->ViewEnd();
    } else {
      view->ViewEndByPaging();
    }
  }

  // A move as the viewer's key loop makes it: the step, the paint, and the
  // end's view when the paint ran out of text on a dozen rows or fewer.
  void Move(Step step) {
    TextView& v = *view;
    switch (step) {
      case Step::Up:
        v.ViewLineUp();
        if (v.atStart) {
          v.ViewHome();
        }
        break;
      case Step::Down: v.ViewLineDown(); break;
      case Step::PageUp: v.ViewPageUp(); break;
      case Step::PageDown:
        if (v.endState != EndState::DataEnded) {
          v.ViewPageDown();
        }
        break;
      case Step::Home: v.ViewHome(); break;
      case Step::End: End(); break;
    }
    v.ViewPaint();
    if ((v.paintReachedEnd || v.endState != EndState::TextBelow) && v.rowsPainted <= 12) {
      End();
      v.ViewPaint();
    }
  }

  bool fastEnd;
  ToolkitRig rig;
  std::unique_ptr<Dos> dos;
  std::optional<DosFile> file;
  std::unique_ptr<FileTextSource> text;
  std::unique_ptr<TextView> view;
};

// Everything a later move depends on, and the screen.
void ExpectSame(Side& fast, Side& paged, const std::string& where) {
  const TextView& a = *fast.view;
  const TextView& b = *paged.view;
  ASSERT_EQ(a.window.bufferFileOffset, b.window.bufferFileOffset) << where;
  ASSERT_EQ(a.window.dataEnd, b.window.dataEnd) << where;
  const size_t valid = a.window.dataEnd.value_or(kViewBufferBytes);
  ASSERT_TRUE(std::equal(a.window.ViewBuffer().begin(), a.window.ViewBuffer().begin() + valid,
                         b.window.ViewBuffer().begin()))
      << where;
  ASSERT_EQ(a.topLine, b.topLine) << where;
  ASSERT_EQ(a.endState, b.endState) << where;
  ASSERT_EQ(a.atStart, b.atStart) << where;
  ASSERT_EQ(a.rowsPainted, b.rowsPainted) << where;
  ASSERT_EQ(a.paintReachedEnd, b.paintReachedEnd) << where;
  ASSERT_EQ(ScreenDump(fast.rig.pc->screen), ScreenDump(paged.rig.pc->screen)) << where;
}

// Both ways on one file: End from the first screen, then a walk of moves.
void HoldTogether(const std::string& content, const std::string& name, uint32_t seed,
                  TextEncoding encoding = TextEncoding::Cp437) {
  TempTree tree;
  tree.File("F.TXT", content);
  Side fast(tree, true, encoding), paged(tree, false, encoding);
  fast.Move(Step::End);
  paged.Move(Step::End);
  ExpectSame(fast, paged, name + " after End");
  std::mt19937 random(seed);
  for (int i = 0; i < 40; ++i) {
    const auto step = static_cast<Step>(random() % 6);
    fast.Move(step);
    paged.Move(step);
    ExpectSame(fast, paged, name + " step " + std::to_string(i) + " (" +
                                std::to_string(static_cast<int>(step)) + ")");
  }
}

std::string LinesOf(size_t length, size_t count, bool finalFeed, std::string_view before = {}) {
  std::string text(before);
  for (size_t i = 0; i < count; ++i) {
    std::string line = std::to_string(i);
    line.resize(length, static_cast<char>('a' + i % 26));
    text += line;
    if (i + 1 < count || finalFeed) {
      text += '\n';
    }
  }
  return text;
}

TEST(ViewEnd, StraightToTheEndIsPagingToTheEnd) {
  struct Case {
    std::string name;
    std::string content;
  };
  std::vector<Case> cases = {
      {"short lines, feed", LinesOf(20, 200, true)},
      {"short lines, no feed", LinesOf(20, 200, false)},
      {"exactly 24 lines", LinesOf(10, 24, true)},
      {"24 lines and a last without feed", LinesOf(10, 25, false)},
      {"under a window", LinesOf(5, 40, true)},
      // 96-byte lines put line feeds on 4,607 and 9,215; a byte before
      // them moves them onto 4,608 and 9,216.
      {"9,216 bytes", LinesOf(95, 96, true)},
      {"9,215 bytes", LinesOf(95, 96, false)},
      {"13,824 bytes", LinesOf(95, 144, true)},
      {"feeds on the steps", LinesOf(95, 150, true, "x")},
      {"feeds on the steps, no feed", LinesOf(95, 150, false, "x")},
      {"empty lines", std::string(300, '\n')},
      {"CR LF", [] {
         std::string t;
         for (int i = 0; i < 120; ++i) t += "row " + std::to_string(i) + "\r\n";
         return t;
       }()},
      {"a last line longer than the window", LinesOf(30, 60, true) + std::string(20000, 'z')},
      {"the 24th line from the end longer than the window",
       LinesOf(30, 40, true) + std::string(12000, 'y') + "\n" + LinesOf(30, 23, true)},
      {"the 25th line from the end longer than the window",
       LinesOf(30, 40, true) + std::string(30000, 'w') + "\n" + LinesOf(30, 24, false)},
      {"long lines everywhere", LinesOf(10000, 40, false)},
  };
  // And files of random line lengths, now and then longer than the window.
  std::mt19937 random(1234);
  for (int n = 0; n < 12; ++n) {
    std::string text;
    const size_t lines = 24 + random() % 300;
    for (size_t i = 0; i < lines; ++i) {
      const size_t length = random() % 40 == 0 ? 4000 + random() % 12000 : random() % 120;
      text += std::string(length, static_cast<char>('a' + i % 26));
      if (i + 1 < lines || random() % 2 == 0) {
        text += '\n';
      }
    }
    cases.push_back({"random " + std::to_string(n), text});
  }
  uint32_t seed = 1;
  for (const Case& c : cases) {
    HoldTogether(c.content, c.name, seed++);
  }
}

TEST(ViewEnd, StraightToTheEndIsPagingToTheEndInAUtf8File) {
  // Two- and three-byte characters at every offset, so some straddle the
  // window's steps, and now and then a line longer than the window.
  std::mt19937 random(99);
  const std::string pieces[] = {"a", "\xC3\xA9", "\xE2\x95\x90", " "};
  for (int n = 0; n < 6; ++n) {
    std::string text;
    const size_t lines = 30 + random() % 200;
    for (size_t i = 0; i < lines; ++i) {
      const size_t length = random() % 30 == 0 ? 3000 + random() % 6000 : random() % 60;
      for (size_t k = 0; k < length; ++k) {
        text += pieces[random() % 4];
      }
      if (i + 1 < lines || n % 2 == 0) {
        text += '\n';
      }
    }
    HoldTogether(text, "utf-8 " + std::to_string(n), 500 + n, TextEncoding::Utf8);
  }
}

TEST(ViewWindow, AFileOfExactlyTheWindowShiftsOnceAndThenEnds) {
  TempTree tree;
  tree.File("F.TXT", LinesOf(95, 96, true));
  ToolkitRig rig;
  Dos dos(tree.Config(), rig.host);
  DosFile file = *DosFile::Open(dos, "F.TXT", OpenMode::Read);
  FileTextSource text(dos, file.handle(), TextEncoding::Cp437);
  ViewWindow window(text);
  window.LoadAt(0);
  EXPECT_FALSE(window.dataEnd);
  uint64_t pos = 0;
  size_t bytes = 0;
  while (window.NextChar(pos)) {
    ++bytes;
  }
  EXPECT_EQ(bytes, kViewBufferBytes);
  EXPECT_EQ(window.bufferFileOffset, kViewHalfBytes);
  EXPECT_EQ(window.dataEnd, kViewHalfBytes);
  // And back to the start, shifting back once.
  while (window.PrevChar(pos)) {
    --bytes;
  }
  EXPECT_EQ(bytes, 0u);
  EXPECT_EQ(window.bufferFileOffset, 0u);
}

}  // namespace
}  // namespace corv::testing
