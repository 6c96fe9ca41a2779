// The main loop's print commands: the file list wired to the print job,
// the output device opened and closed around it, and the messages after it.
#include "shell/print_paths.h"

#include <string>
#include <string_view>

#include "browser/directory_scan.h"
#include "browser/file_list_loop.h"
#include "browser/list_cells.h"
#include "browser/status_line.h"
#include "print/pdf/raw_or_pdf.h"
#include "print/job/job_alerts.h"
#include "print/job/printer_device.h"
#include "print/job/print_job.h"
#include "print/job/redirect.h"
#include "platform/pdf/pdf_pages.h"
#include "screen/pull_down.h"
#include "shell/program.h"

namespace corv {
namespace {

// The print job's view of the file list on screen.
class ListForJob : public JobFileList {
 public:
  // `shown`: the job is the entry under the cursor alone, whose name is
  // in the current-name buffer already (the list is not on the screen, the
  // page view is), taken as its one file without a search for tagged ones.
  ListForJob(Browser& browser, bool shown)
      : list_(browser.list()), tk_(browser.context().tk), shown_(shown) {}

  std::optional<int> TakeNextTagged() override {
    if (shown_) {
      if (taken_) {
        return std::nullopt;
      }
      taken_ = true;
      return ReadEntryUnderCursor();
    }
    if (!list_.NextTagged()) {
      return std::nullopt;
    }
    const SlotPos slot = CursorSlot(tk_);
    const int copies = list_.CopiesAt(slot);
    list_.ShowTitleOrCopies(true);
    list_.ToggleTag();
    PaintEntry(tk_, tk_.settings().NORMAL());
    list_.MoveDown();
    return copies;
  }

  int ReadEntryUnderCursor() override {
    if (!shown_) {
      ReadSlotName(tk_, list_.context().run);
    }
    return list_.CopiesAt(CursorSlot(tk_));
  }

  // After the job: the bar back on `slot`, row 1 (under the job's status
  // window), the list frame and the status line drawn again.
  void PutBarBack(SlotPos slot) {
    list_.PutBarBack(slot);
    list_.scan().RedrawRowOne();
    list_.DrawListFrame();
    DrawStatusLine(tk_, list_.context().dos, list_.context().run);
  }

 private:
  FileList& list_;
  Toolkit& tk_;
  bool shown_;
  bool taken_ = false;
};

}  // namespace

void PrintFiles(Program& p, PrintStart start) {
  Toolkit& tk = p.toolkit();
  PrintJobState& job = p.printJob();
  if (start == PrintStart::PageRange) {
    RebuildDeviceName(p.dos(), p.settings());
  }
  ListForJob list(p.browser(), start == PrintStart::Shown);
  PrintContext ctx{tk, p.dos(), p.run(), job, list, &p.inspection()};
  const SlotPos back = CursorSlot(tk);
  JobOutcome outcome;
  (void)p.dos().TakeSentJob();  // a form feed's job is no job of this print
  PrinterTrouble trouble;
  bool notReady = false;
  if (auto device = OpenOutputDevice(tk, p.dos(), job)) {
    if (auto identity = p.dos().IdentityOf(device->handle())) {
      ctx.output = *identity;
    }
    ctx.device = device->handle();
    // The printer's bytes, or the pages drawn as a PDF for a channel that
    // takes PDF; pages that cannot be drawn are a printer that is not ready.
    if (auto output = JobOutput::Open(p.dos(), device->handle(), p.settings(), false)) {
      OutputSink& sink = (*output)->Sink();
      const PageRange range = start == PrintStart::PageRange ? PageRange::Asked() : PageRange::Whole();
      outcome = PrintJob(ctx, JobRequest{JobKind::Print, range, &sink});
      EndPrintJob(ctx, outcome, sink);
      // Esc, then Esc: the job is given up, not finished (its pages end).
      const bool finished = outcome.end == JobEnd::AllStopped || static_cast<bool>((*output)->Finish());
      notReady = outcome.printerStatus == kDeviceFailed || !finished;
    } else {
      notReady = true;
      trouble = PdfPagesTrouble();
    }
    // After Esc, then Esc, a spooled job is cancelled (nothing of it
    // prints) and a PDF file's document thrown away; a file or a device
    // keeps what it took, as a printer prints what it was sent.
    const bool closed = outcome.end == JobEnd::AllStopped
                            ? static_cast<bool>(device->Cancel())
                            : static_cast<bool>(CloseOutputDevice(tk, p.dos(), *device));
    if (!closed) {
      notReady = true;
    }
  } else {
    notReady = true;  // the open noted the printer's status as failed
    job.printerStatus = kPrinterOk;
  }
  if (trouble.kind == PrinterTrouble::Kind::None) {
    trouble = p.dos().LastPrinterTrouble();
  }
  p.dos().CloseAll();
  const std::string name(p.run().CurrentName());  // the redraw reads names anew
  if (outcome.end == JobEnd::FileMissing) {
    // The message stands over a freshly read list, and another full pass
    // follows it.
    p.browser().FullPass();
    if (notReady) {
      PrinterNotReadyMessage(tk, trouble.Words());
    }
    FileNotFoundMessage(tk, name);
    p.run().rescanRequested = true;
    return;
  }
  // The list stays as it is, the bar where the job found it; its frame and
  // status line are drawn again, and again after the not-ready message.
  // From the page view the list is not on the screen: the view redraws.
  const bool listShown = start != PrintStart::Shown;
  if (listShown) {
    list.PutBarBack(back);
  }
  if (notReady) {
    PrinterNotReadyMessage(tk, trouble.Words());
    if (listShown) {
      list.PutBarBack(back);
    }
  } else if (auto sent = p.dos().TakeSentJob()) {
    // Until the next key, the status line tells where the job went.
    p.run().statusNote = "Job " + std::to_string(sent->id) +
                         (sent->cancelled ? std::string(" cancelled") : " sent to " + sent->printer);
  }
}

void RedirectFiles(Program& p, RedirectStart start) {
  p.toolkit().menuSelect = menu::kPrint;
  if (start == RedirectStart::UnderCursor && RedirectRefused(p.browser().context())) {
    return;
  }
  ListForJob list(p.browser(), start == RedirectStart::Shown);
  PrintContext ctx{p.toolkit(), p.dos(), p.run(), p.printJob(), list, &p.inspection()};
  if (RedirectToFile(ctx)) {
    p.run().rescanRequested = true;
  }
}

}  // namespace corv
