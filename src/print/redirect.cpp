// Redirect to a file: the name, the overwrite question, the new file, and
// the print job into it.
#include "print/redirect.h"

#include <string>

#include "print/dos_file.h"
#include "print/job_output.h"
#include "print/print_output.h"
#include "screen/screen_keeper.h"

namespace corv {
namespace {

constexpr Rect kNameBox{0, 0, 4, 79};
constexpr int kTitleRow = 0, kTitleCol = 2;
constexpr std::string_view kTitle = " Enter Filename to Redirect: > to:";
constexpr int kEntryRow = 2, kEntryCol = 1;
constexpr uint8_t kNameMax = 65;
constexpr int kQuestionRow = 3, kQuestionCol = 9;
constexpr std::string_view kOverwrite = " File Exist!  Overwrite? (y/n)";
constexpr Attr kErrorColour = 0x4E;
constexpr int kErrorRow = 2, kErrorCol = 8;
constexpr std::string_view kWriteProtect = "WRITE PROTECT ON / Too many Files";
constexpr std::string_view kWriteError = "WRITE ERROR!  Disk in drive? ";
constexpr int kErrorPause = 90;  // hundredths
constexpr uint8_t kEsc = 27;

// Y goes on; N or Esc do not; other keys are not taken.
bool OverwriteAnswered(Toolkit& tk) {
  WriteIn(tk, kQuestionRow, kQuestionCol, tk.settings().NORMAL(), kOverwrite);
  for (;;) {
    const uint8_t ch = UpperCase(tk.ReadKey().ch);
    if (ch == 'Y') {
      return true;
    }
    if (ch == 'N' || ch == kEsc) {
      return false;
    }
  }
}

// The file a redirect job writes, and whether it gets the PDF of the pages
// (a name ending in ".PDF") rather than the printer's bytes.
struct RedirectFile {
  DosFile file;
  bool pdf = false;
};

// The name box: the typed name, and the new file made for it when the user
// agrees. Nothing when the user leaves or the file cannot be made.
std::optional<RedirectFile> AskAndCreate(Toolkit& tk, Dos& dos) {
  const SettingsRecord& s = tk.settings();
  ScreenKeeper keep(tk);
  const bool opened = tk.OpenWindow(kNameBox, s.NORMAL());
  tk.DrawFrame();
  WriteIn(tk, kTitleRow, kTitleCol, s.NORMAL(), kTitle);
  tk.SetWindow(kNameBox);
  tk.textAttr = s.TODAY();
  tk.MoveTo(kEntryRow, kEntryCol);
  tk.SetCursor();
  tk.ShowTextCursor();
  EntryBuffer entry(kNameMax);
  tk.LineEntry(entry);
  tk.HideTextCursor();
  std::optional<RedirectFile> made;
  const std::string name(entry.Text());
  const bool wanted = !entry.Abandoned() && !name.empty() &&
                      (!dos.GetAttributes(name) || OverwriteAnswered(tk));
  if (wanted) {
    if (auto created = DosFile::Create(dos, name)) {
      made.emplace(RedirectFile{std::move(*created), RendersPdf(name)});
    } else {
      tk.SetWindow(kNameBox);
      WriteIn(tk, kErrorRow, kErrorCol, kErrorColour,
              created.error() == DosError::AccessDenied ? kWriteProtect : kWriteError);
      tk.Beep(BeepKind::Error);
      tk.Delay(kErrorPause);
    }
  }
  if (opened) {
    tk.CloseWindow();
  }
  return made;
}

}  // namespace

bool RedirectToFile(PrintContext& ctx) {
  Toolkit& tk = ctx.tk;
  PrintJobState& job = ctx.job;
  SettingsRecord& s = tk.settings();
  job.redirectMode = true;
  job.pageNumber = 1;
  const uint8_t singleSheet = s.singleSheet();
  s.singleSheet() = 0;
  const int row = tk.cursorRow, col = tk.cursorCol;

  std::optional<RedirectFile> out = AskAndCreate(tk, ctx.dos);
  if (out) {
    ResetJob(job);
    // Pages that cannot be drawn (no font) are a printer that is not ready.
    if (auto output = JobOutput::Open(ctx.dos, out->file.handle(), s, out->pdf)) {
      OutputSink& sink = (*output)->Sink();
      PrintJob(ctx, sink);
      job.pageNumber = 1;
      if (s.plainRedirect() == 0) {
        PrintHooks quiet;
        PrintOutput codes(job, s, sink, quiet);
        codes.SendEndCode();
        codes.FlushOutput();
      }
      if (!(*output)->Finish()) {
        job.printerStatus = kDeviceFailed;
      }
    } else {
      job.printerStatus = kDeviceFailed;
    }
    if (!out->file.Close()) {
      job.printerStatus = kDeviceFailed;
    }
    if (job.printerStatus == kDeviceFailed) {
      PrinterNotReadyMessage(tk);
    }
    job.printerStatus = kPrinterOk;
    job.writeError = false;
  }
  s.singleSheet() = singleSheet;
  tk.MoveTo(row, col);
  tk.SetCursor();
  job.redirectMode = false;
  ctx.dos.CloseAll();
  return out.has_value();
}

}  // namespace corv
