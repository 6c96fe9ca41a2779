// A key as the PC BIOS delivers it: character code and scan code, with the
// named keys the program uses.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace corv {

struct Key {
  uint8_t ch = 0;    // 0 for extended keys (arrows, function keys, Alt-letters)
  uint8_t scan = 0;  // PC scan code
  // A character typed that CP437 lacks (ch 0, scan scan::kTypedChar):
  // only a line entry that takes such characters reads it; everything
  // else sees an extended key it does not know.
  char32_t typed = 0;
  friend bool operator==(const Key&, const Key&) = default;
};

// PC scan codes of the keys the program tests.
namespace scan {
inline constexpr uint8_t kEsc = 0x01, kBackspace = 0x0E, kTab = 0x0F, kEnter = 0x1C,
                         kSpace = 0x39, kF1 = 0x3B, kF2 = 0x3C, kF3 = 0x3D, kF4 = 0x3E,
                         kF5 = 0x3F, kF6 = 0x40, kF7 = 0x41, kF8 = 0x42, kF9 = 0x43,
                         kF10 = 0x44, kHome = 0x47, kUp = 0x48,
                         kPageUp = 0x49, kLeft = 0x4B, kRight = 0x4D, kEnd = 0x4F,
                         kDown = 0x50, kPageDown = 0x51, kInsert = 0x52, kDelete = 0x53;
// No PC key has it: the scan code of a typed character that CP437 lacks.
inline constexpr uint8_t kTypedChar = 0xFF;
}  // namespace scan

namespace keys {
inline constexpr Key kEsc{27, scan::kEsc};
inline constexpr Key kEnter{13, scan::kEnter};
inline constexpr Key kBackspace{8, scan::kBackspace};
inline constexpr Key kTab{9, scan::kTab};
inline constexpr Key kSpace{' ', scan::kSpace};
inline constexpr Key kUp{0, scan::kUp};
inline constexpr Key kDown{0, scan::kDown};
inline constexpr Key kLeft{0, scan::kLeft};
inline constexpr Key kRight{0, scan::kRight};
inline constexpr Key kHome{0, scan::kHome};
inline constexpr Key kEnd{0, scan::kEnd};
inline constexpr Key kPageUp{0, scan::kPageUp};
inline constexpr Key kPageDown{0, scan::kPageDown};
inline constexpr Key kInsert{0, scan::kInsert};
inline constexpr Key kDelete{0, scan::kDelete};
}  // namespace keys

namespace key_detail {
// Scan codes by unshifted and shifted character, rows of the PC keyboard.
struct CharScan {
  char plain, shifted;
  uint8_t scan;
};
inline constexpr CharScan kCharScans[] = {
    {'1', '!', 0x02}, {'2', '@', 0x03}, {'3', '#', 0x04}, {'4', '$', 0x05},
    {'5', '%', 0x06}, {'6', '^', 0x07}, {'7', '&', 0x08}, {'8', '*', 0x09},
    {'9', '(', 0x0A}, {'0', ')', 0x0B}, {'-', '_', 0x0C}, {'=', '+', 0x0D},
    {'q', 'Q', 0x10}, {'w', 'W', 0x11}, {'e', 'E', 0x12}, {'r', 'R', 0x13},
    {'t', 'T', 0x14}, {'y', 'Y', 0x15}, {'u', 'U', 0x16}, {'i', 'I', 0x17},
    {'o', 'O', 0x18}, {'p', 'P', 0x19}, {'[', '{', 0x1A}, {']', '}', 0x1B},
    {'a', 'A', 0x1E}, {'s', 'S', 0x1F}, {'d', 'D', 0x20}, {'f', 'F', 0x21},
    {'g', 'G', 0x22}, {'h', 'H', 0x23}, {'j', 'J', 0x24}, {'k', 'K', 0x25},
    {'l', 'L', 0x26}, {';', ':', 0x27}, {'\'', '"', 0x28}, {'`', '~', 0x29},
    {'\\', '|', 0x2B}, {'z', 'Z', 0x2C}, {'x', 'X', 0x2D}, {'c', 'C', 0x2E},
    {'v', 'V', 0x2F}, {'b', 'B', 0x30}, {'n', 'N', 0x31}, {'m', 'M', 0x32},
    {',', '<', 0x33}, {'.', '>', 0x34}, {'/', '?', 0x35},
};
constexpr uint8_t Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<uint8_t>(c - 'A' + 'a') : static_cast<uint8_t>(c);
}
constexpr uint8_t Upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<uint8_t>(c - 'a' + 'A') : static_cast<uint8_t>(c);
}
}  // namespace key_detail

// Esc, told three ways, each where the program needs it so. At a prompt or
// in a menu the character is enough: Ctrl-[ types the same character and
// answers as Esc. A running job's check of the keys typed ahead takes only
// the Esc key itself (character and scan code), so a character 27 sent
// another way is dropped like every other key there. The margins menu, and
// with the character the single-sheet prompt, take the key by its scan
// code, whatever character comes with it.
constexpr bool IsEscChar(Key key) { return key.ch == 27; }
constexpr bool IsEscKey(Key key) { return key.ch == 27 && key.scan == scan::kEsc; }
constexpr bool IsEscScan(Key key) { return key.scan == scan::kEsc; }

// The scan code of the key that types `ch` on a US keyboard (0 when none).
constexpr uint8_t ScanCodeOf(uint8_t ch) {
  if (ch == ' ') {
    return scan::kSpace;
  }
  for (const key_detail::CharScan& cs : key_detail::kCharScans) {
    if (ch == static_cast<uint8_t>(cs.plain) || ch == static_cast<uint8_t>(cs.shifted)) {
      return cs.scan;
    }
  }
  switch (ch) {
    case 27: return scan::kEsc;
    case 13: return scan::kEnter;
    case 8: return scan::kBackspace;
    case 9: return scan::kTab;
    default: return 0;
  }
}
// A printable character as typed (its scan code filled in).
constexpr Key CharKey(uint8_t ch) { return Key{ch, ScanCodeOf(ch)}; }
// The key that types the Unicode character `ch`: its CP437 character (as an
// Alt-keypad entry gives it, scan code 0) or, where CP437 lacks it, a key
// that carries it; nothing for a control character.
std::optional<Key> TypedKey(char32_t ch);
// The keys that type the UTF-8 text `utf8`, a key a character as TypedKey
// gives it, Enter for a carriage return; other control characters and
// broken sequences type nothing.
std::vector<Key> KeysTyping(std::string_view utf8);
// F1 to F10.
constexpr Key FunctionKey(int n) { return Key{0, static_cast<uint8_t>(scan::kF1 + (n - 1))}; }
// Alt with a letter: character 0, the letter's scan code.
constexpr Key AltKey(char letter) { return Key{0, ScanCodeOf(key_detail::Lower(letter))}; }
// Ctrl with a letter: character 1 to 26, the letter's scan code.
constexpr Key CtrlKey(char letter) {
  const uint8_t upper = key_detail::Upper(letter);
  return Key{static_cast<uint8_t>(upper - 0x40), ScanCodeOf(upper)};
}
// Readable names for tests and logs: "F5", "Alt-R", "Ctrl-X", "Enter", "a".
std::optional<Key> KeyByName(std::string_view name);

}  // namespace corv
