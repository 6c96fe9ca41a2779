// The main loop's print commands: the file list wired to the print job,
// the output device opened and closed around it, and the messages after it.
#include "shell/print_paths.h"

#include <string_view>

#include "browser/file_list_loop.h"
#include "browser/list_cells.h"
#include "print/dos_sink.h"
#include "print/output_device.h"
#include "print/print_job.h"
#include "print/redirect.h"
#include "screen/pull_down.h"
#include "screen/screen_keeper.h"
#include "shell/program.h"

namespace corv {
namespace {

// "File not found!": the window over the status area, the name on its
// first line and the notice under it.
constexpr Rect kMissingBox{1, 1, 3, 78};
constexpr Attr kMissingColour = 0x40;
constexpr int kMissingRow = 2, kMissingCol = 2;
constexpr std::string_view kFileNotFound = "File not found!  Press a key";

// The print job's view of the file list on screen.
class ListForJob : public JobFileList {
 public:
  explicit ListForJob(Browser& browser) : list_(browser.list()), tk_(browser.context().tk) {}

  std::optional<int> TakeNextTagged() override {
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
    ReadSlotName(tk_, list_.context().run);
    return list_.CopiesAt(CursorSlot(tk_));
  }

 private:
  FileList& list_;
  Toolkit& tk_;
};

void FileNotFoundMessage(Toolkit& tk, std::string_view name) {
  ScreenKeeper keep(tk);
  const bool opened = tk.OpenWindow(kMissingBox, kMissingColour);
  tk.DrawFrame();
  WritePlain(tk, kMissingRow, kMissingCol, kMissingColour, name);
  WriteIn(tk, kMissingRow + 1, kMissingCol, kMissingColour, kFileNotFound);
  tk.Beep(BeepKind::Error);
  tk.WaitKeyOrClick();
  if (opened) {
    tk.CloseWindow();
  }
}

}  // namespace

void PrintFiles(Program& p, PrintStart start) {
  Toolkit& tk = p.toolkit();
  PrintJobState& job = p.printJob();
  if (start == PrintStart::PageRange) {
    RebuildDeviceName(p.dos(), p.settings());
    job.rangeArmed = true;
  }
  job.previewMode = false;
  job.redirectMode = false;
  ListForJob list(p.browser());
  PrintContext ctx{tk, p.dos(), p.run(), job, list};
  JobEnd end = JobEnd::Done;
  if (auto device = OpenOutputDevice(tk, p.dos(), job)) {
    ResetJob(job);
    DosSink sink(p.dos(), device->handle());
    end = PrintJob(ctx, sink);
    EndPrintJob(ctx, sink);
    if (!device->Close()) {
      job.printerStatus = kDeviceFailed;
    }
  } else {
    job.rangeArmed = false;
  }
  p.dos().CloseAll();
  // The list is drawn afresh (the main loop's full pass); a message is
  // shown over the fresh list, and the list is drawn again after it.
  const bool notReady = job.printerStatus == kDeviceFailed;
  if (notReady || end == JobEnd::FileMissing) {
    p.browser().FullPass();
  }
  if (notReady) {
    PrinterNotReadyMessage(tk);
  }
  job.writeError = false;
  job.printerStatus = kPrinterOk;
  if (end == JobEnd::FileMissing) {
    FileNotFoundMessage(tk, p.run().CurrentName());
  }
  p.run().rescanRequested = true;
}

void RedirectFiles(Program& p) {
  p.toolkit().menuSelect = menu::kPrint;
  if (RedirectRefused(p.browser().context())) {
    return;
  }
  ListForJob list(p.browser());
  PrintContext ctx{p.toolkit(), p.dos(), p.run(), p.printJob(), list};
  if (RedirectToFile(ctx)) {
    p.run().rescanRequested = true;
  }
}

}  // namespace corv
