// Reading a fuzz input: bytes taken from the front, and a stretch of bytes
// turned into the user's keys and mouse actions on the headless host.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>

#include "platform/pc/headless_host.h"
#include "platform/pc/key.h"

namespace corv::fuzz {

class FuzzInput {
 public:
  FuzzInput(const uint8_t* data, size_t size) : data_(data, size) {}

  bool Empty() const { return data_.empty(); }
  size_t Left() const { return data_.size(); }
  // The next byte, 0 once the input is used up.
  uint8_t Byte() {
    if (data_.empty()) {
      return 0;
    }
    const uint8_t b = data_.front();
    data_ = data_.subspan(1);
    return b;
  }
  // The next two bytes as a number, the low byte first.
  size_t Word() {
    const size_t low = Byte();
    return low | static_cast<size_t>(Byte()) << 8;
  }
  // Up to `n` bytes.
  std::span<const uint8_t> Take(size_t n) {
    const auto part = data_.first(std::min(n, data_.size()));
    data_ = data_.subspan(part.size());
    return part;
  }
  std::span<const uint8_t> Rest() { return Take(data_.size()); }
  // The bytes up to the next `end` byte (taken and dropped) or the end.
  std::string Until(uint8_t end) {
    std::string out;
    while (!data_.empty()) {
      const uint8_t b = Byte();
      if (b == end) {
        break;
      }
      out += static_cast<char>(b);
    }
    return out;
  }

 private:
  std::span<const uint8_t> data_;
};

// The keys that are not characters, for the bytes 0x80 to 0xBF.
inline Key SpecialKey(uint8_t i) {
  static constexpr std::array<std::string_view, 21> kNamed = {
      "Esc", "Enter", "Backspace", "Tab", "Space", "Up", "Down", "Left", "Right", "Home", "End",
      "PageUp", "PageDown", "Insert", "Delete", "F1", "F2", "F3", "F4", "F5", "F6"};
  if (i < kNamed.size()) {
    return KeyByName(kNamed[i]).value_or(Key{});
  }
  i = static_cast<uint8_t>(i - kNamed.size());
  if (i < 4) {
    return FunctionKey(7 + i);
  }
  i = static_cast<uint8_t>(i - 4);
  if (i < 26) {
    return AltKey(static_cast<char>('a' + i));
  }
  i = static_cast<uint8_t>(i - 26);
  return AltKey(static_cast<char>('0' + i % 10));
}

// Turns every byte of `in` into events of `host`'s script:
//   00-7F  that character (controls included)      80-BF  a special key
//   C0-CF  a character 80-FF (the next byte)        D0-DF  a key of any pair (next two bytes)
//   E0-EB  a click (next bytes: row, column), buttons left/right/middle by the low bits
//   EC-EF  a press without its release               F0-F3  a release
//   F4-F7  a pointer move (row, column)              F8     what follows arrives while busy
//   F9     back to arriving at the waits             FA-FF  Esc
// Returns the number of events added.
inline size_t ScriptUserInput(FuzzInput& in, HeadlessHost& host) {
  size_t events = 0;
  auto button = [](uint8_t b) {
    switch (b & 3) {
      case 1: return MouseButton::Right;
      case 2: return MouseButton::Middle;
      default: return MouseButton::Left;
    }
  };
  while (!in.Empty()) {
    const uint8_t b = in.Byte();
    ++events;
    if (b < 0x80) {
      host.Press(CharKey(b));
    } else if (b < 0xC0) {
      host.Press(SpecialKey(static_cast<uint8_t>(b - 0x80)));
    } else if (b < 0xD0) {
      host.Press(CharKey(static_cast<uint8_t>(in.Byte() | 0x80)));
    } else if (b < 0xE0) {
      const uint8_t ch = in.Byte();
      host.Press(Key{ch, in.Byte()});
    } else if (b < 0xF8) {
      const int row = in.Byte() % 25, col = in.Byte() % 80;
      if (b < 0xEC) {
        host.Click(row, col, button(b));
      } else if (b < 0xF0) {
        host.MoveMouse(row, col).PressButton(button(b));
      } else if (b < 0xF4) {
        host.MoveMouse(row, col).ReleaseButton(button(b));
      } else {
        host.MoveMouse(row, col);
      }
    } else if (b == 0xF8) {
      host.WhileBusy(in.Byte() % 16);
    } else if (b == 0xF9) {
      host.WhenWaiting();
    } else {
      host.Press("Esc");
    }
  }
  return events;
}

// A broken property: says which, and stops the run as a crash would.
[[noreturn]] inline void Broken(std::string_view what) {
  std::fprintf(stderr, "fuzz: broken: %.*s\n", static_cast<int>(what.size()), what.data());
  std::abort();
}

inline void Check(bool holds, std::string_view what) {
  if (!holds) {
    Broken(what);
  }
}

}  // namespace corv::fuzz
