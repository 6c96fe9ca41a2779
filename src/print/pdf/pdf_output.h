// The job's pages as a PDF document: the printer byte stream goes through
// the page renderer onto PDF pages, and the document is handed to a
// writer as it is made.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/dos/dos.h"
#include "platform/pdf/pdf_pages.h"
#include "print/engine/printer_sink.h"
#include "print/pdf/page_layout.h"
#include "print/pdf/page_renderer.h"
#include "record/settings_record.h"

namespace corv {

class PdfOutput : public OutputSink {
 public:
  // The layout comes from the settings as they are at the job's start.
  // NotReady when the pages cannot be drawn (cairo or the font missing).
  // `printer`: the borders the printer cannot print on, where it says.
  static DosResult<std::unique_ptr<PdfOutput>> Open(const SettingsRecord& settings, Paper paper,
                                                    PdfPages::Writer writer,
                                                    const std::string& fontFamily = kPageFontFamily,
                                                    const std::optional<SheetMargins>& printer = std::nullopt);

  // WriteFault once the document could not be written on.
  // The file's text: each replacement byte drawn is the next of
  // Replacements(), the character it stands for.
  DosResult<size_t> Write(std::span<const uint8_t> bytes) override;
  DosResult<size_t> WriteOther(std::span<const uint8_t> bytes) override;
  bool WantsPageEnds() const override { return true; }
  void PageEnd() override;
  ReplacedChars* Replacements() override { return &replaced_; }
  void TextDropped(std::span<const uint8_t> text) override { replaced_.Pass(text); }
  // The last page and the end of the document.
  DosResult<void> Finish();
  uint32_t Pages() const { return renderer_->PagesEnded(); }

  explicit PdfOutput(PdfPages::Writer writer) : writer_(std::move(writer)) {}

 private:
  DosResult<size_t> Feed(std::span<const uint8_t> bytes, ReplacedChars* replaced);

  PdfPages::Writer writer_;
  bool writeFailed_ = false;
  ReplacedChars replaced_;
  std::unique_ptr<PdfPages> pages_;
  std::unique_ptr<PageRenderer> renderer_;
};

}  // namespace corv
