// A text the viewer's search and go-to run over: bytes at offsets from 0,
// read in large blocks, in the text's own encoding. The viewer reads its
// file through one (file_text_source.h); any other view of text (formatted
// pages, say) that can hand out its bytes by offset searches the same way.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "platform/text/utf8_text.h"

namespace corv {

class TextSource {
 public:
  virtual ~TextSource() = default;
  // How the bytes read: CP437, one byte a character, or UTF-8.
  virtual TextEncoding Encoding() const = 0;
  // The text's length in bytes as far as it is known: the scale of a long
  // scan's progress.
  virtual uint64_t Size() = 0;
  // Reads up to into.size() bytes from `offset`; fewer only at the text's
  // end (none past it). A read that fails ends the text there.
  virtual size_t ReadAt(uint64_t offset, std::span<uint8_t> into) = 0;
  // The bytes from `offset` for a scan to look at: up to `length` of them,
  // fewer only at the text's end. Read into `scratch`, unless the text can
  // hand them out where they lie; either way good until the next call.
  virtual std::span<const uint8_t> Look(uint64_t offset, size_t length,
                                        std::vector<uint8_t>& scratch) {
    scratch.resize(length);
    return std::span<const uint8_t>(scratch.data(), ReadAt(offset, scratch));
  }
  // For a line that starts at `lineStart` and is a rule across the screen
  // in the MARK colour (a page break of formatted pages), the label it
  // carries; empty for a line of text (every line of a file).
  virtual std::string RuleAt(uint64_t lineStart) {
    (void)lineStart;
    return {};
  }
  // Whether the text's replacement bytes (0xA8) may stand for characters
  // CP437 lacks (formatted pages that a channel draws): only then is
  // ReplacedAt asked, for each 0xA8 painted. It gives the character (0:
  // the byte's own '¿').
  virtual bool KeepsReplaced() const { return false; }
  virtual char32_t ReplacedAt(uint64_t offset) {
    (void)offset;
    return 0;
  }
};

// Told after each block of a long scan how many bytes it has covered of how
// many; false stops the scan.
using ScanProgress = std::function<bool(uint64_t covered, uint64_t total)>;

// How a scan ended.
enum class ScanEnd : uint8_t { Found, NotFound, Stopped };

// The block size of every scan: large reads, few calls.
inline constexpr size_t kScanBlockBytes = size_t{1} << 20;

}  // namespace corv
