// A key as the PC BIOS delivers it: character code and scan code, with the
// named keys the program uses.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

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
                         kSpace = 0x39, kF1 = 0x3B, kF10 = 0x44, kHome = 0x47, kUp = 0x48,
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

// The scan code of the key that types `ch` on a US keyboard (0 when none).
uint8_t ScanCodeOf(uint8_t ch);
// A printable character as typed (its scan code filled in).
Key CharKey(uint8_t ch);
// The key that types the Unicode character `ch`: its CP437 character (as an
// Alt-keypad entry gives it, scan code 0) or, where CP437 lacks it, a key
// that carries it; nothing for a control character.
std::optional<Key> TypedKey(char32_t ch);
// F1 to F10.
Key FunctionKey(int n);
// Alt with a letter: character 0, the letter's scan code.
Key AltKey(char letter);
// Ctrl with a letter: character 1 to 26, the letter's scan code.
Key CtrlKey(char letter);
// Readable names for tests and logs: "F5", "Alt-R", "Ctrl-X", "Enter", "a".
std::optional<Key> KeyByName(std::string_view name);

}  // namespace corv
