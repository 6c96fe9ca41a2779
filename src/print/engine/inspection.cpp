// The file-inspection scan.
#include "print/engine/inspection.h"

#include <algorithm>
#include <array>

#include "platform/dos/dos_file.h"
#include "print/text/text_controls.h"
#include "print/text/text_reader.h"

namespace corv {
namespace {

using namespace text;  // a blank here is any character up to 0x20
static_assert(kInspectBytes == kEncodingWindowBytes, "a file's encoding is read from the window");
constexpr int kMaxSteps = 999;

// The length of the line that ends at the line feed at `lineFeed`: the
// characters from 0x20 up back to the previous control character (the
// line feed before it, or a tab); carriage returns are passed over.
uint16_t LineLength(std::span<const uint8_t> data, size_t lineFeed) {
  uint16_t count = 0;
  size_t j = lineFeed;
  for (int steps = 0; j > 0 && steps < kMaxSteps; ++steps) {
    uint8_t c = data[--j];
    if (c >= kBlank) {
      ++count;
    } else if (c != kReturn) {
      break;
    }
  }
  return count;
}

// Looks at the line that starts at `start` (inside the data): whether it
// starts at the left edge, and how many blanks lead it. The first
// character is taken as one blank and the count goes on from the second;
// a line that ends (or the data ends) before anything above a blank is
// empty and is not measured.
void MeasureMargin(std::span<const uint8_t> data, size_t start, InspectionResult& r) {
  uint8_t first = data[start];
  if (first == kReturn || first == kLineFeed) {
    return;
  }
  if (first > kBlank) {
    r.hasLeftMargin = false;
  }
  int count = 0;
  for (size_t k = start + 1;; ++k) {
    if (k >= data.size() || data[k] == kReturn || data[k] == kLineFeed) {
      return;
    }
    if (data[k] > kBlank || count == kMaxSteps) {
      break;
    }
    ++count;
  }
  r.fileLeftMargin = std::min<uint16_t>(r.fileLeftMargin, static_cast<uint16_t>(count + 1));
}

}  // namespace

uint16_t InspectionResult::ShownLongestLine() const {
  return static_cast<uint16_t>(std::clamp(static_cast<int>(longestLine) - 1, 1, kMaxSteps));
}

InspectionResult ScanInspection(std::span<const uint8_t> head) {
  std::span<const uint8_t> data = head.first(std::min(head.size(), kInspectBytes));
  InspectionResult r;
  int lineFeeds = 0;
  // Every byte but the last is examined: a form feed that ends the file
  // ejects its last page and does not make it a paged file, and a line
  // feed there would start a line outside the data.
  for (size_t i = 0; i + 1 < data.size(); ++i) {
    uint8_t c = data[i];
    if (c == kFormFeed) {
      r.hasFormFeeds = true;
    } else if (c == kTab) {
      r.hasTabs = true;
    }
    // The first line is never measured for length, and the first two never
    // for a margin.
    if (c != kLineFeed) {
      continue;
    }
    if (++lineFeeds >= 2) {
      r.longestLine = std::max(r.longestLine, LineLength(data, i));
      MeasureMargin(data, i + 1, r);
    }
  }
  return r;
}

DosResult<InspectionResult> ReadInspection(Dos& dos, std::string_view dosName) {
  auto file = DosFile::Open(dos, dosName, OpenMode::Read);
  CORV_RETURN_IF_FAILED(file);
  std::array<uint8_t, kInspectBytes> head;
  auto got = file->Read(head);
  CORV_RETURN_IF_FAILED(got);
  // The window's characters: a UTF-8 file's are fewer than its bytes.
  const std::span<const uint8_t> bytes(head.data(), *got);
  std::array<uint8_t, kInspectBytes + kMaxSequenceBytes> text;
  const size_t n = DecodeHead(HeadTextEncoding(dos, bytes), bytes, text.data());
  return ScanInspection(std::span<const uint8_t>(text.data(), n));
}

InspectionResult InspectDosFile(Dos& dos, std::string_view dosName) {
  return ReadInspection(dos, dosName).value_or(InspectionResult{});
}

}  // namespace corv
