// Scan codes of the US PC keyboard and readable key names.
#include "platform/key.h"

#include "platform/cp437.h"

#include <array>
#include <cctype>
#include <string>

namespace corv {
namespace {

// Scan codes by unshifted and shifted character, rows of the PC keyboard.
struct CharScan {
  // Both characters of a key share its scan code: '1' and '!' each give 0x02.
  char plain, shifted;
  uint8_t scan;
};
// Only keys that type a visible character are listed; ScanCodeOf handles Space, Enter, Tab,
// Backspace and Esc itself.
constexpr std::array<CharScan, 47> kCharScans{{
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
}};

}  // namespace

uint8_t ScanCodeOf(uint8_t ch) {
  if (ch == ' ') {
    return scan::kSpace;
  }
  for (const auto& cs : kCharScans) {
    if (ch == static_cast<uint8_t>(cs.plain) || ch == static_cast<uint8_t>(cs.shifted)) {
      return cs.scan;
    }
  }
  // These control characters have keys of their own; other bytes not in the table, such as 1 or
  // 0x80, give 0.
  switch (ch) {
    case 27: return scan::kEsc;
    case 13: return scan::kEnter;
    case 8: return scan::kBackspace;
    case 9: return scan::kTab;
    default: return 0;
  }
}

Key CharKey(uint8_t ch) { return Key{ch, ScanCodeOf(ch)}; }

std::optional<Key> TypedKey(char32_t ch) {
  if (ch >= 0x20 && ch < 0x7F) {
    return CharKey(static_cast<uint8_t>(ch));
  }
  // What is left below 0xA0 is control characters: 0 to 0x1F, 0x7F, and 0x80 to 0x9F.
  if (ch < 0xA0) {
    return std::nullopt;
  }
  if (const std::optional<uint8_t> cp = Cp437FromUnicode(ch)) {
    return Key{*cp, 0};
  }
  return Key{0, scan::kTypedChar, ch};
}

Key FunctionKey(int n) {
  // `n` is not checked here, so callers keep it within 1 to 10: F1 gives 0x3B, and F10 gives 0x3B
  // + 9 = 0x44, which is scan::kF10.
  return Key{0, static_cast<uint8_t>(scan::kF1 + (n - 1))};
}

Key AltKey(char letter) {
  return Key{0, ScanCodeOf(static_cast<uint8_t>(std::tolower(static_cast<unsigned char>(letter))))};
}

Key CtrlKey(char letter) {
  // Capitals are needed for the subtraction below: 'X' is 0x58 and gives 0x18 (24), while 'x'
  // (0x78) would give 0x38, the digit '8'.
  const auto upper = static_cast<uint8_t>(std::toupper(static_cast<unsigned char>(letter)));
  return Key{static_cast<uint8_t>(upper - 0x40), ScanCodeOf(upper)};
}

std::optional<Key> KeyByName(std::string_view name) {
  struct Named {
    std::string_view name;
    Key key;
  };
  static constexpr std::array<Named, 15> kNamed{{
      {"Esc", keys::kEsc}, {"Enter", keys::kEnter}, {"Backspace", keys::kBackspace},
      {"Tab", keys::kTab}, {"Space", keys::kSpace}, {"Up", keys::kUp},
      {"Down", keys::kDown}, {"Left", keys::kLeft}, {"Right", keys::kRight},
      {"Home", keys::kHome}, {"End", keys::kEnd}, {"PageUp", keys::kPageUp},
      {"PageDown", keys::kPageDown}, {"Insert", keys::kInsert}, {"Delete", keys::kDelete},
  }};
  // The comparison is exact, case included, so "enter" is not found here and ends as no key.
  for (const auto& n : kNamed) {
    if (n.name == name) {
      return n.key;
    }
  }
  // A single character stands for itself: "F" is the capital letter, "F5" the function key.
  if (name.size() == 1) {
    return CharKey(static_cast<uint8_t>(name[0]));
  }
  if (name.size() >= 2 && name[0] == 'F' && std::isdigit(static_cast<unsigned char>(name[1]))) {
    const int n = std::stoi(std::string(name.substr(1)));
    // FunctionKey relies on this range check; "F11" gives no key.
    if (n >= 1 && n <= 10) {
      return FunctionKey(n);
    }
    return std::nullopt;
  }
  // The size allows exactly one character after the prefix, so name[4] exists and "Alt-F5" is
  // refused.
  if (name.size() == 5 && name.starts_with("Alt-")) {
    return AltKey(name[4]);
  }
  if (name.size() == 6 && name.starts_with("Ctrl-")) {
    return CtrlKey(name[5]);
  }
  return std::nullopt;
}

}  // namespace corv
