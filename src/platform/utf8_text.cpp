// Detection of UTF-8 text and its decoding into CP437 characters.
#include "platform/utf8_text.h"

#include <cstring>

#include "platform/cp437.h"

namespace corv {
namespace {

constexpr char32_t kByteOrderMark = 0xFEFF;
constexpr char32_t kNoBreakSpace = 0x00A0;
constexpr uint8_t kCp437NoBreakSpace = 0xFF;

constexpr bool IsAscii(uint8_t b) { return b < 0x80; }

// The symbols that CP437 draws for backspace, tab, line feed, form feed,
// carriage return, end of file and escape: a file's text, the viewer and
// the printer take those bytes as what they control, so a symbol in a
// UTF-8 file that became one would break its line or start a printer
// command. They show as the replacement.
constexpr bool IsLayoutControl(uint8_t b) {
  return b == 0x08 || b == 0x09 || b == 0x0A || b == 0x0C || b == 0x0D || b == 0x1A || b == 0x1B;
}

// Bytes up to the first that is not ASCII, eight at a time.
size_t AsciiRun(const uint8_t* p, size_t n) {
  size_t i = 0;
  constexpr uint64_t kHighBits = 0x8080808080808080ULL;
  while (i + 8 <= n) {
    uint64_t word;
    std::memcpy(&word, p + i, sizeof word);
    if ((word & kHighBits) != 0) {
      break;
    }
    i += 8;
  }
  while (i < n && IsAscii(p[i])) {
    ++i;
  }
  return i;
}

}  // namespace

Utf8Char DecodeUtf8Char(std::span<const uint8_t> bytes) {
  const uint8_t lead = bytes[0];
  if (IsAscii(lead)) {
    return {Utf8Char::Kind::Complete, 1, lead};
  }
  // The well-formed sequences: the lead byte fixes how many bytes follow
  // and the range of the first of them (no overlong forms, no surrogates,
  // nothing past U+10FFFF).
  size_t follow = 0;
  char32_t cp = 0;
  uint8_t low = 0x80, high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    follow = 1;
    cp = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    follow = 2;
    cp = lead & 0x0F;
    low = lead == 0xE0 ? 0xA0 : 0x80;
    high = lead == 0xED ? 0x9F : 0xBF;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    follow = 3;
    cp = lead & 0x07;
    low = lead == 0xF0 ? 0x90 : 0x80;
    high = lead == 0xF4 ? 0x8F : 0xBF;
  } else {
    return {Utf8Char::Kind::Invalid, 1, 0};
  }
  for (size_t k = 1; k <= follow; ++k) {
    if (k >= bytes.size()) {
      return {Utf8Char::Kind::Cut, static_cast<uint8_t>(k), 0};
    }
    const uint8_t b = bytes[k];
    if (b < low || b > high) {
      return {Utf8Char::Kind::Invalid, static_cast<uint8_t>(k), 0};
    }
    low = 0x80;
    high = 0xBF;
    cp = (cp << 6) | (b & 0x3F);
  }
  return {Utf8Char::Kind::Complete, static_cast<uint8_t>(follow + 1), cp};
}

uint8_t Cp437ForTextChar(char32_t codePoint) {
  if (codePoint < 0x80) {
    return static_cast<uint8_t>(codePoint);
  }
  if (codePoint == kNoBreakSpace) {
    return kCp437NoBreakSpace;
  }
  const auto ch = Cp437FromUnicode(codePoint);
  if (!ch) {
    return kReplacementCp437;
  }
  return IsLayoutControl(*ch) ? kReplacementCp437 : *ch;
}

size_t Utf8CharStart(std::span<const uint8_t> bytes, size_t pos) {
  size_t start = pos;
  for (size_t back = 0; back + 1 < kMaxSequenceBytes && start > 0; ++back) {
    if ((bytes[start] & 0xC0) != 0x80) {
      break;
    }
    --start;
  }
  if (start == pos || (bytes[start] & 0xC0) == 0x80) {
    return pos;
  }
  const Utf8Char ch = DecodeUtf8Char(bytes.subspan(start));
  return start + ch.length > pos ? start : pos;
}

TextEncoding DetectTextEncoding(std::span<const uint8_t> head, bool headIsWholeFile) {
  bool multiByte = false;
  size_t i = 0;
  while (i < head.size()) {
    i += AsciiRun(head.data() + i, head.size() - i);
    if (i == head.size()) {
      break;
    }
    const Utf8Char ch = DecodeUtf8Char(head.subspan(i));
    if (ch.kind == Utf8Char::Kind::Invalid) {
      return TextEncoding::Cp437;
    }
    if (ch.kind == Utf8Char::Kind::Cut) {
      // Only the window's end can cut a character; at the file's end it
      // is a broken one.
      return headIsWholeFile || !multiByte ? TextEncoding::Cp437 : TextEncoding::Utf8;
    }
    multiByte = true;
    i += ch.length;
  }
  return multiByte ? TextEncoding::Utf8 : TextEncoding::Cp437;
}

TextEncoding ChooseTextEncoding(EncodingChoice choice, std::span<const uint8_t> head,
                                bool headIsWholeFile) {
  switch (choice) {
    case EncodingChoice::Utf8: return TextEncoding::Utf8;
    case EncodingChoice::Cp437: return TextEncoding::Cp437;
    case EncodingChoice::Auto: break;
  }
  return DetectTextEncoding(head, headIsWholeFile);
}

void Utf8Decoder::Reset() {
  pendingCount_ = 0;
  atFileStart_ = true;
}

size_t Utf8Decoder::Decode(std::span<const uint8_t> in, uint8_t* out) {
  size_t written = 0;
  if (pendingCount_ > 0) {
    // Finish the character the last chunk cut, with this chunk's bytes.
    uint8_t joined[kMaxSequenceBytes];
    std::memcpy(joined, pending_, pendingCount_);
    const size_t taken = in.size() < kMaxSequenceBytes - pendingCount_
                             ? in.size()
                             : kMaxSequenceBytes - pendingCount_;
    std::memcpy(joined + pendingCount_, in.data(), taken);
    const Utf8Char ch = DecodeUtf8Char(std::span<const uint8_t>(joined, pendingCount_ + taken));
    if (ch.kind == Utf8Char::Kind::Cut) {
      std::memcpy(pending_ + pendingCount_, in.data(), in.size());
      pendingCount_ = static_cast<uint8_t>(pendingCount_ + in.size());
      return 0;
    }
    // The kept bytes were a well-formed start, so the character (or the
    // ill-formed run) takes all of them and perhaps some of this chunk.
    const size_t fromIn = ch.length - pendingCount_;
    pendingCount_ = 0;
    const bool bom = atFileStart_ && ch.kind == Utf8Char::Kind::Complete &&
                     ch.codePoint == kByteOrderMark;
    atFileStart_ = false;
    if (!bom) {
      out[written++] = ch.kind == Utf8Char::Kind::Complete ? Cp437ForTextChar(ch.codePoint)
                                                           : kReplacementCp437;
    }
    in = in.subspan(fromIn);
  }
  return written + DecodeFrom(in, out + written);
}

size_t Utf8Decoder::DecodeFrom(std::span<const uint8_t> in, uint8_t* out) {
  size_t i = 0, written = 0;
  while (i < in.size()) {
    const size_t run = AsciiRun(in.data() + i, in.size() - i);
    if (run > 0) {
      std::memcpy(out + written, in.data() + i, run);
      written += run;
      i += run;
      atFileStart_ = false;
      continue;
    }
    const Utf8Char ch = DecodeUtf8Char(in.subspan(i));
    if (ch.kind == Utf8Char::Kind::Cut) {
      pendingCount_ = static_cast<uint8_t>(in.size() - i);
      std::memcpy(pending_, in.data() + i, pendingCount_);
      break;
    }
    i += ch.length;
    if (ch.kind == Utf8Char::Kind::Invalid) {
      out[written++] = kReplacementCp437;
    } else if (!(atFileStart_ && ch.codePoint == kByteOrderMark)) {
      out[written++] = Cp437ForTextChar(ch.codePoint);
    }
    atFileStart_ = false;
  }
  return written;
}

size_t Utf8Decoder::Finish(uint8_t* out) {
  if (pendingCount_ == 0) {
    return 0;
  }
  pendingCount_ = 0;
  out[0] = kReplacementCp437;
  return 1;
}

}  // namespace corv
