// Redirect to a file: the name, the overwrite question, the new file, and
// the print job into it.
#include "print/job/redirect.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "platform/dos/dos_file.h"
#include "platform/pdf/pdf_pages.h"
#include "print/job/job_alerts.h"
#include "print/pdf/raw_or_pdf.h"
#include "print/engine/printer_writer.h"
#include "screen/framed_box.h"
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

// What the job's output does to the file that was there.
enum class Earlier { Replaced, Kept };

// The file a redirect job writes, and whether it gets the PDF of the pages
// (a name ending in ".PDF") rather than the printer's bytes. A file that
// exists is replaced only when the job ends: until then it keeps its
// content, so a job that prints the file into itself reads the text it
// holds instead of the emptied file.
class RedirectFile {
 public:
  RedirectFile(DosFile file, bool pdf) : file_(std::move(file)), pdf_(pdf) {}
  RedirectFile(Dos& dos, Dos::Replacement replacement, bool pdf)
      : dos_(&dos), replacement_(std::move(replacement)), pdf_(pdf) {}
  RedirectFile(RedirectFile&& other) noexcept
      : file_(std::move(other.file_)),
        dos_(other.dos_),
        replacement_(std::exchange(other.replacement_, std::nullopt)),
        pdf_(other.pdf_) {}
  RedirectFile& operator=(RedirectFile&&) = delete;
  // Left without its close (the run ended meanwhile): the file that was
  // there stays as it was.
  ~RedirectFile() {
    if (replacement_) {
      dos_->AbandonReplacement(*replacement_);
    }
  }

  Handle handle() const { return replacement_ ? replacement_->handle : file_->handle(); }
  bool pdf() const { return pdf_; }
  // Closes the file; a file that was there takes the job's output now or,
  // with Earlier::Kept, stays as it was.
  DosResult<void> Close(Earlier earlier) {
    if (replacement_) {
      const Dos::Replacement r = *std::exchange(replacement_, std::nullopt);
      if (earlier == Earlier::Kept) {
        dos_->AbandonReplacement(r);
        return {};
      }
      return dos_->CommitReplacement(r);
    }
    return file_->Close();
  }

 private:
  std::optional<DosFile> file_;
  Dos* dos_ = nullptr;
  std::optional<Dos::Replacement> replacement_;
  bool pdf_ = false;
};

// The new file for `name`: a file that exists (not a device, not a
// directory) is replaced at the job's end, any other name is created now.
DosResult<RedirectFile> MakeRedirectFile(Dos& dos, const std::string& name, bool exists) {
  const bool pdf = RendersPdf(name);
  if (exists && dos.HostPathOf(name)) {
    auto replacement = dos.BeginReplacement(name);
    CORV_RETURN_IF_FAILED(replacement);
    return RedirectFile(dos, std::move(*replacement), pdf);
  }
  auto created = DosFile::Create(dos, name);
  CORV_RETURN_IF_FAILED(created);
  return RedirectFile(std::move(*created), pdf);
}

// The name box: the typed name, and the new file made for it when the user
// agrees. Nothing when the user leaves or the file cannot be made.
std::optional<RedirectFile> AskAndCreate(Toolkit& tk, Dos& dos) {
  const SettingsRecord& s = tk.settings();
  ScreenKeeper keep(tk);
  const FramedBox framed(tk, kNameBox, s.NORMAL());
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
  bool wanted = false, exists = false;
  if (!entry.Abandoned() && !name.empty()) {
    const auto attributes = dos.GetAttributes(name);
    exists = attributes && (*attributes & kAttrDirectory) == 0;
    wanted = !attributes || OverwriteAnswered(tk);
  }
  if (wanted) {
    if (auto created = MakeRedirectFile(dos, name, exists)) {
      made.emplace(std::move(*created));
    } else {
      tk.SetWindow(kNameBox);
      WriteIn(tk, kErrorRow, kErrorCol, kErrorColour,
              created.error() == DosError::AccessDenied ? kWriteProtect : kWriteError);
      tk.Beep(BeepKind::Error);
      tk.Delay(kErrorPause);
    }
  }
  return made;
}

}  // namespace

bool RedirectToFile(PrintContext& ctx) {
  Toolkit& tk = ctx.tk;
  PrintJobState& job = ctx.job;
  SettingsRecord& s = tk.settings();
  const uint8_t singleSheet = s.singleSheet();
  s.singleSheet() = 0;
  const int row = tk.cursorRow, col = tk.cursorCol;

  std::optional<RedirectFile> out = AskAndCreate(tk, ctx.dos);
  if (out) {
    // A file that was there is replaced only by a job that ended whole: one
    // stopped with Esc, given up after a failed write (a full disk) or
    // without its file leaves it as it was, and a PDF replaces it only as a
    // whole document. A new file keeps what the job wrote, as a printer
    // keeps what it was sent.
    bool whole = false;
    // The job's own output is never one of its files (a file written in
    // place of the one that was there would grow as fast as it is read).
    if (auto identity = ctx.dos.IdentityOf(out->handle())) {
      ctx.output = *identity;
    }
    PrinterTrouble trouble;
    bool notReady = false;
    // Pages that cannot be drawn (no font) are a printer that is not ready.
    if (auto output = JobOutput::Open(ctx.dos, out->handle(), s, out->pdf())) {
      OutputSink& sink = (*output)->Sink();
      const JobOutcome outcome = PrintJob(ctx, JobRequest{JobKind::Redirect, PageRange::Whole(), &sink});
      uint8_t status = outcome.printerStatus;
      if (s.plainRedirect() == 0) {
        PrintHooks quiet;
        PrintOutput codes(job, s, sink, quiet);
        codes.SendEndCode();
        codes.FlushOutput();
        status = std::max(status, job.printerStatus);  // the End code's flush
        job.printerStatus = kPrinterOk;
      }
      const bool finished = static_cast<bool>((*output)->Finish());
      notReady = status == kDeviceFailed || !finished;
      whole = outcome.whole() && status == kPrinterOk && finished &&
              (!out->pdf() || (*output)->DocumentBegun());
    } else {
      notReady = true;
      trouble = PdfPagesTrouble();
    }
    if (!out->Close(whole ? Earlier::Replaced : Earlier::Kept)) {
      notReady = true;
    }
    ctx.output.reset();
    if (notReady) {
      PrinterNotReadyMessage(tk, trouble.Words());
    }
  }
  s.singleSheet() = singleSheet;
  tk.MoveTo(row, col);
  tk.SetCursor();
  ctx.dos.CloseAll();
  return out.has_value();
}

}  // namespace corv
