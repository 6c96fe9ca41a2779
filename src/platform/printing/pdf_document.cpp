// Telling a whole PDF document from anything else.
#include "platform/printing/pdf_document.h"

#include <algorithm>
#include <string_view>

namespace corv {
namespace {

constexpr std::string_view kHeader = "%PDF-";
constexpr std::string_view kEndMarker = "%%EOF";
constexpr size_t kTailKept = 32;

std::string_view AsText(std::span<const uint8_t> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace

bool PdfDocumentCheck::Accept(std::span<const uint8_t> bytes) {
  if (bytes.empty()) {
    return state_ == State::Document;
  }
  if (state_ == State::Waiting) {
    // The header may come in pieces (a device that took one byte): a
    // start of it is taken and waited on.
    head_.append(AsText(bytes).substr(0, kHeader.size() - std::min(head_.size(), kHeader.size())));
    if (head_.size() < kHeader.size()) {
      if (kHeader.starts_with(head_)) {
        return true;
      }
      state_ = State::Ignoring;
    } else {
      state_ = head_.starts_with(kHeader) ? State::Document : State::Ignoring;
    }
  }
  if (state_ != State::Document) {
    return false;
  }
  const std::string_view text = AsText(bytes);
  const size_t take = std::min(text.size(), kTailKept);
  tail_.append(text.substr(text.size() - take));
  if (tail_.size() > kTailKept) {
    tail_.erase(0, tail_.size() - kTailKept);
  }
  return true;
}

bool PdfDocumentCheck::Complete() const {
  if (state_ != State::Document) {
    return false;
  }
  std::string_view tail = tail_;
  while (!tail.empty() && (tail.back() == '\n' || tail.back() == '\r' || tail.back() == ' ')) {
    tail.remove_suffix(1);
  }
  return tail.ends_with(kEndMarker);
}

}  // namespace corv
