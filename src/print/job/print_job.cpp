// The print job: which files, and for each file and copy its start, the
// chunk loop over the formatter and its end.
#include "print/job/print_job.h"

#include <algorithm>
#include <expected>
#include <utility>

#include "platform/pc/busy_poll_scope.h"
#include "platform/dos/dos_file.h"
#include "platform/dos/wait_check_scope.h"
#include "print/job/file_steps.h"
#include "print/engine/inspection.h"
#include "print/job/inspection_screen.h"
#include "print/job/job_io.h"
#include "print/job/job_prompts.h"
#include "print/job/job_screens.h"
#include "print/job/printer_device.h"
#include "print/engine/line_formatter.h"
#include "print/engine/printer_writer.h"

namespace corv {
namespace {

// The progress bar has this many cells.
constexpr uint64_t kProgressCells = 74;

struct Cursor {
  int row = 0, col = 0;
};

class Job {
 public:
  Job(PrintContext& ctx, const JobRequest& request)
      : ctx_(ctx),
        request_(request),
        tk_(ctx.tk),
        job_(ctx.job),
        s_(ctx.tk.settings()),
        device_(request.output != nullptr ? *request.output : none_),
        batch_(device_),
        screens_(ctx.tk, ctx.job),
        hooks_(ctx.unattended != nullptr ? *ctx.unattended : static_cast<PrintHooks&>(screens_)),
        // Single sheets are fed byte by byte, each byte sent as it comes;
        // a sink that is told where pages end (a rendering of the pages)
        // gets every write at its place among them, and writes in large
        // pieces itself.
        output_(job_, s_,
                s_.singleSheet() != 0 || device_.WantsPageEnds() ? device_
                                                                : static_cast<OutputSink&>(batch_),
                hooks_),
        formatter_(job_, s_, inspection_, output_, hooks_) {}

  JobOutcome Run() {
    BeginJob(job_, request_);
    BusyPollScope poll(tk_.pc(), kJobBusyPollInterval);  // for the life of the job
    // A device that stops taking bytes holds the job only as long as the
    // user lets it: its write looks at the keyboard every few milliseconds,
    // and Esc there brings the abort prompt at once; a job without a user
    // is asked whether a stop signal came.
    WaitCheckScope waits(ctx_.dos, [this] { return DeviceWaitEnds(); });
    const Cursor start = Here();
    const Next last = Files(start);
    SendHeld();
    MoveTo(start);
    const JobOutcome outcome{Why(last), job_.abortRequest, job_.printerStatus, job_.writeError,
                             job_.pagesCounted};
    // The request lasts as long as its job: the range is gone with it, and
    // the outcome holds the printer's status and the write error.
    job_.request = JobRequest{};
    job_.printerStatus = kPrinterOk;
    job_.writeError = false;
    return outcome;
  }

 private:
  // What comes after a step: the next file, another copy of this one, or
  // the job's end (FileMissing: a file of the job could not be opened).
  enum class Next : uint8_t { Select, SameFile, End, FileMissing };

  // Asked while a write waits for the device. A stop the user asks for
  // there (T or Esc at the abort prompt) ends that write: what the device
  // has not taken of it is given up, and the job goes on as the stop says
  // (the next file, or the job's end). The bytes that close a stopped file
  // or job (CR, form feed) wait for the device as any write does; Esc ends
  // that wait too, without another prompt.
  bool DeviceWaitEnds() {
    if (StoppedByUser(job_)) {
      // A job without a user stops for a signal: no wait outlasts it.
      return ctx_.unattended != nullptr || EscAmongKeysTyped(tk_);
    }
    PollForStop(job_, hooks_);
    if (!StoppedByUser(job_)) {
      return false;
    }
    batch_.CutShort();
    return true;
  }

  bool Plain() const { return job_.redirectMode() && s_.plainRedirect() != 0; }
  Cursor Here() const { return Cursor{tk_.cursorRow, tk_.cursorCol}; }
  void MoveTo(Cursor c) {
    tk_.MoveTo(c.row, c.col);
    tk_.SetCursor();
  }

  // Why the job ended, from the step that ended it and what the files met.
  JobEnd Why(Next last) const {
    if (last == Next::FileMissing) {
      return JobEnd::FileMissing;
    }
    if (readFailed_) {
      return JobEnd::ReadFailed;
    }
    if (job_.writeError) {
      return JobEnd::DeviceFailed;
    }
    if (job_.abortRequest == AbortRequest::all) {
      return JobEnd::AllStopped;
    }
    if (job_.abortRequest == AbortRequest::sheetEsc || firstSheetEsc_) {
      return JobEnd::SheetStopped;
    }
    return fileStopped_ ? JobEnd::FileStopped : JobEnd::Done;
  }

  // The job's files, one copy after another, until a step ends the job:
  // that step's Next (End or FileMissing).
  Next Files(Cursor start) {
    if (!Plain()) {
      output_.SendStartCodes();
    }
    if (job_.redirectMode()) {
      job_.copiesLeft = 1;
    }
    Next next = Next::Select;
    if (job_.previewMode()) {
      // The preview counts the current name once.
      job_.copiesLeft = 1;
      job_.singleFileJob = true;
      next = Next::SameFile;
    }
    for (;;) {
      if (next == Next::Select) {
        next = Select(start);
        if (next == Next::End) {
          return next;
        }
      }
      next = OneCopy();
      // A file ended before its end: Esc at the abort or sheet prompt.
      fileStopped_ = fileStopped_ || job_.abortRequest != AbortRequest::none;
      if (next == Next::FileMissing || next == Next::End) {
        return next;
      }
    }
  }

  // The next file of the job: a tagged one from the search position, or
  // the one under the cursor when none was tagged.
  Next Select(Cursor start) {
    if (job_.rangeArmed()) {
      // A page range is for the file under the cursor alone.
      job_.suppressOutput = true;
    } else {
      job_.abortRequest = AbortRequest::none;
      if (const std::optional<int> copies = ctx_.list.TakeNextTagged()) {
        job_.taggedFound = true;
        job_.copiesLeft = *copies;
        search_ = Here();
        return Next::SameFile;
      }
    }
    job_.singleFileJob = true;
    if (job_.taggedFound) {
      return Next::End;
    }
    MoveTo(start);
    search_ = start;
    const int copies = ctx_.list.ReadEntryUnderCursor();
    job_.copiesLeft = job_.redirectMode() ? 1 : copies;
    if (job_.redirectMode()) {
      return Next::SameFile;
    }
    if (job_.request.unattended()) {
      return Next::SameFile;  // the caller named the file and set the range
    }
    if (!ConfirmNameBox(ctx_)) {
      return Next::End;
    }
    if (job_.request.range.asked) {
      const std::optional<PageRange> range = PageRangePrompt(ctx_);
      if (!range) {
        return Next::End;
      }
      ArmRange(job_, *range);
    }
    return Next::SameFile;
  }

  // One copy of the current file: its start, then the chunk loop and the
  // end of the file.
  Next OneCopy() {
    const std::string name(ctx_.run.CurrentName());
    std::expected<DosFile, Next> file = StartCopy(name);
    if (!file) {
      return file.error();
    }
    return ChunkLoop(*file, name);
  }

  // The progress scale, the silent inspection, the range, the formatter's
  // start, the file opened, the status window, the header and the
  // single-sheet prompt; what comes next instead when the copy cannot go on.
  std::expected<DosFile, Next> StartCopy(const std::string& name) {
    StartProgress();
    job_.firstSheet = true;
    job_.sheetNumber = 1;
    if (s_.deleteLeftMargin() != 0 && job_.previewMode()) {
      // The preview counts with the margin Print would find, quietly.
      inspection_ = InspectDosFile(ctx_.dos, name);
    } else if (s_.deleteLeftMargin() != 0) {
      InspectFile(tk_, ctx_.dos, name, inspection_, InspectWait::No);
      if (ctx_.lastInspection != nullptr) {
        *ctx_.lastInspection = inspection_;
      }
    }
    // Every copy prints the range: each starts before it again.
    ArmRange(job_, job_.request.range);
    formatter_.StartFile();
    auto file = DosFile::Open(ctx_.dos, name, OpenMode::Read);
    if (!file || IsJobOutput(*file)) {
      tk_.Beep(BeepKind::Error);
      return std::unexpected(Next::FileMissing);
    }
    ScaleProgress(file->handle());
    if (!job_.previewMode()) {
      screens_.ShowStatusWindow(name);
      if (ctx_.device) {
        // The printer's queue shows the job under the file's own name.
        ctx_.dos.NameJob(*ctx_.device, ctx_.dos.HostNameOf(name).value_or(name));
      }
    }
    std::string headerName;
    PutFileHeader(job_, s_, output_, FileHeaderFacts(ctx_.dos, file->handle(), name, headerName));
    if (s_.singleSheet() != 0 && !job_.previewMode() &&
        hooks_.SingleSheetPrompt() == PromptAnswer::Escape) {
      tk_.Beep(BeepKind::Error);
      firstSheetEsc_ = true;
      return std::unexpected(Next::End);
    }
    BeginFileText(job_, output_);
    return std::move(*file);
  }

  // The file's text through the formatter, chunk by chunk, until its end,
  // the range's end or an abort; then the end of the file.
  Next ChunkLoop(DosFile& file, const std::string& name) {
    // A rendering of the pages draws the characters behind the text's
    // replacement bytes; what an earlier file left of them is not this one's.
    ReplacedChars* replaced = job_.previewMode() ? nullptr : device_.Replacements();
    if (replaced != nullptr) {
      replaced->Clear();
    }
    TextReader text(file, FileTextEncoding(ctx_.dos, file.handle(), name), replaced);
    ChunkReader reader(text);
    uint64_t textRead = 0, fileRead = 0;
    for (;;) {
      auto chunk = reader.Next();
      if (!chunk) {
        tk_.Beep(BeepKind::Error);
        readFailed_ = true;
        return Next::End;
      }
      if (chunk->empty()) {
        break;
      }
      // The progress bar's scale is the file's size: a UTF-8 file's
      // characters of several bytes count all of them.
      textRead += chunk->size();
      const uint64_t behind = text.FileBytesBehind(textRead);
      if (behind > fileRead + chunk->size()) {
        job_.progressCarry += behind - fileRead - chunk->size();
      }
      fileRead = behind;
      formatter_.FormatChunk(*chunk);
      if (job_.writeError) {
        tk_.Beep(BeepKind::Error);
        batch_.Drop();
        return Next::End;
      }
      if (job_.rangeDone || job_.abortRequest == AbortRequest::thisFile ||
          job_.abortRequest == AbortRequest::sheetEsc) {
        break;
      }
      if (job_.abortRequest == AbortRequest::all) {
        if (!Plain()) {
          output_.SendFormFeed();
        }
        output_.FlushOutput();
        return Next::End;
      }
    }
    return EndOfFile(file);
  }

  Next EndOfFile(DosFile& file) {
    (void)file.Close();
    EndFileText(job_, s_, formatter_, output_);
    SendHeld();
    MoveTo(search_);
    job_.pagesCounted = job_.pageNumber;
    job_.pageNumber = 1;
    if (job_.writeError) {
      tk_.Beep(BeepKind::Error);
      return Next::End;
    }
    if (--job_.copiesLeft > 0 && job_.abortRequest == AbortRequest::none) {
      return Next::SameFile;
    }
    // Esc, then Esc while the file's last bytes waited for the device.
    if (job_.abortRequest == AbortRequest::all) {
      return Next::End;
    }
    return job_.singleFileJob ? Next::End : Next::Select;
  }

  bool IsJobOutput(const DosFile& file) {
    if (!ctx_.output) {
      return false;
    }
    const auto identity = ctx_.dos.IdentityOf(file.handle());
    return identity && *identity == *ctx_.output;
  }

  // The progress scale: the file's size in 74 cells.
  void StartProgress() {
    job_.progressUnit = 1;
    job_.progressCells = 1;
    job_.progressCarry = 0;
    job_.progressFrameDrawn = false;
  }
  // The progress bar's scale: the size of the file just opened as `file`,
  // which is left at its start.
  void ScaleProgress(Handle file) {
    if (auto size = ctx_.dos.Seek(file, 0, SeekFrom::End)) {
      job_.progressUnit = std::max<uint64_t>(*size / kProgressCells, 1);
      (void)ctx_.dos.Seek(file, 0, SeekFrom::Start);
    }
  }

  // What the batch holds goes to the device. A write that fails brings the
  // print-error prompt, as a chunk's write does: Continue sends it all
  // again, Esc gives the rest up and ends the job.
  void SendHeld() {
    while (!batch_.Flush()) {
      if (GiveUpAfterFailedWrite(job_, hooks_)) {
        batch_.Drop();
        return;
      }
    }
  }

  PrintContext& ctx_;
  const JobRequest request_;
  Toolkit& tk_;
  PrintJobState& job_;
  const SettingsRecord& s_;
  NullSink none_;  // the output of a job that writes nothing
  OutputSink& device_;
  BatchingSink batch_;
  JobScreens screens_;
  PrintHooks& hooks_;  // the screens', or an unattended caller's
  bool readFailed_ = false;  // a file of the job could not be read to its end
  bool fileStopped_ = false;   // a file ended early and the job went on
  bool firstSheetEsc_ = false; // Esc at a file's first sheet prompt ended the job
  InspectionResult inspection_;
  PrintOutput output_;
  LineFormatter formatter_;
  Cursor search_;
};

}  // namespace

JobOutcome PrintJob(PrintContext& ctx, const JobRequest& request) {
  return Job(ctx, request).Run();
}

void EndPrintJob(PrintContext& ctx, const JobOutcome& outcome, OutputSink& output) {
  ctx.tk.Beep(BeepKind::Notice);
  if (outcome.abortRequest != AbortRequest::sheetEsc && outcome.printerStatus == kPrinterOk) {
    // The End code waits for a device that takes bytes slowly, as the
    // job's bytes do; Esc ends that wait.
    Toolkit& tk = ctx.tk;
    const BusyPollScope poll(tk.pc(), 1);
    const WaitCheckScope waits(ctx.dos, ctx.unattended != nullptr ? Dos::WaitCheck{} : [&tk] {
      return EscAmongKeysTyped(tk);
    });
    PrintHooks quiet;
    PrintOutput out(ctx.job, ctx.tk.settings(), output, quiet);
    out.SendEndCode();
    out.FlushOutput();
  }
}

}  // namespace corv
