// UTF-8 text files read as CP437 characters: the per-file detection and
// the one decoder that the viewer, the print job, the page preview and the
// inspection share. Every character of a UTF-8 file becomes one CP437 byte,
// so columns, tabs and wraps count characters, not bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace corv {

// How a file's text is read.
enum class TextEncoding : uint8_t { Cp437, Utf8 };
// The user's choice (an environment variable): detect per file, or force.
enum class EncodingChoice : uint8_t { Auto, Utf8, Cp437 };

// A file's first bytes decide its encoding: the inspection window.
inline constexpr size_t kEncodingWindowBytes = 9216;
// The visible stand-in for a character that CP437 lacks and for a byte
// sequence that is not UTF-8: the inverted question mark, which a text
// rarely holds, so a reader tells it from a real question mark.
inline constexpr uint8_t kReplacementCp437 = 0xA8;
// The character the replacement byte stands for in CP437.
inline constexpr char32_t kReplacementChar = 0xBF;
// The longest UTF-8 sequence, and so the most bytes a character can need.
inline constexpr size_t kMaxSequenceBytes = 4;
// The byte-order mark: at a file's start it is no character of the text.
inline constexpr char32_t kByteOrderMark = 0xFEFF;

// UTF-8 when `head` (the file's first bytes, up to the window) is valid
// UTF-8 and holds at least one multi-byte sequence. A sequence cut at the
// end of `head` counts as valid when `head` is the full window (the rest
// lies beyond it); at the file's real end a cut sequence is not UTF-8.
TextEncoding DetectTextEncoding(std::span<const uint8_t> head, bool headIsWholeFile);
TextEncoding ChooseTextEncoding(EncodingChoice choice, std::span<const uint8_t> head,
                                bool headIsWholeFile);

// One character of UTF-8 at the front of `bytes`.
struct Utf8Char {
  enum class Kind : uint8_t { Complete, Invalid, Cut } kind;
  uint8_t length;    // bytes it takes (for Invalid: the bytes replaced)
  char32_t codePoint;  // Complete only
};
// Decodes the character at the front of `bytes` (not empty). An ill-formed
// sequence is Invalid with the length of its longest well-formed start
// (at least one byte), so the byte that broke it begins the next
// character and nothing after it is swallowed. Cut: the bytes are a
// well-formed start that the span ends before its last byte.
Utf8Char DecodeUtf8Char(std::span<const uint8_t> bytes);

// The CP437 byte for a character of a UTF-8 file as it is printed: ASCII
// (controls included) as itself, every other character that CP437 draws
// as its byte, the no-break space as a blank (CP437's 0xFF is the
// formatter's page-end marker), any other the replacement. So are the
// symbols that CP437 draws at 0x01-0x1F and 0x7F (§ is 0x15, ¶ 0x14): a
// printer would take those bytes as controls. A page printer draws the
// character itself (AppendReplacedChars).
uint8_t Cp437ForTextChar(char32_t codePoint);
// The same for the screen, which draws the bytes 0x01-0x1F and 0x7F as
// their symbols: those are kept, but for the bytes the viewer lays the
// text out by (backspace, tab, line feed, form feed, carriage return, end
// of file, escape), which are the replacement.
uint8_t Cp437ForScreenChar(char32_t codePoint);
// A UTF-8 text (a host file name) as the CP437 bytes a print job writes,
// as Cp437ForTextChar gives them; a byte that is not UTF-8 is the
// replacement.
std::string Cp437TextOfUtf8(std::string_view utf8);
// The same as the screen shows it, by Cp437ForScreenChar.
std::string Cp437ScreenTextOfUtf8(std::string_view utf8);

// The first byte of the character that holds byte `pos` of `bytes`: back
// over at most three continuation bytes to a lead byte whose sequence
// reaches `pos`; a stray continuation byte is a character of its own.
size_t Utf8CharStart(std::span<const uint8_t> bytes, size_t pos);

// The characters behind the replacement bytes that decoding `raw` gives
// (`atFileStart`: the file's first bytes, perhaps with a byte-order mark;
// `last`: the file ends after them; `raw` ends at a character's end or the
// file's), appended to `out` in order, one for each replacement byte: the
// character CP437 lacks, the inverted question mark for a real one and for
// an ill-formed sequence. What a page printer draws in those cells.
void AppendReplacedChars(std::span<const uint8_t> raw, bool atFileStart, bool last,
                         std::vector<char32_t>& out);

// Decodes a file's bytes, chunk by chunk, into CP437 bytes. A character
// across two chunks is kept back and finished with the next one; a
// byte-order mark at the file's start is skipped.
class Utf8Decoder {
 public:
  // The start of a file: the next bytes may begin with a byte-order mark.
  void Reset();
  // Bytes from inside a file, at a character's start: no byte-order mark.
  void StartInside() { atFileStart_ = false; }
  // Decodes `in` into `out`, which has room for in.size() + kMaxSequenceBytes
  // bytes and lies apart from `in`; the number of bytes written.
  size_t Decode(std::span<const uint8_t> in, uint8_t* out);
  // The end of the file: a character left open becomes the replacement.
  size_t Finish(uint8_t* out);

 private:
  size_t DecodeFrom(std::span<const uint8_t> in, uint8_t* out);

  uint8_t pending_[kMaxSequenceBytes] = {};
  uint8_t pendingCount_ = 0;
  bool atFileStart_ = true;
};

}  // namespace corv
