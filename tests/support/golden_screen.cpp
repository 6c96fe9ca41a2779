#include "support/golden_screen.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/pc/screen_text.h"

namespace corv::testing {
namespace {

// Every line break ends a row, so a last row left blank still counts.
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  for (;;) {
    const size_t end = text.find('\n');
    lines.push_back(text.substr(0, end));
    if (end == std::string_view::npos) {
      return lines;
    }
    text.remove_prefix(end + 1);
  }
}

// Characters, not bytes: the picture is UTF-8.
size_t Width(std::string_view utf8) {
  size_t n = 0;
  for (const char c : utf8) {
    n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  }
  return n;
}

// The picture's rows after its first line break when that first line is
// blank (so R"( may stand alone).
std::vector<std::string_view> PictureRows(std::string_view picture) {
  if (const size_t first = picture.find('\n'); first != std::string_view::npos &&
                                               picture.substr(0, first).find_first_not_of(' ') ==
                                                   std::string_view::npos) {
    picture.remove_prefix(first + 1);
  }
  return Lines(picture);
}

// The rows of `box` on the screen against the picture's, each picture row
// padded with blanks to the box's width.
std::string Mismatch(const TextScreen& screen, const Rect& box, std::string_view picture) {
  const int height = box.bottom - box.top + 1;
  const int width = box.right - box.left + 1;
  const std::vector<std::string_view> want = PictureRows(picture);
  if (want.size() != static_cast<size_t>(height)) {
    return "the picture has " + std::to_string(want.size()) + " rows, not " +
           std::to_string(height) + "\n";
  }
  std::string out;
  for (int row = box.top; row <= box.bottom; ++row) {
    const std::string_view w = want[static_cast<size_t>(row - box.top)];
    const size_t cells = Width(w);
    if (cells > static_cast<size_t>(width)) {
      out += "row " + std::to_string(row) + ": the picture's row is wider than " +
             (width == kScreenCols ? std::string("the screen") : "the box") + "\n";
      continue;
    }
    const std::string padded = std::string(w) + std::string(static_cast<size_t>(width) - cells, ' ');
    const std::string have = ScreenText(screen, row, box.left, width);
    if (padded != have) {
      out += "row " + std::to_string(row) + ":\n  screen  [" + have + "]\n  picture [" + padded +
             "]\n";
    }
  }
  return out;
}

void Report(const std::string& mismatch, const char* what, std::source_location where) {
  if (!mismatch.empty()) {
    ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line()))
        << "the " << what << " is not its picture:\n"
        << mismatch;
  }
}

}  // namespace

std::string ScreenMismatch(const TextScreen& screen, std::string_view picture) {
  return Mismatch(screen, Rect{0, 0, kScreenRows - 1, kScreenCols - 1}, picture);
}

std::string BoxMismatch(const TextScreen& screen, const Rect& box, std::string_view picture) {
  return Mismatch(screen, box, picture);
}

void ExpectScreen(const TextScreen& screen, std::string_view picture, std::source_location where) {
  Report(ScreenMismatch(screen, picture), "screen", where);
}

void ExpectBox(const TextScreen& screen, const Rect& box, std::string_view picture,
               std::source_location where) {
  Report(BoxMismatch(screen, box, picture), "box", where);
}

}  // namespace corv::testing
