// The settings record's built-in defaults.
#include "record/settings_record.h"

#include <algorithm>
#include <cstring>

namespace corv {
namespace {

void PutText(SettingsRecord::Image& b, size_t offset, std::string_view text) {
  std::copy(text.begin(), text.end(), b.begin() + static_cast<std::ptrdiff_t>(offset));
}

void PutWord(SettingsRecord::Image& b, size_t offset, uint16_t v) {
  b[offset] = static_cast<uint8_t>(v & 0xFF);
  b[offset + 1] = static_cast<uint8_t>(v >> 8);
}

std::string_view ZeroEnded(std::span<const uint8_t> area) {
  const auto* begin = reinterpret_cast<const char*>(area.data());
  const auto* end = static_cast<const char*>(std::memchr(begin, 0, area.size()));
  return std::string_view(begin, end ? static_cast<size_t>(end - begin) : area.size());
}

}  // namespace

SettingsRecord::Image SettingsRecord::DefaultImage() {
  Image b{};  // every byte not named below is zero
  b[0] = 0x07;  // NORMAL
  b[1] = 0x31;  // HIGHLITE
  b[2] = 0x1F;  // MARK
  b[3] = 0x6E;  // CURSOR
  b[4] = 0x09;  // TODAY
  b[5] = 1;     // headerOff
  PutText(b, 8, "*.*");  // fileMask
  b[74] = '1';  // printerId
  b[75] = '0';  // adapterDigit
  b[76] = 0x07;  // reserved
  PutText(b, 81, "+++++|-++++#");  // boxChars
  std::fill(b.begin() + 96, b.begin() + 184, uint8_t{0xFF});  // the code strings
  b[107] = 0x0C;  // codeFormFeed
  b[151] = 0x0F;  // codeCompress
  b[184] = 0x42;  // reserved
  b[192] = 80;    // mouseScrollSpeed
  PutWord(b, 198, 8);    // sortKeyLength
  PutWord(b, 207, 66);   // pageLength
  PutWord(b, 209, 8);    // skipLines
  PutWord(b, 211, 58);   // printLines
  b[213] = 1;     // titlePause
  b[214] = 0x03;  // reserved
  PutWord(b, 300, 80);   // rightMargin
  PutWord(b, 302, 132);  // compressRightMargin
  b[304] = 1;     // smartMode
  b[312] = 1;     // plainRedirect
  b[316] = 0x4E;  // mousePointerAttr
  b[317] = 0x08;  // mousePointerChar
  b[318] = 40;    // deviceNameMax
  b[319] = 3;     // deviceNameLen
  PutText(b, 320, "prn");  // deviceName
  b[362] = 1;     // trashcanOn
  b[363] = 1;     // mousePointerMode
  return b;
}

SettingsRecord::CodeString SettingsRecord::CodeSlot(Code code) {
  switch (code) {
    case Code::Init: return codeInit();
    case Code::FormFeed: return codeFormFeed();
    case Code::Special: return codeSpecial();
    case Code::Pica: return codePica();
    case Code::Compress: return codeCompress();
    case Code::Nlq: return codeNlq();
    case Code::End: return codeEnd();
  }
  return codeEnd();
}

std::string_view SettingsRecord::FileMaskText() const { return ZeroEnded(fileMask()); }
std::string_view SettingsRecord::DeviceNameText() const { return ZeroEnded(deviceName()); }

}  // namespace corv
