// What a printer channel that takes PDF lets through: one document, which
// starts with "%PDF-" and is whole once it ends with "%%EOF". Bytes written
// to the channel outside a document (a lone form feed code sent to the
// printer) mean nothing to a page printer and are dropped.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace corv {

class PdfDocumentCheck {
 public:
  // Whether the bytes are part of the document (the first bytes decide
  // whether a document is being written at all; a start of the header
  // counts as part of one until the rest of it comes).
  bool Accept(std::span<const uint8_t> bytes);
  bool Started() const { return state_ == State::Document; }
  // The document has been written to its end marker.
  bool Complete() const;

 private:
  enum class State : uint8_t { Waiting, Document, Ignoring };
  State state_ = State::Waiting;
  std::string head_;  // the first bytes, until the header is known
  std::string tail_;  // the last bytes of the document
};

}  // namespace corv
