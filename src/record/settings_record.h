// The 368-byte settings record: every persistent setting of the program,
// byte for byte the content of the configuration file. Fields are reached
// by their names; words are 16-bit little-endian.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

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

// Every field of the record, once: its name, offset and built-in default
// (every byte no field names is 0, and a field added at a free offset reads
// 0 from an existing file).
//   BYTE(name, offset, default)
//   WORD(name, offset, default)
//   AREA(name, offset, size, fill, text): `size` bytes of `fill`, `text` first
//   HELD(offset, size, fill): bytes kept with their value, read by nothing
#define CORV_SETTINGS_FIELDS(BYTE, WORD, AREA, HELD)                         \
  /* Colour roles. */                                                        \
  BYTE(NORMAL, 0, 0x07)                                                      \
  BYTE(HIGHLITE, 1, 0x31)                                                    \
  BYTE(MARK, 2, 0x1F)                                                        \
  BYTE(CURSOR, 3, 0x6E)                                                      \
  BYTE(TODAY, 4, 0x09)                                                       \
                                                                             \
  BYTE(headerOff, 5, 1)                                                      \
  BYTE(pmode, 6, 0)                                                          \
  AREA(fileMask, 8, SettingsRecord::kFileMaskSize, 0, "*.*")                 \
  BYTE(printerId, 74, '1')                                                   \
  BYTE(adapterDigit, 75, '0')                                                \
  HELD(76, 1, 0x07)                                                          \
  AREA(boxChars, 81, 12, 0, "+++++|-++++#")                                  \
  BYTE(boxTranslate, 93, 0)                                                  \
  BYTE(autoTagAdvance, 94, 0)                                                \
  BYTE(soundOff, 95, 0)                                                      \
  AREA(codeInit, 96, SettingsRecord::kCodeStringSize, 0xFF, "")              \
  AREA(codeFormFeed, 107, SettingsRecord::kCodeStringSize, 0xFF, "\x0C")     \
  AREA(codeSpecial, 118, SettingsRecord::kCodeStringSize, 0xFF, "")          \
  HELD(129, SettingsRecord::kCodeStringSize, 0xFF)                           \
  AREA(codePica, 140, SettingsRecord::kCodeStringSize, 0xFF, "")             \
  AREA(codeCompress, 151, SettingsRecord::kCodeStringSize, 0xFF, "\x0F")     \
  AREA(codeNlq, 162, SettingsRecord::kCodeStringSize, 0xFF, "")              \
  AREA(codeEnd, 173, SettingsRecord::kCodeStringSize, 0xFF, "")              \
  HELD(184, 1, 0x42)                                                         \
  BYTE(picaOn, 186, 0)                                                       \
  BYTE(nlqOn, 187, 0)                                                        \
  BYTE(compressOn, 188, 0)                                                   \
  BYTE(filterOn, 189, 0)                                                     \
  BYTE(mouseReversed, 190, 0)                                                \
  BYTE(lineNumbersOn, 191, 0)                                                \
  BYTE(mouseScrollSpeed, 192, 80)                                            \
  BYTE(newCopyDate, 193, 0)                                                  \
  BYTE(specialOn, 194, 0)                                                    \
  WORD(sortKeyLength, 198, 8)                                                \
  WORD(sortKeyOffset, 200, 0)                                                \
  WORD(sortKeyOffset2, 202, 0)                                               \
  BYTE(sortMode, 204, 0)                                                     \
  WORD(sortModeText, 205, 0)                                                 \
  WORD(pageLength, 207, 66)                                                  \
  WORD(skipLines, 209, 8)                                                    \
  WORD(printLines, 211, 58)                                                  \
  BYTE(titlePause, 213, 1)                                                   \
  HELD(214, 1, 0x03)                                                         \
  BYTE(clearOnExit, 215, 0)                                                  \
  WORD(leftMargin, 298, 0)                                                   \
  WORD(rightMargin, 300, 80)                                                 \
  WORD(compressRightMargin, 302, 132)                                        \
  BYTE(smartMode, 304, 1)                                                    \
  WORD(compressLeftMargin, 305, 0)                                           \
  BYTE(trimLeading, 307, 0)                                                  \
  BYTE(linefeedStrip, 308, 0)                                                \
  WORD(deviceNamePtr, 309, 0)                                                \
  BYTE(deviceSelect, 311, 0)                                                 \
  BYTE(plainRedirect, 312, 1)                                                \
  BYTE(singleSheet, 313, 0)                                                  \
  BYTE(snowCheck, 314, 0)                                                    \
  BYTE(appendNameToDest, 315, 0)                                             \
  BYTE(mousePointerAttr, 316, 0x4E)                                          \
  BYTE(mousePointerChar, 317, 0x08)                                          \
  BYTE(deviceNameMax, 318, 40)                                               \
  BYTE(deviceNameLen, 319, 3)                                                \
  AREA(deviceName, 320, SettingsRecord::kDeviceNameSize, 0, "prn")           \
  BYTE(deleteLeftMargin, 361, 0)                                             \
  BYTE(trashcanOn, 362, 1)                                                   \
  BYTE(mousePointerMode, 363, 1)                                             \
  WORD(runCount, 364, 0)                                                     \
  BYTE(landscapeOn, 366, 0)                                                  \
  BYTE(landscapeAvailable, 367, 0)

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

#define CORV_BYTE(name, offset, value)          \
  uint8_t& name() { return bytes_[offset]; }    \
  uint8_t name() const { return bytes_[offset]; }
#define CORV_WORD(name, offset, value)                                 \
  WordRef name() { return WordRef(&bytes_[offset]); }                  \
  uint16_t name() const {                                              \
    return static_cast<uint16_t>(bytes_[offset] | bytes_[offset + 1] << 8); \
  }
#define CORV_AREA(name, offset, size, fill, text)                              \
  std::span<uint8_t, size> name() { return std::span<uint8_t, size>(&bytes_[offset], size); } \
  std::span<const uint8_t, size> name() const {                                \
    return std::span<const uint8_t, size>(&bytes_[offset], size);              \
  }
#define CORV_HELD(offset, size, fill)

  CORV_SETTINGS_FIELDS(CORV_BYTE, CORV_WORD, CORV_AREA, CORV_HELD)

#undef CORV_BYTE
#undef CORV_WORD
#undef CORV_AREA
#undef CORV_HELD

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

// One field of the record as the list above names it.
struct SettingsField {
  enum class Kind : uint8_t { Byte, Word, Area, Held };
  Kind kind;
  std::string_view name;  // "" for held bytes
  size_t offset, size;
  uint16_t value;         // a byte's or a word's default; an area's fill byte
  std::string_view text;  // an area's first bytes
};

#define CORV_BYTE(name, offset, value) {SettingsField::Kind::Byte, #name, offset, 1, value, ""},
#define CORV_WORD(name, offset, value) {SettingsField::Kind::Word, #name, offset, 2, value, ""},
#define CORV_AREA(name, offset, size, fill, text) \
  {SettingsField::Kind::Area, #name, offset, size, fill, text},
#define CORV_HELD(offset, size, fill) {SettingsField::Kind::Held, "", offset, size, fill, ""},
inline constexpr SettingsField kSettingsFields[] = {
    CORV_SETTINGS_FIELDS(CORV_BYTE, CORV_WORD, CORV_AREA, CORV_HELD)};
#undef CORV_BYTE
#undef CORV_WORD
#undef CORV_AREA
#undef CORV_HELD

// Whether every field lies inside a record of `recordSize` bytes, holds its
// default text, and shares no byte with another.
constexpr bool SettingsFieldsApart(std::span<const SettingsField> fields, size_t recordSize) {
  for (size_t i = 0; i < fields.size(); ++i) {
    const SettingsField& a = fields[i];
    if (a.size == 0 || a.offset + a.size > recordSize || a.text.size() > a.size) {
      return false;
    }
    for (size_t j = i + 1; j < fields.size(); ++j) {
      const SettingsField& b = fields[j];
      if (a.offset < b.offset + b.size && b.offset < a.offset + a.size) {
        return false;
      }
    }
  }
  return true;
}
static_assert(SettingsFieldsApart(kSettingsFields, SettingsRecord::kSize),
              "settings record: two fields share a byte, or a field lies beyond the record");

// The offset of the one-byte field called `name`, found as the program
// compiles (a name that is no byte field does not compile).
consteval size_t SettingsByteOffset(std::string_view name) {
  for (const SettingsField& f : kSettingsFields) {
    if (f.kind == SettingsField::Kind::Byte && f.name == name) {
      return f.offset;
    }
  }
  throw "no byte field of the settings record has this name";
}

// The field that holds byte `offset`: its name, "held" for bytes kept but
// read by nothing, "free" for a byte no field holds.
std::string_view SettingsFieldAt(size_t offset);

// The bytes no field holds, as runs [first, first + size): where a new
// field can go.
struct SettingsRun {
  size_t first, size;
  bool operator==(const SettingsRun&) const = default;
};
std::vector<SettingsRun> FreeSettingsBytes();

}  // namespace corv
