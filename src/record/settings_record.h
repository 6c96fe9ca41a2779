// The 368-byte settings record: every persistent setting of the program,
// byte for byte the content of the configuration file. Fields are reached
// by their names; words are 16-bit little-endian.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace corv {

// An on/off byte of the record turned the other way: 0 becomes 1, any
// other value 0.
constexpr uint8_t Flipped(uint8_t flag) { return flag == 0 ? 1 : 0; }

// A 16-bit little-endian word inside the record.
class WordRef {
 public:
  explicit WordRef(uint8_t* p) : p_(p) {}
  operator uint16_t() const { return static_cast<uint16_t>(p_[0] | p_[1] << 8); }
  WordRef& operator=(uint16_t v) {
    p_[0] = static_cast<uint8_t>(v & 0xFF);
    p_[1] = static_cast<uint8_t>(v >> 8);
    return *this;
  }
  WordRef& operator=(const WordRef& other) { return *this = static_cast<uint16_t>(other); }

 private:
  uint8_t* p_;
};

class SettingsRecord {
 public:
  static constexpr size_t kSize = 368;
  static constexpr size_t kCodeStringSize = 11;
  static constexpr size_t kFileMaskSize = 66;
  static constexpr size_t kDeviceNameSize = 41;
  using Image = std::array<uint8_t, kSize>;
  using CodeString = std::span<uint8_t, kCodeStringSize>;

  // The built-in defaults.
  SettingsRecord() : bytes_(DefaultImage()) {}
  static Image DefaultImage();

  Image& Bytes() { return bytes_; }
  const Image& Bytes() const { return bytes_; }

#define CORV_BYTE(name, offset)                 \
  uint8_t& name() { return bytes_[offset]; }    \
  uint8_t name() const { return bytes_[offset]; }
#define CORV_WORD(name, offset)                                        \
  WordRef name() { return WordRef(&bytes_[offset]); }                  \
  uint16_t name() const {                                              \
    return static_cast<uint16_t>(bytes_[offset] | bytes_[offset + 1] << 8); \
  }
#define CORV_AREA(name, offset, size)                                          \
  std::span<uint8_t, size> name() { return std::span<uint8_t, size>(&bytes_[offset], size); } \
  std::span<const uint8_t, size> name() const {                                \
    return std::span<const uint8_t, size>(&bytes_[offset], size);              \
  }

  // Colour roles.
  CORV_BYTE(NORMAL, 0)
  CORV_BYTE(HIGHLITE, 1)
  CORV_BYTE(MARK, 2)
  CORV_BYTE(CURSOR, 3)
  CORV_BYTE(TODAY, 4)

  CORV_BYTE(headerOff, 5)
  CORV_BYTE(pmode, 6)
  CORV_AREA(fileMask, 8, kFileMaskSize)
  CORV_BYTE(printerId, 74)
  CORV_BYTE(adapterDigit, 75)
  CORV_AREA(boxChars, 81, 12)
  CORV_BYTE(boxTranslate, 93)
  CORV_BYTE(autoTagAdvance, 94)
  CORV_BYTE(soundOff, 95)
  CORV_AREA(codeInit, 96, kCodeStringSize)
  CORV_AREA(codeFormFeed, 107, kCodeStringSize)
  CORV_AREA(codeSpecial, 118, kCodeStringSize)
  CORV_AREA(codePica, 140, kCodeStringSize)
  CORV_AREA(codeCompress, 151, kCodeStringSize)
  CORV_AREA(codeNlq, 162, kCodeStringSize)
  CORV_AREA(codeEnd, 173, kCodeStringSize)
  CORV_BYTE(picaOn, 186)
  CORV_BYTE(nlqOn, 187)
  CORV_BYTE(compressOn, 188)
  CORV_BYTE(filterOn, 189)
  CORV_BYTE(mouseReversed, 190)
  CORV_BYTE(lineNumbersOn, 191)
  CORV_BYTE(mouseScrollSpeed, 192)
  CORV_BYTE(newCopyDate, 193)
  CORV_BYTE(specialOn, 194)
  CORV_WORD(sortKeyLength, 198)
  CORV_WORD(sortKeyOffset, 200)
  CORV_WORD(sortKeyOffset2, 202)
  CORV_BYTE(sortMode, 204)
  CORV_WORD(sortModeText, 205)
  CORV_WORD(pageLength, 207)
  CORV_WORD(skipLines, 209)
  CORV_WORD(printLines, 211)
  CORV_BYTE(titlePause, 213)
  CORV_BYTE(clearOnExit, 215)
  CORV_WORD(leftMargin, 298)
  CORV_WORD(rightMargin, 300)
  CORV_WORD(compressRightMargin, 302)
  CORV_BYTE(smartMode, 304)
  CORV_WORD(compressLeftMargin, 305)
  CORV_BYTE(trimLeading, 307)
  CORV_BYTE(linefeedStrip, 308)
  CORV_WORD(deviceNamePtr, 309)
  CORV_BYTE(deviceSelect, 311)
  CORV_BYTE(plainRedirect, 312)
  CORV_BYTE(singleSheet, 313)
  CORV_BYTE(snowCheck, 314)
  CORV_BYTE(appendNameToDest, 315)
  CORV_BYTE(mousePointerAttr, 316)
  CORV_BYTE(mousePointerChar, 317)
  CORV_BYTE(deviceNameMax, 318)
  CORV_BYTE(deviceNameLen, 319)
  CORV_AREA(deviceName, 320, kDeviceNameSize)
  CORV_BYTE(deleteLeftMargin, 361)
  CORV_BYTE(trashcanOn, 362)
  CORV_BYTE(mousePointerMode, 363)
  CORV_WORD(runCount, 364)
  CORV_BYTE(landscapeOn, 366)
  CORV_BYTE(landscapeAvailable, 367)

#undef CORV_BYTE
#undef CORV_WORD
#undef CORV_AREA

  // The seven printer code strings in the order of the code editor.
  enum class Code : uint8_t { Init, FormFeed, Special, Pica, Compress, Nlq, End };
  CodeString CodeSlot(Code code);

  // The zero-terminated texts as strings (the terminator, or the end of the
  // field, ends them).
  std::string_view FileMaskText() const;
  std::string_view DeviceNameText() const;

 private:
  Image bytes_;
};

}  // namespace corv
