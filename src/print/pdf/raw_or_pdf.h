// Where a print job's output goes: the printer bytes to the device or the
// redirect file, or, for a printer channel that takes PDF and for a
// redirect file named *.PDF, the job's pages rendered as a PDF document.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/dos/dos.h"
#include "print/engine/handle_sink.h"
#include "print/engine/printer_sink.h"
#include "print/pdf/pdf_output.h"
#include "record/settings_record.h"

namespace corv {

// A redirect file whose name ends in ".PDF" (any case) gets the PDF.
bool RendersPdf(std::string_view fileName);

class JobOutput {
 public:
  // The output of a job on `handle`; `renderPdf` asks for the PDF whatever
  // the channel. NotReady when the PDF cannot be made (cairo or the font
  // is missing): the printer is not ready.
  static DosResult<std::unique_ptr<JobOutput>> Open(Dos& dos, Handle handle,
                                                    const SettingsRecord& settings, bool renderPdf);

  JobOutput(Dos& dos, Handle handle);

  // What PrintOutput writes to.
  OutputSink& Sink();
  // The end of the job's output, after the End code and before the handle
  // is closed: the PDF's last page and its end go out (nothing to do for
  // printer bytes). WriteFault when the document could not be written.
  DosResult<void> Finish();
  bool Pdf() const { return pdf_ != nullptr; }
  // For the PDF: whether a document was begun (a job without pages makes
  // none, not even an empty one).
  bool DocumentBegun() const { return documentBegun_; }

 private:
  bool WriteOut(std::span<const uint8_t> bytes);
  bool Flush();

  Dos& dos_;
  Handle handle_;
  DosSink bytes_;
  std::unique_ptr<PdfOutput> pdf_;
  std::vector<uint8_t> buffer_;  // the document's bytes, written in large blocks
  bool documentBegun_ = false;
};

}  // namespace corv
