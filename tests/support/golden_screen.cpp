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

}  // namespace

std::string ScreenMismatch(const TextScreen& screen, std::string_view picture) {
  if (const size_t first = picture.find('\n'); first != std::string_view::npos &&
                                               picture.substr(0, first).find_first_not_of(' ') ==
                                                   std::string_view::npos) {
    picture.remove_prefix(first + 1);
  }
  const std::vector<std::string_view> want = Lines(picture);
  if (want.size() != static_cast<size_t>(kScreenRows)) {
    return "the picture has " + std::to_string(want.size()) + " rows, not " +
           std::to_string(kScreenRows) + "\n";
  }
  const std::string dump = ScreenDump(screen);  // the rows below are views into it
  const std::vector<std::string_view> have = Lines(dump);
  std::string out;
  for (int row = 0; row < kScreenRows; ++row) {
    const std::string_view w = want[static_cast<size_t>(row)];
    const size_t width = Width(w);
    if (width > static_cast<size_t>(kScreenCols)) {
      out += "row " + std::to_string(row) + ": the picture's row is wider than the screen\n";
      continue;
    }
    const std::string padded = std::string(w) + std::string(kScreenCols - width, ' ');
    if (padded != have[static_cast<size_t>(row)]) {
      out += "row " + std::to_string(row) + ":\n  screen  [" +
             std::string(have[static_cast<size_t>(row)]) + "]\n  picture [" + padded + "]\n";
    }
  }
  return out;
}

void ExpectScreen(const TextScreen& screen, std::string_view picture, std::source_location where) {
  const std::string mismatch = ScreenMismatch(screen, picture);
  if (!mismatch.empty()) {
    ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line()))
        << "the screen is not its picture:\n"
        << mismatch;
  }
}

}  // namespace corv::testing
