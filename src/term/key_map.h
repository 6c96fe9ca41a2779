// The terminal's keys as the PC's (character, scan code) pairs: one table
// from the terminal library's key codes and the bytes a terminal sends.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/pc/key.h"

namespace corv {

// One read from the terminal: a character (already decoded from UTF-8) or
// a key code of the terminal library (arrows, function keys, mouse, resize).
struct TermInput {
  enum class Kind : uint8_t { Char, Code } kind = Kind::Char;
  uint32_t value = 0;
  friend bool operator==(const TermInput&, const TermInput&) = default;
};

constexpr TermInput CharInput(uint32_t ch) { return TermInput{TermInput::Kind::Char, ch}; }
constexpr TermInput CodeInput(uint32_t code) { return TermInput{TermInput::Kind::Code, code}; }

inline constexpr uint32_t kEscByte = 27;

// Whether `input` is the Esc byte, after which the host looks for a second
// input that arrives at once (Alt with a key arrives as Esc and that key).
constexpr bool IsEscape(TermInput input) {
  return input.kind == TermInput::Kind::Char && input.value == kEscByte;
}

struct KeyTranslation {
  std::optional<Key> key;  // nothing: the input has no PC key
  bool tookNext = false;   // `next` was part of this key (Esc + letter)
  friend bool operator==(const KeyTranslation&, const KeyTranslation&) = default;
};

// The PC key for `first`; `next` is the input that followed an Esc at once
// (nothing when none came within the escape delay).
KeyTranslation TranslateKey(TermInput first, std::optional<TermInput> next = std::nullopt);

}  // namespace corv
