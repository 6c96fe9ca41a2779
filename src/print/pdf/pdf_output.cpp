// Rendering the job as a PDF document.
#include "print/pdf/pdf_output.h"

namespace corv {

// Turns the printer byte stream into a PDF document: Feed passes the bytes to the renderer, which
// draws on the pages, and the pages hand finished document bytes back through the callback made
// here. The first failed write sets writeFailed_, which the callback, Feed and Finish share; from
// then on the writer is not called and both methods answer WriteFault. Open has to succeed first,
// since it makes the pages and the renderer the other methods use.
DosResult<std::unique_ptr<PdfOutput>> PdfOutput::Open(const SettingsRecord& settings, Paper paper,
                                                      PdfPages::Writer writer,
                                                      const std::string& fontFamily,
                                                      const std::optional<SheetMargins>& printer) {
  const PageLayout layout = LayoutPages(settings, paper, printer);
  auto output = std::make_unique<PdfOutput>(std::move(writer));
  // The callback keeps this raw pointer; it stays valid when the unique_ptr is moved to the
  // caller, as the object itself stays where it is.
  PdfOutput* self = output.get();
  auto pages = PdfPages::Open(
      layout.geometry,
      [self](std::span<const uint8_t> bytes) {
        if (!self->writeFailed_ && !self->writer_(bytes)) {
          self->writeFailed_ = true;
        }
        return !self->writeFailed_;
      },
      fontFamily);
  CORV_RETURN_IF_FAILED(pages);
  output->pages_ = std::move(*pages);
  output->renderer_ = std::make_unique<PageRenderer>(settings, layout.lines, *output->pages_);
  return output;
}

DosResult<size_t> PdfOutput::Write(std::span<const uint8_t> bytes) { return Feed(bytes, &replaced_); }

DosResult<size_t> PdfOutput::WriteOther(std::span<const uint8_t> bytes) {
  return Feed(bytes, nullptr);
}

DosResult<size_t> PdfOutput::Feed(std::span<const uint8_t> bytes, ReplacedChars* replaced) {
  if (writeFailed_) {
    return Fail(DosError::WriteFault);
  }
  renderer_->Feed(bytes, replaced);
  // Checked again because drawing can itself send document bytes to the writer and fail there.
  if (writeFailed_) {
    return Fail(DosError::WriteFault);
  }
  return bytes.size();
}

void PdfOutput::PageEnd() { renderer_->PageEnd(); }

DosResult<void> PdfOutput::Finish() {
  renderer_->Finish();
  auto finished = pages_->Finish();
  if (!finished || writeFailed_) {
    return Fail(DosError::WriteFault);
  }
  return {};
}

}  // namespace corv
