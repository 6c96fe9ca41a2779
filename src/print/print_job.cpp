// The print job.
#include "print/print_job.h"

#include "print/print_hooks.h"
#include "print/print_output.h"
#include "screen/screen_keeper.h"

namespace corv {
namespace {

// The job's alerts: a red window over the status area.
constexpr Rect kAlertBox{1, 1, 3, 78};
constexpr Attr kAlertColour = 0x40;
constexpr int kAlertRow = 2, kAlertCol = 2;
constexpr std::string_view kNotReady = " Printer not ready. Press a key";

}  // namespace

// Leaves the page range, startPage and printerStatus alone: the range belongs to the caller, and
// EndPrintJob is what later disarms it.
void ResetJob(PrintJobState& job) {
  job.singleFileJob = false;
  job.taggedFound = false;
  job.rangeDone = false;
  job.suppressOutput = false;
  job.abortRequest = AbortRequest::none;
  job.pageNumber = 1;
}

JobEnd PrintJob(PrintContext& /*ctx*/, OutputSink& /*output*/) { return JobEnd::Done; }

void EndPrintJob(PrintContext& ctx, OutputSink& output) {
  PrintJobState& job = ctx.job;
  job.startPage = 1;
  job.pageNumber = 1;
  ctx.tk.Beep(BeepKind::Notice);
  // Only an Esc at a sheet prompt holds back the End code; a job stopped by another abort request
  // still sends it, provided the printer is in order.
  if (job.abortRequest != AbortRequest::sheetEsc && job.printerStatus == kPrinterOk) {
    PrintHooks quiet;
    PrintOutput out(job, ctx.tk.settings(), output, quiet);
    out.SendEndCode();
    out.FlushOutput();
  }
  job.rangeArmed = false;
}

void JobAlert(Toolkit& tk, std::string_view line, std::string_view below) {
  // Declared first, so it is destroyed last, after the alert window has been closed.
  ScreenKeeper keep(tk);
  const bool opened = tk.OpenWindow(kAlertBox, kAlertColour);
  tk.DrawFrame();
  WritePlain(tk, kAlertRow, kAlertCol, kAlertColour, line);
  WritePlain(tk, kAlertRow + 1, kAlertCol, kAlertColour, below);
  tk.Beep(BeepKind::Error);
  tk.WaitKeyOrClick();
  // The text is shown even when the window could not be opened, but a close is made only for an
  // open that succeeded.
  if (opened) {
    tk.CloseWindow();
  }
}

void PrinterNotReadyMessage(Toolkit& tk) { JobAlert(tk, kNotReady); }

}  // namespace corv
