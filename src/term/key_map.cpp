// The key table of the terminal front end.
#include "term/key_map.h"

#include "platform/text/cp437.h"
#include "term/curses_api.h"

namespace corv {
namespace {

struct CodeKey {
  int code;  // the terminal library's key code
  Key key;
};

// PC scan codes the key header does not name.
constexpr uint8_t kScanF11 = 0x85, kScanF12 = 0x86;
// Alt with 1 to 9, 0 on the PC's top row.
constexpr uint8_t kScanAlt1 = 0x78, kScanAlt0 = 0x81;

constexpr Key Fn(int n) { return Key{0, static_cast<uint8_t>(scan::kF1 + (n - 1))}; }
constexpr Key kF11{0, kScanF11};
constexpr Key kF12{0, kScanF12};
constexpr Key kShiftTab{0, scan::kTab};

// Shifted cursor keys act as the plain ones, as on the PC with Num Lock off;
// the keypad's corner keys (Num Lock off) are Home, Page Up, End, Page Down.
// Find and Select are what some terminals send for Home and End.
constexpr CodeKey kCodeKeys[] = {
    {KEY_UP, keys::kUp},
    {KEY_DOWN, keys::kDown},
    {KEY_LEFT, keys::kLeft},
    {KEY_RIGHT, keys::kRight},
    {KEY_HOME, keys::kHome},
    {KEY_END, keys::kEnd},
    {KEY_PPAGE, keys::kPageUp},
    {KEY_NPAGE, keys::kPageDown},
    {KEY_IC, keys::kInsert},
    {KEY_DC, keys::kDelete},
    {KEY_F(1), Fn(1)},
    {KEY_F(2), Fn(2)},
    {KEY_F(3), Fn(3)},
    {KEY_F(4), Fn(4)},
    {KEY_F(5), Fn(5)},
    {KEY_F(6), Fn(6)},
    {KEY_F(7), Fn(7)},
    {KEY_F(8), Fn(8)},
    {KEY_F(9), Fn(9)},
    {KEY_F(10), Fn(10)},
    {KEY_F(11), kF11},
    {KEY_F(12), kF12},
    {KEY_BACKSPACE, keys::kBackspace},
    {KEY_ENTER, keys::kEnter},
    {KEY_BTAB, kShiftTab},
    {KEY_A1, keys::kHome},
    {KEY_A3, keys::kPageUp},
    {KEY_C1, keys::kEnd},
    {KEY_C3, keys::kPageDown},
    {KEY_FIND, keys::kHome},
    {KEY_SELECT, keys::kEnd},
    {KEY_SLEFT, keys::kLeft},
    {KEY_SRIGHT, keys::kRight},
    {KEY_SR, keys::kUp},
    {KEY_SF, keys::kDown},
    {KEY_SDC, keys::kDelete},
};

// Control bytes that are keys of their own rather than Ctrl with a letter.
struct ByteKey {
  uint32_t byte;
  Key key;
};
constexpr ByteKey kByteKeys[] = {
    {8, keys::kBackspace},  // Ctrl-H, what many terminals send for Backspace
    {9, keys::kTab},
    {13, keys::kEnter},  // with nonl(), Enter is 13
    {27, keys::kEsc},
    {0x7F, keys::kBackspace},
    {0x1C, Key{0x1C, 0x2B}},  // Ctrl-Backslash
    {0x1D, Key{0x1D, 0x1B}},  // Ctrl-]
    {0x1E, Key{0x1E, 0x07}},  // Ctrl-^
    {0x1F, Key{0x1F, 0x0C}},  // Ctrl-_
};

constexpr bool IsLetter(uint32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
constexpr bool IsDigit(uint32_t c) { return c >= '0' && c <= '9'; }

std::optional<Key> AltWith(TermInput next) {
  if (next.kind != TermInput::Kind::Char) {
    return std::nullopt;
  }
  if (IsLetter(next.value)) {
    return AltKey(static_cast<char>(next.value));
  }
  if (IsDigit(next.value)) {
    const auto scan =
        next.value == '0' ? kScanAlt0 : static_cast<uint8_t>(kScanAlt1 + (next.value - '1'));
    return Key{0, scan};
  }
  return std::nullopt;
}

std::optional<Key> CodeToKey(uint32_t code) {
  for (const auto& ck : kCodeKeys) {
    if (static_cast<uint32_t>(ck.code) == code) {
      return ck.key;
    }
  }
  return std::nullopt;
}

std::optional<Key> CharToKey(uint32_t ch) {
  for (const auto& bk : kByteKeys) {
    if (bk.byte == ch) {
      return bk.key;
    }
  }
  if (ch >= 1 && ch <= 26) {  // raw mode lets Ctrl-S, Ctrl-Q and the rest arrive
    return CtrlKey(static_cast<char>('A' + (ch - 1)));
  }
  if (ch >= 0x20 && ch < 0x7F) {
    return CharKey(static_cast<uint8_t>(ch));
  }
  if (ch >= 0x80) {
    // A character typed beyond ASCII reaches the program as its CP437 code,
    // as an Alt-keypad entry would (scan code 0); one CP437 lacks comes as
    // itself, for the prompts that take it.
    return TypedKey(static_cast<char32_t>(ch));
  }
  return std::nullopt;
}

}  // namespace

KeyTranslation TranslateKey(TermInput first, std::optional<TermInput> next) {
  if (IsEscape(first) && next) {
    if (const auto alt = AltWith(*next)) {
      return KeyTranslation{alt, true};
    }
  }
  if (first.kind == TermInput::Kind::Code) {
    return KeyTranslation{CodeToKey(first.value), false};
  }
  return KeyTranslation{CharToKey(first.value), false};
}

}  // namespace corv
