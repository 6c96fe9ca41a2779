// The terminal key table: what the terminal library reports, as PC keys.
#include "term/key_map.h"

#include <gtest/gtest.h>

#include "term/curses_api.h"

namespace corv {
namespace {

// Checks the translation of terminal input into PC keys, each a character with a scan code.
// TranslateKey gets one input, a key code or a character, and possibly the one that followed it,
// because a terminal sends Alt with a letter as Esc and then the letter. It returns the key, if
// there is one, and whether the second input was used up. A second test holds the results against
// the keys that KeyByName gives.
struct KeyCase {
  const char* what;
  TermInput first;
  // Empty when nothing followed, which is what tells a lone Esc from the start of an Alt key.
  std::optional<TermInput> next;
  std::optional<Key> key;
  // When false, the second input is still to be translated by itself. Esc with x gives Alt-x and
  // true; Esc with [ gives plain Esc and false, so the bracket isn't lost.
  bool tookNext;
};

// Ctrl with a letter keeps that letter key's scan code: a is 'a' with 0x1E, Ctrl-A is 1 with 0x1E.
// Codes 8, 9, 13 and 27 are the exceptions, as they have keys of their own. Alt ignores case and
// gives character 0. A character beyond ASCII becomes its CP437 byte with scan code 0, or travels
// in the key's third field if CP437 lacks it.
const KeyCase kKeyCases[] = {
    {"Up", CodeInput(KEY_UP), {}, keys::kUp, false},
    {"Down", CodeInput(KEY_DOWN), {}, keys::kDown, false},
    {"Left", CodeInput(KEY_LEFT), {}, keys::kLeft, false},
    {"Right", CodeInput(KEY_RIGHT), {}, keys::kRight, false},
    {"Home", CodeInput(KEY_HOME), {}, keys::kHome, false},
    {"End", CodeInput(KEY_END), {}, keys::kEnd, false},
    {"Page Up", CodeInput(KEY_PPAGE), {}, keys::kPageUp, false},
    {"Page Down", CodeInput(KEY_NPAGE), {}, keys::kPageDown, false},
    {"Insert", CodeInput(KEY_IC), {}, keys::kInsert, false},
    {"Delete", CodeInput(KEY_DC), {}, keys::kDelete, false},
    {"F1", CodeInput(KEY_F(1)), {}, Key{0, 0x3B}, false},
    {"F5", CodeInput(KEY_F(5)), {}, Key{0, 0x3F}, false},
    {"F10", CodeInput(KEY_F(10)), {}, Key{0, 0x44}, false},
    {"Shift-Tab", CodeInput(KEY_BTAB), {}, Key{0, 0x0F}, false},
    {"keypad 7 is Home", CodeInput(KEY_A1), {}, keys::kHome, false},
    {"keypad 3 is Page Down", CodeInput(KEY_C3), {}, keys::kPageDown, false},
    {"keypad Enter", CodeInput(KEY_ENTER), {}, keys::kEnter, false},
    {"Backspace key", CodeInput(KEY_BACKSPACE), {}, keys::kBackspace, false},
    {"Backspace as DEL", CharInput(0x7F), {}, keys::kBackspace, false},
    {"Backspace as Ctrl-H", CharInput(0x08), {}, keys::kBackspace, false},
    {"Tab", CharInput(0x09), {}, keys::kTab, false},
    {"Enter (no newline translation)", CharInput(13), {}, keys::kEnter, false},
    {"Ctrl-J stays Ctrl-J", CharInput(10), {}, Key{10, 0x24}, false},
    {"Ctrl-A", CharInput(1), {}, Key{1, 0x1E}, false},
    {"Ctrl-C is a key", CharInput(3), {}, Key{3, 0x2E}, false},
    {"Ctrl-Q", CharInput(0x11), {}, Key{0x11, 0x10}, false},
    {"Ctrl-S", CharInput(0x13), {}, Key{0x13, 0x1F}, false},
    {"Ctrl-Z", CharInput(0x1A), {}, Key{0x1A, 0x2C}, false},
    {"lone Esc", CharInput(27), {}, keys::kEsc, false},
    {"Alt-x", CharInput(27), CharInput('x'), Key{0, 0x2D}, true},
    {"Alt-D with Shift", CharInput(27), CharInput('D'), Key{0, 0x20}, true},
    {"Alt-1", CharInput(27), CharInput('1'), Key{0, 0x78}, true},
    {"Alt-0", CharInput(27), CharInput('0'), Key{0, 0x81}, true},
    {"Esc, then a bracket of its own", CharInput(27), CharInput('['), keys::kEsc, false},
    {"Esc, then Esc", CharInput(27), CharInput(27), keys::kEsc, false},
    {"Esc, then an arrow", CharInput(27), CodeInput(KEY_UP), keys::kEsc, false},
    {"a letter after a letter is no Alt", CharInput('a'), CharInput('b'), Key{'a', 0x1E}, false},
    {"space", CharInput(' '), {}, keys::kSpace, false},
    {"capital", CharInput('Q'), {}, Key{'Q', 0x10}, false},
    {"digit", CharInput('7'), {}, Key{'7', 0x08}, false},
    {"punctuation", CharInput('?'), {}, Key{'?', 0x35}, false},
    {"e acute as CP437 0x82", CharInput(0xE9), {}, Key{0x82, 0}, false},
    {"pound sign as CP437 0x9C", CharInput(0xA3), {}, Key{0x9C, 0}, false},
    {"box corner as CP437 0xC9", CharInput(0x2554), {}, Key{0xC9, 0}, false},
    {"no CP437 form: the character itself", CharInput(0x20AC), {}, Key{0, scan::kTypedChar, 0x20AC}, false},
    {"C1 control: dropped", CharInput(0x85), {}, std::nullopt, false},
    {"NUL: dropped", CharInput(0), {}, std::nullopt, false},
    {"mouse report is no key", CodeInput(KEY_MOUSE), {}, std::nullopt, false},
    {"unknown key code", CodeInput(KEY_F(30)), {}, std::nullopt, false},
};

TEST(KeyMap, TranslatesTheTerminalsKeys) {
  for (const auto& c : kKeyCases) {
    const KeyTranslation t = TranslateKey(c.first, c.next);
    EXPECT_EQ(t.key, c.key) << c.what;
    EXPECT_EQ(t.tookNext, c.tookNext) << c.what;
  }
}

TEST(KeyMap, NamedKeysAgreeWithTheTable) {
  // The headless host scripts keys by name; the terminal must give the same.
  const std::pair<const char*, TermInput> named[] = {
      {"F5", CodeInput(KEY_F(5))}, {"Alt-R", CharInput(27)}, {"Ctrl-X", CharInput(0x18)},
      {"Enter", CharInput(13)},    {"Esc", CharInput(27)},   {"PageDown", CodeInput(KEY_NPAGE)},
  };
  for (const auto& [name, input] : named) {
    // Alt-R is the one name here that takes two inputs, so its r is supplied as the second. The
    // name is wrapped in a string_view because == on two char pointers would compare addresses.
    const std::optional<TermInput> next =
        std::string_view(name) == "Alt-R" ? std::optional(CharInput('r')) : std::nullopt;
    EXPECT_EQ(TranslateKey(input, next).key, KeyByName(name)) << name;
  }
}

}  // namespace
}  // namespace corv
