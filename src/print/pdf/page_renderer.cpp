// From the printer byte stream to pages.
#include "print/pdf/page_renderer.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

#include "print/engine/code_strings.h"
#include "print/pdf/overstrike.h"
#include "print/text/text_controls.h"

namespace corv {
namespace {

// Cells kept of a line; anything further is far off any sheet.
constexpr size_t kMaxColumns = 4096;

}  // namespace

PageRenderer::PageRenderer(const SettingsRecord& settings, uint32_t linesPerPage, PageCanvas& canvas)
    : canvas_(canvas), lines_(std::max<uint32_t>(linesPerPage, 1)), codes_(settings) {}

void PageRenderer::Feed(std::span<const uint8_t> bytes, ReplacedChars* replaced) {
  if (pending_.empty()) {
    Process(bytes, false, replaced);
    return;
  }
  // A code string was cut off at the end of the last Feed: it goes on here.
  std::vector<uint8_t> joined;
  joined.swap(pending_);
  joined.insert(joined.end(), bytes.begin(), bytes.end());
  Process(joined, false, replaced);
}

void PageRenderer::Process(std::span<const uint8_t> bytes, bool last, ReplacedChars* replaced) {
  size_t i = 0;
  while (i < bytes.size()) {
    const uint8_t b = bytes[i];
    if (!IsPrinterControl(b)) {
      size_t end = i + 1;
      while (end < bytes.size() && !IsPrinterControl(bytes[end])) {
        ++end;
      }
      Put(bytes.subspan(i, end - i), replaced);
      i = end;
      continue;
    }
    const std::span<const uint8_t> rest = bytes.subspan(i);
    const PrinterCodes::Match m = codes_.MatchAt(rest);
    if (m.partial && !last) {
      pending_.assign(rest.begin(), rest.end());  // perhaps a code: wait for what follows
      return;
    }
    if (m.length > 0) {
      if (m.formFeed) {
        NewPage();
      }
      i += m.length;
    } else {
      Control(b);
      ++i;
    }
  }
}

void PageRenderer::Control(uint8_t b) {
  switch (b) {
    case text::kReturn:
      column_ = 0;
      break;
    case text::kBackspace:
      column_ = ColumnBack(column_);
      break;
    case text::kLineFeed:
      LineFeed();
      break;
    case text::kFormFeed:
      NewPage();
      break;
    default:
      break;  // a code byte the page has no use for
  }
}

void PageRenderer::Put(std::span<const uint8_t> text, ReplacedChars* replaced) {
  const size_t n = column_ < kMaxColumns ? std::min(text.size(), kMaxColumns - column_) : 0;
  const bool some = replaced != nullptr && replaced->Kept() > 0 &&
                    std::memchr(text.data(), kReplacementCp437, text.size()) != nullptr;
  const bool tracked = some || !chars_.empty();
  // The cells of the line printed on before that the text strikes again
  // (after a carriage return or a backspace).
  const size_t over = column_ < line_.size() ? std::min(n, line_.size() - column_) : 0;
  if (n > 0 && line_.size() < column_ + n) {
    line_.resize(column_ + n, text::kBlank);
  }
  if (!tracked && over == 0) {
    if (n > 0) {
      std::memcpy(line_.data() + column_, text.data(), n);
    }
  } else {
    // Each replacement byte takes its character (one cut off the line
    // too); every other cell written is its own byte again.
    if (tracked && n > 0) {
      chars_.resize(std::max(chars_.size(), column_ + n), 0);
    }
    for (size_t k = 0; k < text.size(); ++k) {
      char32_t c = 0;
      if (some && text[k] == kReplacementCp437) {
        c = replaced->Take();
        c = c == kReplacementChar ? 0 : c;
      }
      if (k >= n) {
        continue;
      }
      if (k < over) {
        StrikeOver(column_ + k, text[k], c, tracked);
        continue;
      }
      line_[column_ + k] = text[k];
      if (tracked) {
        chars_[column_ + k] = c;
      }
    }
  }
  column_ += text.size();
  lineInk_ = lineInk_ || std::any_of(text.begin(), text.begin() + static_cast<ptrdiff_t>(n), Inks);
}

void PageRenderer::StrikeOver(size_t column, uint8_t b, char32_t c, bool tracked) {
  const std::optional<Overstrike> struck =
      corv::StrikeOver(line_[column], tracked ? chars_[column] : 0, b, c);
  if (!struck) {
    return;
  }
  if (struck->replaces) {
    line_[column] = b;
    if (tracked) {
      chars_[column] = c;
    }
  }
  if (struck->strike == kStruckOnce) {
    if (column < strikes_.size()) {
      strikes_[column] = kStruckOnce;  // another character: its own ink
    }
    return;
  }
  if (strikes_.size() <= column) {
    strikes_.resize(column + 1, kStruckOnce);
  }
  const uint8_t kept = struck->replaces ? uint8_t{kStruckOnce} : strikes_[column];
  strikes_[column] = static_cast<uint8_t>(kept | struck->strike);
}

void PageRenderer::FlushLine() {
  if (lineInk_) {
    if (!chars_.empty()) {
      chars_.resize(line_.size(), 0);
    }
    if (!strikes_.empty()) {
      strikes_.resize(line_.size(), kStruckOnce);
    }
    canvas_.DrawLine(static_cast<uint32_t>(std::max<int64_t>(row_, 0)), line_, chars_, strikes_);
    pageInk_ = true;
    if (row_ < 0) {
      row_ = 0;  // printed on the first line of the sheet
    }
  }
  line_.clear();
  chars_.clear();
  strikes_.clear();
  lineInk_ = false;
}

void PageRenderer::LineFeed() {
  FlushLine();
  ++row_;
  if (row_ >= static_cast<int64_t>(lines_)) {
    // The sheet is full: the paper goes on to the next one.
    canvas_.EndPage();
    ++pages_;
    pageInk_ = false;
    row_ = 0;
  }
}

void PageRenderer::NewPage() {
  FlushLine();
  canvas_.EndPage();
  ++pages_;
  pageInk_ = false;
  // The head stands above the new sheet's first line: the CR LF that
  // follows every page break starts that line. So the page's lines (up to
  // `pageLength` of them) fill the sheet from its top, after a form feed as
  // after a page end, and no page's last line runs over onto a sheet of
  // its own.
  row_ = -1;
}

void PageRenderer::PageEnd() { NewPage(); }

void PageRenderer::Finish() {
  if (!pending_.empty()) {
    std::vector<uint8_t> rest;
    rest.swap(pending_);
    Process(rest, true, nullptr);
  }
  FlushLine();
  if (pageInk_) {
    canvas_.EndPage();
    ++pages_;
    pageInk_ = false;
  }
}

}  // namespace corv
