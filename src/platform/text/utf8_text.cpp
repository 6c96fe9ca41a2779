// Detection of UTF-8 text and its decoding into CP437 characters.
#include "platform/text/utf8_text.h"

#include <array>
#include <bit>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/text/cp437.h"

namespace corv {
namespace {

// CP437 draws the no-break space as 0xFF, but the formatter takes that byte
// as its page-end marker and never prints it: in a UTF-8 file's text it is
// a blank, so it prints and views as one.
constexpr char32_t kNoBreakSpace = 0x00A0;
constexpr uint8_t kTextNoBreakSpace = 0x20;

constexpr bool IsAscii(uint8_t b) { return b < 0x80; }

// The symbols that CP437 draws for backspace, tab, line feed, form feed,
// carriage return, end of file and escape: a file's text, the viewer and
// the printer take those bytes as what they control, so a symbol in a
// UTF-8 file that became one would break its line or start a printer
// command. The viewer shows them as the replacement.
constexpr bool IsLayoutControl(uint8_t b) {
  return b == 0x08 || b == 0x09 || b == 0x0A || b == 0x0C || b == 0x0D || b == 0x1A || b == 0x1B;
}

// One bit for each byte of a word that is not ASCII (bit k for byte k):
// the bytes' top bits gathered into one byte by a multiply.
constexpr uint64_t kHighBits = 0x8080808080808080ULL;
[[maybe_unused]] constexpr uint32_t HighBitMask(uint64_t word) {
  return static_cast<uint32_t>((((word & kHighBits) >> 7) * 0x0102040810204080ULL) >> 56);
}

// Bytes up to the first that is not ASCII, eight at a time.
size_t AsciiRun(const uint8_t* p, size_t n) {
  size_t i = 0;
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

// The two-byte characters, U+0080 to U+07FF, by their CP437 bytes: the
// accented letters of most text, looked up without a search.
constexpr char32_t kTwoByteEnd = 0x800;
const std::array<uint8_t, kTwoByteEnd>& TwoByteCp437() {
  static const std::array<uint8_t, kTwoByteEnd> table = [] {
    std::array<uint8_t, kTwoByteEnd> t{};
    for (char32_t cp = 0x80; cp < kTwoByteEnd; ++cp) {
      t[cp] = Cp437ForTextChar(cp);
    }
    return t;
  }();
  return table;
}

// 32 bytes from `from` to `to`, which may overlap neither.
inline void Copy32(uint8_t* to, const uint8_t* from) { std::memcpy(to, from, 32); }

// The bits of a 32-byte block's bytes that are not ASCII.
inline uint32_t BlockHighBits(const uint8_t* p) {
#if defined(__SSE2__)
  const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16));
  return static_cast<uint32_t>(_mm_movemask_epi8(low)) |
         static_cast<uint32_t>(_mm_movemask_epi8(high)) << 16;
#else
  uint64_t words[4];
  std::memcpy(words, p, sizeof words);
  return HighBitMask(words[0]) | HighBitMask(words[1]) << 8 | HighBitMask(words[2]) << 16 |
         HighBitMask(words[3]) << 24;
#endif
}

// The fast path for text of ASCII and two-byte characters, which most
// accented text is: decodes p[0, n) in blocks of 32 bytes while 64 remain
// (a block's copies reach up to 32 bytes past it), and stops before the
// first character that it leaves to the general path (one of three or
// four bytes, or an ill-formed one). Each block is copied whole, and after
// each two-byte character the rest of it again, one byte further down;
// so nothing waits on the position of the character before. Returns the
// bytes read and adds the bytes written to `written` (never more than
// read, so `out` needs no room beyond the bytes read).
size_t DecodeTwoByteText(const uint8_t* p, size_t n, uint8_t* out, size_t& written) {
  static_assert(std::endian::native == std::endian::little, "the words are read little-endian");
  constexpr size_t kBlock = 32;
  const std::array<uint8_t, kTwoByteEnd>& twoByte = TwoByteCp437();
  size_t i = 0, w = written;
  while (i + 2 * kBlock <= n) {
    uint32_t high = BlockHighBits(p + i);
    Copy32(out + w, p + i);
    if (high == 0) {
      i += kBlock;
      w += kBlock;
      continue;
    }
    size_t end = kBlock, dropped = 0;
    bool stop = false;
    do {
      const size_t k = static_cast<size_t>(std::countr_zero(high));
      const uint8_t lead = p[i + k], follow = p[i + k + 1];
      if (k == kBlock - 1) {
        end = k;  // the character goes on in the next block
        break;
      }
      if (lead < 0xC2 || lead > 0xDF || (follow & 0xC0) != 0x80) {
        end = k;
        stop = true;
        break;
      }
      out[w + k - dropped] = twoByte[static_cast<size_t>(lead & 0x1F) << 6 | (follow & 0x3F)];
      ++dropped;
      Copy32(out + w + k + 2 - dropped, p + i + k + 2);
      high &= high - 1;  // the lead byte
      high &= high - 1;  // and the one that follows it
    } while (high != 0);
    i += end;
    w += end - dropped;
    if (stop) {
      break;
    }
  }
  written = w;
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

namespace {

// The CP437 byte of a character beyond ASCII, before controls are looked at.
uint8_t Cp437OfChar(char32_t codePoint) {
  if (codePoint == kNoBreakSpace) {
    return kTextNoBreakSpace;
  }
  const auto ch = Cp437FromUnicode(codePoint);
  return ch ? *ch : kReplacementCp437;
}

// The bytes of 0x01-0x1F and 0x7F: what CP437 draws there as symbols
// (§ ¶ ♪ ◙ ▲ ...) a printer takes as controls.
constexpr bool IsControlByte(uint8_t b) { return b < 0x20 || b == 0x7F; }

}  // namespace

uint8_t Cp437ForTextChar(char32_t codePoint) {
  if (codePoint < 0x80) {
    return static_cast<uint8_t>(codePoint);
  }
  const uint8_t ch = Cp437OfChar(codePoint);
  return IsControlByte(ch) ? kReplacementCp437 : ch;
}

uint8_t Cp437ForScreenChar(char32_t codePoint) {
  if (codePoint < 0x80) {
    return static_cast<uint8_t>(codePoint);
  }
  const uint8_t ch = Cp437OfChar(codePoint);
  return IsLayoutControl(ch) ? kReplacementCp437 : ch;
}

namespace {

std::string Cp437Of(std::string_view utf8, uint8_t (*map)(char32_t)) {
  std::string out;
  const auto* bytes = reinterpret_cast<const uint8_t*>(utf8.data());
  for (size_t i = 0; i < utf8.size();) {
    const Utf8Char ch = DecodeUtf8Char(std::span<const uint8_t>(bytes + i, utf8.size() - i));
    out.push_back(static_cast<char>(ch.kind == Utf8Char::Kind::Complete ? map(ch.codePoint) : kReplacementCp437));
    i += ch.kind == Utf8Char::Kind::Cut ? utf8.size() - i : ch.length;
  }
  return out;
}

}  // namespace

std::string Cp437TextOfUtf8(std::string_view utf8) { return Cp437Of(utf8, Cp437ForTextChar); }

std::string Cp437ScreenTextOfUtf8(std::string_view utf8) { return Cp437Of(utf8, Cp437ForScreenChar); }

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

void AppendReplacedChars(std::span<const uint8_t> raw, bool atFileStart, bool last,
                         std::vector<char32_t>& out) {
  size_t i = 0;
  bool atStart = atFileStart;
  while (i < raw.size()) {
    const size_t run = AsciiRun(raw.data() + i, raw.size() - i);
    if (run > 0) {
      atStart = false;
      i += run;
    }
    if (i == raw.size()) {
      break;
    }
    const Utf8Char ch = DecodeUtf8Char(raw.subspan(i));
    if (ch.kind == Utf8Char::Kind::Cut) {
      if (last) {
        out.push_back(kReplacementChar);
      }
      break;
    }
    i += ch.length;
    if (ch.kind == Utf8Char::Kind::Invalid) {
      out.push_back(kReplacementChar);
    } else if (!(atStart && ch.codePoint == kByteOrderMark) &&
               Cp437ForTextChar(ch.codePoint) == kReplacementCp437) {
      out.push_back(ch.codePoint);
    }
    atStart = false;
  }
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
  const uint8_t* p = in.data();
  const size_t n = in.size();
  size_t i = 0, written = 0;
  // Only the file's first character can be the byte-order mark.
  bool atStart = atFileStart_;
  while (i < n) {
    if (!atStart) {
      i += DecodeTwoByteText(p + i, n - i, out, written);
      if (i == n) {
        break;
      }
    }
    const size_t run = AsciiRun(p + i, n - i);
    if (run > 0) {
      std::memmove(out + written, p + i, run);
      written += run;
      i += run;
      atStart = false;
      continue;
    }
    const Utf8Char ch = DecodeUtf8Char(in.subspan(i));
    if (ch.kind == Utf8Char::Kind::Cut) {
      pendingCount_ = static_cast<uint8_t>(n - i);
      std::memcpy(pending_, p + i, pendingCount_);
      break;
    }
    i += ch.length;
    if (ch.kind == Utf8Char::Kind::Invalid) {
      out[written++] = kReplacementCp437;
    } else if (!(atStart && ch.codePoint == kByteOrderMark)) {
      out[written++] = Cp437ForTextChar(ch.codePoint);
    }
    atStart = false;
  }
  atFileStart_ = atStart;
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
