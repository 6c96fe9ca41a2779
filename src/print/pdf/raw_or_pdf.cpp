// Choosing and finishing a job's output.
#include "print/pdf/raw_or_pdf.h"

#include <algorithm>

#include "screen/toolkit.h"

namespace corv {
namespace {

// Chooses between sending a job's bytes straight to the handle and rendering them as a PDF. With a
// PDF, Sink gives the renderer's sink, and the document's bytes come back through WriteOut, gather
// in buffer_ and leave by Flush in large blocks. Finish has to be called before the handle is
// closed, since the last, partly filled block goes out only there.
constexpr std::string_view kPdfExtension = ".PDF";
constexpr size_t kBlockBytes = 1 << 20;

}  // namespace

bool RendersPdf(std::string_view fileName) {
  if (fileName.size() < kPdfExtension.size()) {
    return false;
  }
  const std::string_view end = fileName.substr(fileName.size() - kPdfExtension.size());
  // Only the file name's characters are folded, so kPdfExtension has to stay in upper case;
  // "a.pdf" and "a.Pdf" both match.
  return std::equal(end.begin(), end.end(), kPdfExtension.begin(), [](char a, char b) {
    return UpperCase(static_cast<uint8_t>(a)) == static_cast<uint8_t>(b);
  });
}

JobOutput::JobOutput(Dos& dos, Handle handle) : dos_(dos), handle_(handle), bytes_(dos, handle) {}

DosResult<std::unique_ptr<JobOutput>> JobOutput::Open(Dos& dos, Handle handle,
                                                      const SettingsRecord& settings, bool renderPdf) {
  auto output = std::make_unique<JobOutput>(dos, handle);
  if (renderPdf || dos.TakesPdf(handle)) {
    JobOutput* self = output.get();
    const Paper paper = dos.PaperSize(handle);
    auto pdf = PdfOutput::Open(settings, paper,
                               [self](std::span<const uint8_t> bytes) { return self->WriteOut(bytes); },
                               kPageFontFamily, dos.PrinterMargins(handle, paper));
    CORV_RETURN_IF_FAILED(pdf);
    output->pdf_ = std::move(*pdf);
  }
  return output;
}

OutputSink& JobOutput::Sink() { return pdf_ ? static_cast<OutputSink&>(*pdf_) : bytes_; }

bool JobOutput::WriteOut(std::span<const uint8_t> bytes) {
  documentBegun_ = true;
  buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
  // At 1,048,575 bytes the buffer still waits; one more byte sends all of it, not just a full
  // block.
  return buffer_.size() < kBlockBytes || Flush();
}

bool JobOutput::Flush() {
  std::span<const uint8_t> rest(buffer_);
  while (!rest.empty()) {
    auto written = dos_.Write(handle_, rest);
    // Zero bytes written counts as a failure too, as the loop would otherwise never end.
    if (!written || *written == 0) {
      return false;  // a full disk or a failed job: the document cannot be whole
    }
    rest = rest.subspan(std::min(*written, rest.size()));
  }
  buffer_.clear();
  return true;
}

DosResult<void> JobOutput::Finish() {
  if (!pdf_) {
    return {};
  }
  // Comes before Flush because ending the document can still add bytes to buffer_.
  auto finished = pdf_->Finish();
  if (!finished) {
    return finished;
  }
  if (!Flush()) {
    return Fail(DosError::WriteFault);
  }
  return {};
}

}  // namespace corv
