// The CP437 character set drawn as Unicode: the PC glyphs of 0x01-0x1F and
// 0x7F, blanks for 0x00 and 0xFF.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace corv {

char32_t Cp437ToUnicode(uint8_t ch);
// The CP437 byte that draws `u`; for the blank it gives 0x20.
std::optional<uint8_t> Cp437FromUnicode(char32_t u);

void AppendUtf8(std::string& out, char32_t u);
std::string Cp437ToUtf8(std::string_view cp437);
// Decodes UTF-8 and maps each character to CP437; nullopt when a character
// has no CP437 form or the text is not valid UTF-8.
std::optional<std::string> Utf8ToCp437(std::string_view utf8);

}  // namespace corv
