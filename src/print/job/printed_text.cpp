// Reading the printer byte stream back as text.
#include "print/job/printed_text.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "print/engine/special_byte_scan.h"
#include "print/text/text_controls.h"

namespace corv {
namespace {
constexpr uint8_t kLineFeedByte[] = {text::kLineFeed};
constexpr uint8_t kDelete = 0x7F;
}  // namespace

PrintedText::PrintedText(const SettingsRecord& settings, PrintedTextOut& out)
    : codes_(settings), out_(out) {}

DosResult<size_t> PrintedText::Write(std::span<const uint8_t> bytes) {
  if (state_.pendingBytes == 0) {
    Process(bytes, false);
    return bytes.size();
  }
  // A code string was cut off at the end of the last write: it goes on here.
  std::vector<uint8_t> joined(state_.pending.begin(), state_.pending.begin() + state_.pendingBytes);
  joined.insert(joined.end(), bytes.begin(), bytes.end());
  state_.pendingBytes = 0;
  Process(joined, false);
  return bytes.size();
}

void PrintedText::Finish() {
  if (state_.pendingBytes != 0) {
    const std::vector<uint8_t> rest(state_.pending.begin(),
                                    state_.pending.begin() + state_.pendingBytes);
    state_.pendingBytes = 0;
    Process(rest, true);
  }
}

void PrintedText::PageBreak() {
  out_.Text(kLineFeedByte);  // the line under the head ends the page
  out_.PageRule();
  out_.Text(kLineFeedByte);
  state_.afterBreak = true;
}

// Printed characters; DEL prints nothing.
void PrintedText::Printed(std::span<const uint8_t> run) {
  state_.afterBreak = false;
  while (!run.empty()) {
    const void* del = std::memchr(run.data(), kDelete, run.size());
    const size_t n = del == nullptr ? run.size()
                                    : static_cast<size_t>(static_cast<const uint8_t*>(del) - run.data());
    if (n != 0) {
      out_.Text(run.first(n));
    }
    run = run.subspan(std::min(run.size(), n + 1));
  }
}

void PrintedText::Process(std::span<const uint8_t> bytes, bool last) {
  size_t i = 0;
  while (i < bytes.size()) {
    // Runs of printed characters (0xFF, which the scan stops at, is one).
    size_t end = i;
    while (end < bytes.size()) {
      end += FindSpecialByte(bytes.data() + end, bytes.size() - end);
      if (end == bytes.size() || bytes[end] != 0xFF) {
        break;
      }
      ++end;
    }
    if (end > i) {
      Printed(bytes.subspan(i, end - i));
      i = end;
      continue;
    }
    const uint8_t b = bytes[i];
    if (codes_.MayBegin(b)) {
      const std::span<const uint8_t> rest = bytes.subspan(i);
      const PrinterCodes::Match m = codes_.MatchAt(rest);
      if (m.partial && !last && rest.size() <= state_.pending.size()) {
        std::copy(rest.begin(), rest.end(), state_.pending.begin());
        state_.pendingBytes = rest.size();  // perhaps a code: wait for what follows
        return;
      }
      if (m.length > 0) {
        if (m.formFeed) {
          PageBreak();
        }
        i += m.length;
        continue;
      }
    }
    ++i;
    switch (b) {
      case text::kLineFeed:
        if (state_.afterBreak) {
          state_.afterBreak = false;  // onto the new page's first line
        } else {
          out_.Text(kLineFeedByte);
        }
        break;
      case text::kFormFeed:
        PageBreak();
        break;
      default:
        break;  // a carriage return, or a code byte that prints nothing
    }
  }
}

}  // namespace corv
