// Readable key names.
#include "platform/pc/key.h"

#include "platform/text/cp437.h"
#include "platform/text/utf8_text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <span>
#include <string>

namespace corv {

// Turns UTF-8 text and readable key names into Key values. Text goes through a loop that decodes
// one character at a time and passes each complete one to TypedKey, which picks a keyboard key, a
// CP437 character or a key that carries the Unicode value. Names take a separate path: a fixed
// table first, then single characters and the F, Alt and Ctrl patterns.
std::vector<Key> KeysTyping(std::string_view utf8) {
  std::vector<Key> keys;
  auto bytes = std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(utf8.data()), utf8.size());
  while (!bytes.empty()) {
    const Utf8Char ch = DecodeUtf8Char(bytes);
    if (ch.kind == Utf8Char::Kind::Complete) {
      if (ch.codePoint == U'\r') {
        keys.push_back(keys::kEnter);
      } else if (const std::optional<Key> key = TypedKey(ch.codePoint)) {
        keys.push_back(*key);
      }
    }
    // A step of at least one byte keeps the loop moving when the decoder reports length 0.
    bytes = bytes.subspan(std::max<size_t>(ch.length, 1));
  }
  return keys;
}

std::optional<Key> TypedKey(char32_t ch) {
  if (ch >= 0x20 && ch < 0x7F) {
    return CharKey(static_cast<uint8_t>(ch));
  }
  if (ch < 0xA0) {
    return std::nullopt;
  }
  // For example, U+00E9 is 0x82 in CP437 and gives {0x82, 0}, while U+20AC is not in CP437 and
  // gives {0, 0xFF, 0x20AC}.
  if (const std::optional<uint8_t> cp = Cp437FromUnicode(ch)) {
    return Key{*cp, 0};
  }
  return Key{0, scan::kTypedChar, ch};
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
  for (const auto& n : kNamed) {
    if (n.name == name) {
      return n.key;
    }
  }
  if (name.size() == 1) {
    return CharKey(static_cast<uint8_t>(name[0]));
  }
  // A lone "F" has already returned as a character; the digit test gives stoi a number to start
  // on.
  if (name.size() >= 2 && name[0] == 'F' && std::isdigit(static_cast<unsigned char>(name[1]))) {
    const int n = std::stoi(std::string(name.substr(1)));
    if (n >= 1 && n <= 10) {
      return FunctionKey(n);
    }
    return std::nullopt;
  }
  if (name.size() == 5 && name.starts_with("Alt-")) {
    return AltKey(name[4]);
  }
  // "Ctrl-X" gives character 0x58 - 0x40 = 24 with the scan code of X, 0x2D.
  if (name.size() == 6 && name.starts_with("Ctrl-")) {
    return CtrlKey(name[5]);
  }
  return std::nullopt;
}

}  // namespace corv
