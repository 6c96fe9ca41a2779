// Text views of the virtual screen.
#include "platform/pc/screen_text.h"

#include "platform/text/cp437.h"

namespace corv {

// Builds strings by reading the screen cell by cell through its bounds-checked accessors, so a run
// past the right edge does not continue on the next row.
std::string ScreenText(const TextScreen& screen, int row, int col, int length) {
  std::string out;
  for (int i = 0; i < length; ++i) {
    AppendUtf8(out, Cp437ToUnicode(screen.At(row, col + i).ch));
  }
  return out;
}

std::string ShownText(const TextScreen& screen, int row, int col, int length) {
  std::string out;
  for (int i = 0; i < length; ++i) {
    const char32_t shown = screen.ShownChar(row, col + i);
    // Zero means the cell has no Unicode character of its own, so its CP437 byte decides.
    AppendUtf8(out, shown != 0 ? shown : Cp437ToUnicode(screen.At(row, col + i).ch));
  }
  return out;
}

// One byte per cell, so offset i is column col + i.
std::string ScreenBytes(const TextScreen& screen, int row, int col, int length) {
  std::string out;
  for (int i = 0; i < length; ++i) {
    out += static_cast<char>(screen.At(row, col + i).ch);
  }
  return out;
}

std::string ScreenDump(const TextScreen& screen) {
  std::string out;
  for (int row = 0; row < kScreenRows; ++row) {
    out += ScreenText(screen, row, 0, kScreenCols);
    out += '\n';
  }
  return out;
}

}  // namespace corv
