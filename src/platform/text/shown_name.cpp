// Names with their control characters escaped.
#include "platform/text/shown_name.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <span>

#include "platform/text/utf8_text.h"

namespace corv {
namespace {

// Turns a name into printable text in one pass: each ASCII byte is judged alone, while a byte from
// 0x80 up starts a UTF-8 decode whose bytes are then copied or escaped together.
void AppendOctal(std::string& out, uint8_t byte) {
  char text[5];
  // Three digits even for small values, so a digit after the byte stays apart from the escape: ESC
  // and then "1" give \0331.
  std::snprintf(text, sizeof text, "\\%03o", byte);
  out += text;
}

// The C escape of a control character, or none.
char CEscape(uint8_t byte) {
  switch (byte) {
    case '\a': return 'a';
    case '\b': return 'b';
    case '\t': return 't';
    case '\n': return 'n';
    case '\v': return 'v';
    case '\f': return 'f';
    case '\r': return 'r';
    default: return 0;
  }
}

}  // namespace

std::string ShownName(std::string_view name) {
  std::string out;
  const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(name.data()), name.size());
  size_t at = 0;
  while (at < bytes.size()) {
    const uint8_t byte = bytes[at];
    if (byte < 0x80) {
      if (byte == '\\') {
        out += "\\\\";
      } else if (const char c = CEscape(byte); c != 0) {
        out += '\\';
        out += c;
      } else if (byte < 0x20 || byte == 0x7F) {
        AppendOctal(out, byte);
      } else {
        out += static_cast<char>(byte);
      }
      ++at;
      continue;
    }
    const Utf8Char ch = DecodeUtf8Char(bytes.subspan(at));
    // At least one byte is taken even from a broken or cut sequence, so the loop always moves on.
    const size_t length = ch.kind == Utf8Char::Kind::Complete ? ch.length : std::max<size_t>(ch.length, 1);
    // C1 controls are well-formed UTF-8, so the range is tested too: U+009B, stored as C2 9B,
    // comes out as \302\233.
    const bool shownAsIs = ch.kind == Utf8Char::Kind::Complete && !(ch.codePoint >= 0x80 && ch.codePoint < 0xA0);
    for (size_t i = 0; i < length && at + i < bytes.size(); ++i) {
      if (shownAsIs) {
        out += static_cast<char>(bytes[at + i]);
      } else {
        AppendOctal(out, bytes[at + i]);
      }
    }
    at += length;
  }
  return out;
}

}  // namespace corv
