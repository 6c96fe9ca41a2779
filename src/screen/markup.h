// The screen texts' mark-up: 0x01 writes the next byte in HIGHLITE (the hot
// key), a carriage return starts the next row at the window's left edge, a
// zero byte ends the text. A tilde is an ordinary character.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace corv {

inline constexpr char kHotMark = '\x01';
inline constexpr char kLineBreak = '\r';

namespace markup_detail {

template <size_t N>
struct Literal {
  char text[N]{};
  consteval Literal(const char (&s)[N]) {
    for (size_t i = 0; i < N; ++i) {
      text[i] = s[i];
    }
  }
};

// The literal with every '^' turned into the hot-key mark; '^' is no
// character of the program's texts.
template <Literal L>
inline constexpr auto kMarked = [] {
  std::array<char, sizeof(L.text)> out{};
  for (size_t i = 0; i < out.size(); ++i) {
    out[i] = L.text[i] == '^' ? kHotMark : L.text[i];
  }
  return out;
}();

}  // namespace markup_detail

// A screen text written with '^' before each hot key: "[^Y]es"_hot is the
// text '[', 0x01, 'Y', ']', 'e', 's'. The view points at static storage.
template <markup_detail::Literal L>
consteval std::string_view operator""_hot() {
  return std::string_view(markup_detail::kMarked<L>.data(), sizeof(L.text) - 1);
}

}  // namespace corv
